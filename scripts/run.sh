#!/usr/bin/env bash
# Builds everything, starts the simulated processor and runs the panel against it.
# On a desktop the panel opens on the current display and runs until it is closed.
# Without a display it runs on a virtual one (Xvfb), a screenshot is written to
# build/panel-screenshot.png (or $KTV_SCREENSHOT) and everything stops again.
# KTV_SCREEN sets the virtual screen (default 1280x1024x24; 1024x768x24 shows the
# small layout). KTV_LANG=en or zh sets the panel's language (ktv-panel --lang);
# without it the panel follows the system's language.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target ktv-panel ktv-sim screen-grab

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The simulated processor, reachable as COM1 through the port map.
"$top/build/tools/ktv-sim/ktv-sim" --link "$work/ktv-sim" >"$work/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/ktv-sim" ] && break; sleep 0.1; done
export KTV_PANEL_PORTS="$work/ktv-sim"
echo "simulated processor on $(head -n1 "$work/sim.log"), mapped to COM1"

panel=("$top/build/ui/main/ktv-panel")
if [ -n "${KTV_LANG:-}" ]; then panel+=(--lang "$KTV_LANG"); fi

if [ -n "${DISPLAY:-}" ]; then
  "${panel[@]}"
  exit 0
fi

shot=${KTV_SCREENSHOT:-$top/build/panel-screenshot.png}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 "${KTV_SCREEN:-1280x1024x24}" -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
"${panel[@]}" >"$work/panel.log" 2>&1 &
pids+=($!)
# Connection (first scan after 100 ms) and the connect-time synchronisation take well
# under a second; give the window time to settle before the picture is taken.
"$top/build/tools/screen-grab/screen-grab" "$shot" 3000
echo "no display: the panel ran on a virtual display; screenshot written to $shot"
