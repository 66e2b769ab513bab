#!/usr/bin/env bash
# The Windows panel's --demo under Wine, on the display in DISPLAY:
#  - ktv-panel.exe copied alone into a folder, with COM1 mapped to a Linux ktv-sim's
#    pseudo-terminal: the demo cannot start its simulator, says so, and writes nothing to
#    COM1 (nor to any other port);
#  - ktv-panel.exe with ktv-sim.exe beside it: the demo's simulator runs, and ends when the
#    panel is killed (the job object the panel puts it in).
# Needs build/ (Linux ktv-sim) and build-windows/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$top/scripts/wine-common.sh"
panel=$top/build-windows/ui/main/ktv-panel.exe
windowsSim=$top/build-windows/tools/ktv-sim/ktv-sim.exe
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  unmapPorts
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# The Unix processes of this Wine prefix that run the Windows program $1 (its command line
# as Wine shows it: a Windows path, the extension not always there).
wineProcesses() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    grep -qaF "$1" "${environ%/environ}/cmdline" 2>/dev/null && basename "${environ%/environ}"
  done
  return 0
}

# Starts the panel in folder $1 with --demo; waits until its window shows.
startDemo() {
  (cd "$1" && exec wine ./ktv-panel.exe --demo --lang en >"$work/panel.log" 2>&1) &
  panelPid=$!
  pids+=("$panelPid")
  timeout 60 xdotool search --sync --onlyvisible --class ktv-panel.exe >/dev/null ||
    fail "the demo's window did not show"
}

"$sim" --trace "$work/trace.txt" >"$work/sim.out" 2>"$work/sim.err" &
pids+=($!)
waitForLines "$work/sim.out" 1 || fail "ktv-sim did not start"
mapPorts "COM1=$(head -n1 "$work/sim.out")"

mkdir "$work/alone" "$work/both"
cp "$panel" "$work/alone/"
startDemo "$work/alone"
# Long after the first scan and the next, which would have reached COM1.
sleep 6
[[ ! -s $work/trace.txt ]] || fail "the demo without its simulator wrote to COM1: $(head -n3 "$work/trace.txt")"
kill -9 "$panelPid"
wait "$panelPid" 2>/dev/null || true
echo "ktv-panel.exe --demo without ktv-sim.exe: wrote nothing to COM1"

cp "$panel" "$windowsSim" "$work/both/"
startDemo "$work/both"
# Slow under load: Wine starts the panel, then the panel the simulator.
for _ in $(seq 150); do [[ -n $(wineProcesses '\ktv-sim') ]] && break; sleep 0.2; done
[[ -n $(wineProcesses '\ktv-sim') ]] || fail "the demo did not start ktv-sim.exe"
# Ended as by the task manager's End task: nothing of the panel runs on.
kill -9 "$panelPid"
wait "$panelPid" 2>/dev/null || true
for _ in $(seq 50); do [[ -z $(wineProcesses '\ktv-sim') ]] && break; sleep 0.2; done
[[ -z $(wineProcesses '\ktv-sim') ]] || fail "ktv-sim.exe outlived the killed panel"
echo "ktv-panel.exe --demo: its ktv-sim.exe ended with the killed panel"
