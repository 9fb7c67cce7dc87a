#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs all tests:
# native (engine, command-line tool), mingw (everything, under Wine), fuzz (libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
for preset in native mingw fuzz; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

ctest --preset native -j "$jobs"
scripts/with-wine.sh ctest --preset mingw -j "$jobs"
ctest --preset fuzz
