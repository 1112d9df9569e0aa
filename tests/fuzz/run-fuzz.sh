#!/usr/bin/env bash
# Runs each fuzz target for a bounded time over a copy of its seed corpus. The targets are built by
# the project's build (tests/fuzz/CMakeLists.txt, with clang and libFuzzer); this only runs them.
# Fails on any crash, leak, timeout, out-of-memory or broken property, and fails (never skips) when
# a target was not built. A run counts only when the fuzzer shows it really ran, whatever the
# machine's speed: it found every seed input, ran each of them (its INITED line counts at least as
# many runs), and ended on its own with its end line ("Done N runs in S second(s)").
#
#   run-fuzz.sh <source dir> <fuzz build dir> <work dir> <seconds per target> <target>...
#
# A target <t> is the program fuzz_<t> (tests/fuzz/fuzz_<t>.cpp), its seeds tests/fuzz/corpus/<t>/
# and its optional dictionary tests/fuzz/<t>.dict.
set -uo pipefail

top=$1
build=$2
work=$3
seconds=$4
shift 4
targets=("$@")

fail() {
    echo "FUZZ FAILED: $*" >&2
    exit 1
}

[ ${#targets[@]} -gt 0 ] || fail "no fuzz target named"
fuzzdir=$top/tests/fuzz
for t in "${targets[@]}"; do
    [ -x "$build/fuzz_$t" ] || fail "$build/fuzz_$t was not built (build the project first)"
done
mkdir -p "$work" || fail "cannot create $work"

status=0
for t in "${targets[@]}"; do
    seeds=$fuzzdir/corpus/$t
    [ -n "$(ls -A "$seeds" 2>/dev/null)" ] || fail "seed corpus $seeds is missing or empty"
    corpus=$work/corpus/$t
    artifacts=$work/artifacts/$t
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp "$seeds"/* "$corpus"/
    seedcount=$(ls "$corpus" | wc -l)
    dict=()
    [ -f "$fuzzdir/$t.dict" ] && dict=(-dict="$fuzzdir/$t.dict")
    log=$work/$t.log
    echo "== $t: ${seconds} s over $seedcount seed inputs"
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" >"$log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    found=$(sed -n 's/^INFO: *\([0-9][0-9]*\) files found in .*/\1/p' "$log" | head -n 1)
    inited=$(sed -n 's/^#\([0-9][0-9]*\)[[:space:]][[:space:]]*INITED.*/\1/p' "$log" | head -n 1)
    ended=$(sed -n 's/^Done \([0-9][0-9]*\) runs in [0-9][0-9]* second.*/\1/p' "$log" | tail -n 1)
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
    elif [ "${found:-none}" != "$seedcount" ]; then
        tail -n 40 "$log" >&2
        echo "$t found ${found:-no} seed inputs of $seedcount: the fuzzer did not read its corpus" >&2
        status=1
    elif [ -z "$inited" ] || [ "$inited" -lt "$seedcount" ]; then
        tail -n 40 "$log" >&2
        echo "$t ran ${inited:-none} inputs before it started fuzzing, fewer than its $seedcount seed inputs" >&2
        status=1
    elif [ -z "$ended" ] || [ "$ended" -lt "$inited" ]; then
        tail -n 40 "$log" >&2
        echo "$t did not end with the fuzzer's own end line (\"Done N runs\"): the fuzzer did not really run" >&2
        status=1
    fi
done
exit $status
