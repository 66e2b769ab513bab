#!/usr/bin/env bash
# Builds everything and runs every test through CTest, then a short fuzz run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
jobs=$(nproc)
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
if [ -x "$top/scripts/fuzz.sh" ]; then
  bash "$top/scripts/fuzz.sh" 20
fi
