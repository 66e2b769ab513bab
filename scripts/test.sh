#!/usr/bin/env bash
# Checks the formatting, builds everything, runs every fuzz target for a short while, then
# every test through CTest (last, so its summary closes the output).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
jobs=$(nproc)
bash "$top/scripts/check-format.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_WERROR=ON
cmake --build "$top/build" -j "$jobs"
bash "$top/scripts/fuzz.sh" 30
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
