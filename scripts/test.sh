#!/usr/bin/env bash
# Installs what is missing, builds Parvisto and runs every test headless: the
# normal build (build/), then the same suite built with clang under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (build-asan/,
# stopping at the first report; tests/support/lsan.supp lists the toolkit's own
# memory kept for the whole run), then a short run of every fuzz target over
# its seeds.
#   PARVISTO_FUZZ_SECONDS   seconds per fuzz target (default 15; 0 skips the fuzz run)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

# The window tests spend about three quarters of their time waiting on the
# simulated devices' lines, so twice as many test programs as cores run at once.
jobs=$(( $(nproc) * 2 ))

# Line tables are all a sanitizer report needs for its stack; they build faster
# than full debug information.
[ -f build-asan/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DPARVISTO_SANITIZE=ON -DPARVISTO_FUZZ=ON

# The sanitizer build compiles while the normal suite runs, in the time the
# tests wait; at the lowest priority, so that a test is never kept waiting for
# the processor by the compiler. Its output is shown once the suite is done.
asan_log=build-asan/build.log
setsid nice -n 19 cmake --build build-asan > "$asan_log" 2>&1 &
asan_build=$!
# A failing suite ends the script; the build's whole process group goes with it.
trap 'kill -- "-$asan_build" 2>/dev/null || true' EXIT
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
if ! wait "$asan_build"; then
  cat "$asan_log"
  exit 1
fi
trap - EXIT
tail -n 1 "$asan_log"

# clang 14's LeakSanitizer, looking for leaks at exit, now and then reads a
# dynamic-TLS entry of this glibc that is not a real range and crashes its own
# tracer ("Tracer caught signal 11", "DTLS ... at 0x0000000357b1-..."), about
# once in six loaded runs of a window test program; leaving TLS out of its
# roots instead reports the toolkit's TLS-held memory as leaked. So a test
# program that fails is run again, up to three times in all: a real report or
# failure comes every time and still fails the run.
(cd build-asan && ctest --output-on-failure -j "$jobs" --repeat until-pass:3)

seconds=${PARVISTO_FUZZ_SECONDS:-15}
if [ "$seconds" -gt 0 ]; then
  scripts/fuzz.sh "$seconds"
fi
