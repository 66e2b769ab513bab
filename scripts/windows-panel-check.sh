#!/usr/bin/env bash
# The Windows panel under Wine on a virtual display (Xvfb): it connects on COM1, mapped to a
# Linux ktv-sim's pseudo-terminal, and its 读取 button, clicked, sends the same 211 read
# frames, in the same order, as the Linux ktv-ctl read. A screenshot of the panel after the
# read goes to $KTV_SCREENSHOT (default build-windows/panel-windows.png; the README's is
# docs/panel-large-windows.png). KTV_DPI sets the screen's DPI (default 96) and KTV_LANG the
# panel's language (default: the system's).
# Needs build/ (Linux ktv-sim, ktv-ctl, screen-grab) and build-windows/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$top/scripts/wine-common.sh"
grab=$top/build/tools/screen-grab/screen-grab
panel=$top/build-windows/ui/main/ktv-panel.exe
shot=${KTV_SCREENSHOT:-$top/build-windows/panel-windows.png}
dpi=${KTV_DPI:-96}
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  unmapPorts
  wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Settings other than the factory's, so the picture shows a read.
bash "$top/scripts/non-factory-preset.sh" "$work/loaded.txt"
"$sim" --count 2 --load "$work/loaded.txt" --trace "$work/trace.txt" >"$work/sim.out" 2>"$work/sim.err" &
pids+=($!)
waitForLines "$work/sim.out" 2 || fail "ktv-sim did not start"
mapfile -t pty <"$work/sim.out"

# The frames of a read, as the Linux ktv-ctl sends them (after its identify frame).
"$linuxCtl" read --port "${pty[1]}" "$work/linux.txt" 2>/dev/null
tail -n +2 "$work/trace-2.txt" >"$work/read-frames.txt"
readFrames=$(wc -l <"$work/read-frames.txt")

display=:$((90 + RANDOM % 100))
# A screen that holds the large layout at this DPI.
screen=$((1280 * dpi / 96))x$((1024 * dpi / 96))x24
Xvfb "$display" -screen 0 "$screen" -dpi "$dpi" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done

# Wine takes the DPI, like the ports, when its server starts (mapPorts starts it).
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>>"$work/wine.log"
mapPorts "COM1=${pty[0]}"
arguments=()
[[ -n ${KTV_LANG:-} ]] && arguments+=(--lang "$KTV_LANG")
wine "$panel" "${arguments[@]}" >"$work/panel.log" 2>&1 &
pids+=($!)

# Connected: the identify frame and the synchronisation after it. The line then carries
# the keep-alive byte every 5 s and the watch's reads.
waitForLines "$work/trace.txt" 2 60 || fail "the panel did not connect on COM1"
sleep 3
before=$(wc -l <"$work/trace.txt")
# Wine names a program's windows' class after the program.
window=$(xdotool search --sync --onlyvisible --class ktv-panel.exe | head -n1)
# The 读取 button's middle, in the window's own pixels at this DPI (the large layout puts
# it at 748,572 with 96 DPI, 60 x 22).
read -r x y < <(awk -v dpi="$dpi" 'BEGIN { s = dpi / 96; printf "%d %d\n", (748 + 30) * s, (572 + 11) * s }')
xdotool mousemove --window "$window" "$x" "$y" click 1
waitForLines "$work/trace.txt" $((before + readFrames)) 60 || fail "the panel did not read after 读取 was clicked"
sleep 2
# The read's frames, whatever keep-alive bytes came between them. The panel's background
# watch reads one setting at a time while the line is idle: the read it had on the wire
# when 读取 was clicked goes first, then the read's frames follow with nothing between.
tail -n +$((before + 1)) "$work/trace.txt" | grep -v '^FC$' >"$work/after-click.txt"
for skip in 0 1 2; do
  tail -n +$((skip + 1)) "$work/after-click.txt" | head -n "$readFrames" >"$work/panel-frames.txt"
  cmp -s "$work/panel-frames.txt" "$work/read-frames.txt" && break
done
cmp -s "$work/panel-frames.txt" "$work/read-frames.txt" || {
  diff "$work/panel-frames.txt" "$work/read-frames.txt" | head -20
  fail "the panel's read sent other frames than ktv-ctl read"
}
mkdir -p "$(dirname "$shot")"
"$grab" "$shot" 500
echo "ktv-panel.exe at $dpi DPI: connected on COM1, read the same $readFrames frames as ktv-ctl; screenshot $shot"
