#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: a normal build, then one
# under AddressSanitizer and UndefinedBehaviorSanitizer. Both run the fuzz targets as
# replay programs; where clang links libFuzzer, a third build runs them with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 300
}

run_suite build
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  run_suite build-asan -DQUINDLE_SANITIZE=ON -DQUINDLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug

status=0
scripts/fuzz-build.sh "$jobs" >/dev/null || status=$?
if [ "$status" -eq 3 ]; then
  echo "no clang with libFuzzer: the fuzz targets ran as replay programs only"
elif [ "$status" -ne 0 ]; then
  exit "$status"
else
  ctest --test-dir build-fuzz -L fuzz -j"$jobs" --output-on-failure --timeout 300
fi

# The page built to WebAssembly and played in headless Chromium against the simulator.
scripts/web.sh test
