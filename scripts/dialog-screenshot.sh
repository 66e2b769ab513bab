#!/usr/bin/env bash
# Takes a screenshot of the panel's exit question, title bar included: the box on a virtual
# display (Xvfb) under a window manager (openbox), built and worded as the panel shows it
# (tools/dialog-demo). KTV_LANG=zh or en sets the language (default: the system's);
# the picture goes to build/dialog-screenshot.png or $KTV_SCREENSHOT.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target dialog-demo screen-grab

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

shot=${KTV_SCREENSHOT:-$top/build/dialog-screenshot.png}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
demo=("$top/build/tools/dialog-demo/dialog-demo")
if [ -n "${KTV_LANG:-}" ]; then demo+=(--lang "$KTV_LANG"); fi
"${demo[@]}" >"$work/demo.log" 2>&1 &
pids+=($!)
"$top/build/tools/screen-grab/screen-grab" "$shot" 2000
echo "screenshot of the exit question written to $shot"
