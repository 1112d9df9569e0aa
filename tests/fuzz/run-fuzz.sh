#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded time over a copy of
# its seed corpus. Fails on any crash, leak, timeout, out-of-memory or broken property, and fails
# (never skips) when clang or libFuzzer is missing.
#
#   run-fuzz.sh <source dir> <work dir> <seconds per target> <target>...
#
# A target <t> is the program fuzz_<t> (tests/fuzz/fuzz_<t>.cpp), its seeds tests/fuzz/corpus/<t>/
# and its optional dictionary tests/fuzz/<t>.dict.
set -uo pipefail

top=$1
work=$2
seconds=$3
shift 3
targets=("$@")

fail() {
    echo "FUZZ FAILED: $*" >&2
    exit 1
}

[ ${#targets[@]} -gt 0 ] || fail "no fuzz target named"
fuzzdir=$top/tests/fuzz
cxx=${QUEVORA_FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null 2>&1 \
    || fail "'$cxx' not found: the packages clang and libclang-rt-14-dev are needed (scripts/packages.txt)"
mkdir -p "$work" || fail "cannot create $work"

# libFuzzer and the sanitizer run-times come with libclang-rt-14-dev: check that they link.
probe=$work/probe
cat >"$probe.cpp" <<'CPP'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
CPP
"$cxx" -fsanitize=fuzzer,address,undefined "$probe.cpp" -o "$probe" >"$probe.log" 2>&1 \
    || { cat "$probe.log" >&2; fail "$cxx cannot link a libFuzzer program (is libclang-rt-14-dev installed?)"; }

gen=()
if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
build=$work/build
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$fuzzdir/standalone" -B "$build" "${gen[@]}" \
        -DCMAKE_CXX_COMPILER="$(command -v "$cxx")" -DQUEVORA_SOURCE_DIR="$top" >"$work/configure.log" 2>&1 \
        || { cat "$work/configure.log" >&2; rm -rf "$build"; fail "configuring the fuzz build failed"; }
fi
start=$(date +%s)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >"$work/build.log" 2>&1 \
    || { tail -n 60 "$work/build.log" >&2; fail "building the fuzz targets failed"; }
echo "fuzz targets built in $(( $(date +%s) - start )) s"

status=0
for t in "${targets[@]}"; do
    seeds=$fuzzdir/corpus/$t
    [ -n "$(ls -A "$seeds" 2>/dev/null)" ] || fail "seed corpus $seeds is missing or empty"
    corpus=$work/corpus/$t
    artifacts=$work/artifacts/$t
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp "$seeds"/* "$corpus"/
    dict=()
    [ -f "$fuzzdir/$t.dict" ] && dict=(-dict="$fuzzdir/$t.dict")
    log=$work/$t.log
    echo "== $t: ${seconds} s over $(ls "$corpus" | wc -l) seed inputs"
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" >"$log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" | tail -n 2
    echo "   executions: ${runs:-none}, corpus now $(ls "$corpus" | wc -l) inputs"
    if [ $rc -ne 0 ]; then
        tail -n 80 "$log" >&2
        for a in "$artifacts"/*; do
            [ -f "$a" ] || continue
            echo "-- input that failed ($a), as hex:" >&2
            od -A d -t x1z -v "$a" | head -n 40 >&2
        done
        echo "$t FAILED (libFuzzer status $rc); reproduce with: $build/fuzz_$t <input>" >&2
        status=1
    elif [ -z "$runs" ] || [ "$runs" -lt 1000 ]; then
        tail -n 40 "$log" >&2
        echo "$t ran too few inputs (${runs:-none}): the fuzzer did not really run" >&2
        status=1
    fi
done
exit $status
