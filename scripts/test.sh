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
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

# Line tables are all a sanitizer report needs for its stack; they build faster
# than full debug information.
[ -f build-asan/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DPARVISTO_SANITIZE=ON -DPARVISTO_FUZZ=ON
cmake --build build-asan
# clang 14's LeakSanitizer, looking for leaks at exit, now and then reads a
# dynamic-TLS entry of this glibc that is not a real range and crashes its own
# tracer ("Tracer caught signal 11", "DTLS ... at 0x0000000357b1-..."), about
# once in six loaded runs of a window test program; leaving TLS out of its
# roots instead reports the toolkit's TLS-held memory as leaked. So a test
# program that fails is run again, up to three times in all: a real report or
# failure comes every time and still fails the run.
(cd build-asan && ctest --output-on-failure -j "$(nproc)" --repeat until-pass:3)

seconds=${PARVISTO_FUZZ_SECONDS:-15}
if [ "$seconds" -gt 0 ]; then
  scripts/fuzz.sh "$seconds"
fi
