#!/usr/bin/env bash
# Reads a simulated processor with the Windows ktv-ctl under Wine, through COM1 mapped to the
# Linux ktv-sim's pseudo-terminal, and again with the Linux ktv-ctl; the two preset files
# must match byte for byte. Needs build/ (Linux) and build-windows/ (scripts/windows-build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/ktv-panel/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
sim=$top/build/tools/ktv-sim/ktv-sim
linuxCtl=$top/build/tools/ktv-ctl/ktv-ctl
windowsCtl=$top/build-windows/tools/ktv-ctl/ktv-ctl.exe
work=$(mktemp -d)
simPid=
cleanup() {
  [[ -n $simPid ]] && kill "$simPid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Settings other than the factory's, so that a field read wrongly shows: every number of
# the factory preset halved.
awk -F= '/^[A-Za-z]+[0-9]+\.[0-9]+=[0-9]+$/ { print $1 "=" int($2 / 2); next } { print }' \
  "$top/fuzz/seeds/defaults.txt" >"$work/loaded.txt"
"$sim" --load "$work/loaded.txt" >"$work/sim.out" &
simPid=$!
for _ in $(seq 50); do [[ -s $work/sim.out ]] && break; sleep 0.1; done
pty=$(head -n1 "$work/sim.out")
echo "ktv-sim on $pty"

# Wine makes its COM ports from this key when its server starts. The server writes a long
# dump of its objects to the standard error it was started with when it ends, so it is
# started on its own, into a log.
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$pty" /f >/dev/null 2>>"$work/wine.log"
wineserver -k >>"$work/wine.log" 2>&1 || true
wineserver >>"$work/wine.log" 2>&1

status=0
(cd "$work" && wine "$windowsCtl" read --port COM1 windows.txt) || status=$?
echo "Windows ktv-ctl read: exit $status"
"$linuxCtl" read --port "$pty" "$work/linux.txt"
echo "Linux ktv-ctl read: exit $?"
if cmp "$work/windows.txt" "$work/linux.txt"; then
  echo "same preset file byte for byte ($(wc -c <"$work/linux.txt") bytes)"
else
  diff "$work/windows.txt" "$work/linux.txt" | head -20
  exit 1
fi
