#!/usr/bin/env bash
# Builds everything, starts the simulated processor and runs the panel against it.
# Without a display the panel runs on a virtual one (Xvfb) and a screenshot is written.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build" -j "$(nproc)"

# Until the main window lands, show what the panel would save on a fresh start.
out="$top/build/default-preset.txt"
"$top/build/tools/ktv-ctl/ktv-ctl" preset defaults "$out"
"$top/build/tools/ktv-ctl/ktv-ctl" preset show "$out"
