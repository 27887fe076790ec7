#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer (leak checks on) and UndefinedBehaviorSanitizer in
# ./build-sanitize and runs every test there without a display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCINVARA_SANITIZE=ON \
    -DCINVARA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1 -g"
cmake --build "$here/build-sanitize" -j "${CINVARA_JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$here/build-sanitize"
ctest --output-on-failure -j "${CINVARA_JOBS:-2}" --timeout 900
