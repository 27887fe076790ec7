#!/usr/bin/env bash
# Builds the core's libFuzzer harnesses (tests/fuzz) in ./build-fuzz with clang and runs each for a
# bounded time: scripts/fuzz.sh [seconds-per-harness] (default 30).
#
# Each harness starts from a copy of its seed corpus (tests/fuzz/corpus/<harness>), so the fuzzer's
# new inputs stay in build-fuzz/, and uses its dictionary (tests/fuzz/dict/<harness>.dict). A crash,
# a timeout, a memory blow-up or a failed property is kept in build-fuzz/findings/<harness>/ and
# makes the script fail. Prints one summary line per harness.
# Needs no display and no standard input.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds-per-harness]" >&2
    exit 2
fi
build="$here/build-fuzz"

# clang with libFuzzer (libclang_rt.fuzzer lives in libclang-rt-14-dev on Debian 12), and Qt Core.
bash "$here/scripts/deps.sh" clang libclang-rt-14-dev </dev/null

# Builds on a shared machine take turns through one lock file.
locked() {
    if command -v flock >/dev/null 2>&1; then
        flock /tmp/cinvara-build.lock "$@"
    else
        "$@"
    fi
}

jobs="${CINVARA_JOBS:-2}"
if [ "$jobs" -gt 2 ]; then
    jobs=2
fi
locked env CC=clang CXX=clang++ cmake -S "$here/tests/fuzz" -B "$build" </dev/null
locked cmake --build "$build" -j "$jobs" </dev/null

# Stop at the first undefined behaviour, with its stack. Leak checking is off: Qt keeps global
# statics (codecs, Unicode tables, the string cache) alive to the end of the process on purpose, and
# they are not leaks of the code under test.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=0"
export QT_QPA_PLATFORM=offscreen

mapfile -t harnesses <"$build/harnesses.txt"
summaries=()
failed=0
for harness in "${harnesses[@]}"; do
    [ -n "$harness" ] || continue
    corpus="$build/corpus/$harness"
    findings="$build/findings/$harness"
    log="$build/logs/$harness.log"
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    cp -R "$here/tests/fuzz/corpus/$harness/." "$corpus/"

    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/")
    dict="$here/tests/fuzz/dict/$harness.dict"
    if [ -f "$dict" ]; then
        options+=(-dict="$dict")
    fi

    echo "== $harness: fuzzing for $seconds s (log: $log)"
    set +e
    "$build/$harness" "${options[@]}" "$corpus" </dev/null >"$log" 2>&1
    rc=$?
    set -e

    runs="$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)"
    if [ -z "$runs" ]; then
        # Stopped early: the final statistics still say how many inputs ran.
        runs="$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)"
    fi
    runs="${runs:-?}"

    artifact="$(find "$findings" -type f | head -n 1)"
    if [ "$rc" -eq 0 ] && [ -z "$artifact" ]; then
        result="ok"
    else
        failed=1
        if grep -q "PROPERTY FAILED" "$log"; then
            result="property failure: $(grep -m 1 "PROPERTY FAILED" "$log" | sed 's/^PROPERTY FAILED at //')"
        elif grep -q "ERROR: libFuzzer: timeout" "$log"; then
            result="timeout"
        elif grep -q "ERROR: libFuzzer: out-of-memory" "$log"; then
            result="out of memory"
        elif grep -q "runtime error:" "$log"; then
            result="undefined behaviour: $(grep -m 1 "runtime error:" "$log")"
        elif grep -q "ERROR: AddressSanitizer" "$log"; then
            result="crash: $(grep -m 1 "ERROR: AddressSanitizer" "$log")"
        else
            result="crash (exit code $rc)"
        fi
        if [ -n "$artifact" ]; then
            result="$result; input: $artifact"
        fi
    fi
    summaries+=("fuzz summary: $harness runs=$runs result=$result")
    echo "${summaries[-1]}"
done

echo
printf '%s\n' "${summaries[@]}"
if [ "$failed" -ne 0 ]; then
    echo "fuzzing found problems; inputs are in $build/findings/, logs in $build/logs/" >&2
    exit 1
fi
