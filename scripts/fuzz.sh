#!/usr/bin/env bash
# Runs the libFuzzer programs of the sanitizer build (build-asan/, made by
# scripts/test.sh) over their seeds, each for a chosen time:
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]   (default: every target)
# New inputs collect in build-asan/fuzz/corpus/<target>/, findings in
# build-asan/fuzz/crashers/<target>/. Copy a finding into tests/fuzz/crashers/<target>/
# and the normal test run replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${PARVISTO_ASAN_BUILD:-build-asan}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0}
status=0
for t in "${targets[@]}"; do
  exe=$build/tests/fuzz/fuzz_$t
  if [ ! -x "$exe" ]; then
    echo "no $exe: build $build with -DPARVISTO_FUZZ=ON (clang)" >&2
    exit 1
  fi
  work=$build/fuzz/corpus/$t
  found=$build/fuzz/crashers/$t
  log=$build/fuzz/$t.log
  mkdir -p "$work" "$found"
  # The first folder takes what the run finds new; the seeds stay as committed.
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$found/" "$work" "tests/fuzz/corpus/$t" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $t: ${runs:-?} inputs in ${seconds}s, no finding"
  else
    status=1
    echo "fuzz $t: FINDING (see $log and $found/)"
    tail -n 40 "$log"
  fi
done
exit $status
