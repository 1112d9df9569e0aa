#!/usr/bin/env bash
# Checks run-fuzz.sh's verdict with stand-in fuzzers (small scripts that print what libFuzzer prints):
# a run that shows every seed run and the fuzzer's end line passes however few inputs it ran in its
# time; a crash, a fuzzer that read fewer seeds, ran fewer than its seeds, or ended without its end
# line fails.
#
#   check-run-fuzz.sh <run-fuzz.sh> <work dir>
set -uo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/top/tests/fuzz/corpus/fake" "$work/build" || exit 1
for k in 1 2 3 4 5; do printf 'seed %d' "$k" > "$work/top/tests/fuzz/corpus/fake/seed$k"; done

# The stand-in: the corpus folder is its last argument; FAKE_MODE says how it behaves.
cat > "$work/build/fuzz_fake" <<'FAKE'
#!/usr/bin/env bash
corpus=${!#}
n=$(ls "$corpus" | wc -l)
found=$n; inited=$((n + 1)); done_runs=$((n + 4)); rc=0; end=1
case $FAKE_MODE in
    slow) done_runs=$((n + 1)) ;;                  # a loaded machine: hardly a mutation in its time
    crash) rc=1; end=0 ;;                          # a crash, a leak, a timeout or a broken property
    fewer-found) found=$((n - 1)) ;;
    fewer-run) inited=$((n - 2)); done_runs=$((n - 2)) ;;
    no-end) end=0 ;;
    silent) echo "nothing"; exit 0 ;;
esac
echo "INFO:       $found files found in $corpus"
echo "#$inited	INITED cov: 10 ft: 10 corp: $n/50b exec/s: 0 rss: 30Mb"
[ "$end" = 1 ] && echo "#$done_runs	DONE   cov: 12 ft: 14 corp: $n/60b lim: 10 exec/s: 1 rss: 31Mb"
[ "$end" = 1 ] && echo "Done $done_runs runs in 2 second(s)"
[ "$rc" = 0 ] && echo "stat::number_of_executed_units: $done_runs"
exit $rc
FAKE
chmod +x "$work/build/fuzz_fake"

failed=0
check() {   # mode, expected status
    FAKE_MODE=$1 "$script" "$work/top" "$work/build" "$work/run" 1 fake >"$work/$1.out" 2>&1
    local rc=$?
    if [ "$rc" -ne "$2" ]; then
        echo "FAIL: stand-in fuzzer '$1': run-fuzz.sh exited $rc, expected $2" >&2
        sed 's/^/    /' "$work/$1.out" >&2
        failed=1
    else
        echo "ok: '$1' -> $rc"
    fi
}
check normal 0
check slow 0
check crash 1
check fewer-found 1
check fewer-run 1
check no-end 1
check silent 1
exit $failed
