#!/usr/bin/env bash
# Installs what is missing, builds the program (not its tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Parvisto: checking the packages it needs (installing what is missing) ..."
scripts/setup.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "Parvisto: building the program in build/ (the first time takes a few minutes) ..."
cmake --build build --target parvisto
echo "Parvisto: starting build/src/parvisto"
exec build/src/parvisto "$@"
