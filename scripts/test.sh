#!/usr/bin/env bash
# Checks the formatting, builds everything, runs every fuzz target for a short while and
# the panel behind a dropping server under AddressSanitizer, then every test through CTest
# (last, so its summary closes the output).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
jobs=$(nproc)
bash "$top/scripts/check-format.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_WERROR=ON
cmake --build "$top/build" -j "$jobs"
bash "$top/scripts/fuzz.sh" 30
# The built panel behind a serial-device server that drops every connection, once more
# under AddressSanitizer: a use of a freed port shows there even where it does not crash.
cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_SANITIZE=ON >/dev/null
cmake --build "$top/build-asan" -j "$jobs" --target ktv-panel tst_PanelServerDrops
"$top/build-asan/tests/ui/main/tst_PanelServerDrops"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
