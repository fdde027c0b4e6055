#!/usr/bin/env bash
# A long fuzzing run of one target:
#   scripts/fuzz.sh TARGET [SECONDS [FLAGS...]]    (default 600 s; FLAGS go to libFuzzer)
#   scripts/fuzz.sh --list
# The corpus grows outside the repository, in $QUINDLE_FUZZ_DIR/TARGET (default
# ~/.cache/quindle-fuzz/TARGET), seeded from tests/fuzz/corpus/TARGET; a failing input
# goes to TARGET-findings/ beside it, and the whole output to TARGET.log. Copy an input
# worth keeping into tests/fuzz/corpus/TARGET by hand. Without clang's libFuzzer the
# target runs as its replay program, mutating the committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

targets() { for f in tests/fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done; }
if [ $# -lt 1 ] || [ "$1" = "--help" ]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
if [ "$1" = "--list" ]; then
  targets
  exit 0
fi
target=$1
seconds=${2:-600}
shift $(($# >= 2 ? 2 : 1))
if [ ! -f "tests/fuzz/${target}_fuzz.cpp" ]; then
  echo "no fuzz target $target; these exist:" >&2
  targets >&2
  exit 2
fi

scripts/install-deps.sh
status=0
scripts/fuzz-build.sh 8 >/dev/null || status=$?
if [ "$status" -eq 0 ]; then
  program=$root/build-fuzz/tests/fuzz/fuzz_$target
elif [ "$status" -eq 3 ]; then
  echo "no clang with libFuzzer: running the replay program, without coverage"
  cmake -S . -B build >/dev/null
  cmake --build build -j8 --target "fuzz_$target" >/dev/null
  program=$root/build/tests/fuzz/fuzz_$target
else
  exit "$status"
fi

dir=${QUINDLE_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quindle-fuzz}
corpus=$dir/$target
findings=$dir/$target-findings
log=$dir/$target.log
mkdir -p "$corpus" "$findings"
options=()
[ -f "tests/fuzz/$target.dict" ] && options+=("-dict=$root/tests/fuzz/$target.dict")
if [ -f "tests/fuzz/$target.options" ]; then
  while read -r flag; do
    case $flag in '' | '#'*) ;; *) options+=("$flag") ;; esac
  done <"tests/fuzz/$target.options"
fi

echo "fuzzing $target for $seconds s: corpus $corpus, findings $findings, log $log"
rc=0
"$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -artifact_prefix="$findings/" \
  "${options[@]}" "$@" "$corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
# The last status line carries the coverage and the speed; the final stats the totals.
grep -E '^#[0-9]+' "$log" | tail -1 || true
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
echo "corpus: $(find "$corpus" -type f | wc -l) inputs"
if [ "$rc" -ne 0 ]; then
  echo "the run failed (exit $rc); see $log and $findings/" >&2
fi
exit "$rc"
