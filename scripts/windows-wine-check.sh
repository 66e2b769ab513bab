#!/usr/bin/env bash
# The Windows ktv-ctl under Wine against the Linux one, each on its own terminal of one
# Linux ktv-sim (Wine's COM ports mapped to the terminals):
#  - read: the same preset file, byte for byte;
#  - compare: the same report and exit status;
#  - upload: the same frames on the wire and the same settings in the processor after it;
#  - a port numbered beyond COM12: the scan's diagnosis says how to reach it, and
#    --port COM15 does.
#  - ktv-sim.exe serves the Linux ktv-ctl over TCP and, stopped with Ctrl-C, saves what
#    was uploaded to it.
# (A port another program holds cannot be tried here: Wine lets two programs open one.)
# Needs build/ (Linux) and build-windows/ (scripts/windows-build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$top/scripts/wine-common.sh"
windowsCtl=$top/build-windows/tools/ktv-ctl/ktv-ctl.exe
windowsSim=$top/build-windows/tools/ktv-sim/ktv-sim.exe
factory=$top/fuzz/seeds/defaults.txt
simPid=
cleanup() {
  [[ -n $simPid ]] && kill "$simPid" 2>/dev/null
  unmapPorts
  rm -rf "$work"
}
trap cleanup EXIT
# The same bytes, or the difference shown and the check failed.
same() {
  cmp -s "$1" "$2" || {
    diff "$1" "$2" | head -20
    fail "$3"
  }
}

windows() { (cd "$work" && wine "$windowsCtl" "$@"); }

# Settings other than the factory's. Each processor starts from them: 1 is read and
# compared from Windows, 2 takes Windows' upload, 3 Linux's upload, 4 is read and compared
# from Linux.
bash "$top/scripts/non-factory-preset.sh" "$work/loaded.txt"
"$sim" --count 4 --load "$work/loaded.txt" --trace "$work/trace.txt" --save "$work/saved.txt" \
  >"$work/sim.out" 2>"$work/sim.err" &
simPid=$!
waitForLines "$work/sim.out" 4 || fail "ktv-sim did not start"
mapfile -t pty <"$work/sim.out"
echo "ktv-sim on ${pty[*]}"
mapPorts "COM1=${pty[0]}" "COM2=${pty[1]}"

windows read --port COM1 windows.txt 2>/dev/null || fail "ktv-ctl.exe read: exit $?"
"$linuxCtl" read --port "${pty[3]}" "$work/linux.txt" 2>/dev/null
same "$work/windows.txt" "$work/linux.txt" "read: the preset files differ"
echo "read: the same preset file byte for byte ($(wc -c <"$work/linux.txt") bytes)"

# Both in English: each ktv-ctl speaks the language its system chooses.
for file in "$work/loaded.txt" "$factory"; do
  status=0
  windows compare --lang en --port COM1 "$(winepath -w "$file")" 2>/dev/null | tr -d '\r' >"$work/compare-windows.txt" ||
    status=${PIPESTATUS[0]}
  linuxStatus=0
  "$linuxCtl" compare --lang en --port "${pty[3]}" "$file" 2>/dev/null >"$work/compare-linux.txt" || linuxStatus=$?
  [[ $status == "$linuxStatus" ]] || fail "compare $(basename "$file"): exit $status on Windows, $linuxStatus on Linux"
  same "$work/compare-windows.txt" "$work/compare-linux.txt" "compare $(basename "$file"): the reports differ"
  echo "compare $(basename "$file"): the same report, exit $status"
done

windows upload --port COM2 "$(winepath -w "$factory")" 2>/dev/null || fail "ktv-ctl.exe upload: exit $?"
"$linuxCtl" upload --port "${pty[2]}" "$factory" 2>/dev/null
kill -INT "$simPid"
wait "$simPid" || true
simPid=
same "$work/trace-2.txt" "$work/trace-3.txt" "upload: the frames on the wire differ"
same "$work/saved-2.txt" "$work/saved-3.txt" "upload: the processors hold different settings"
echo "upload: the same $(wc -l <"$work/trace-3.txt") frames, the same settings held"

# A port beyond COM12, as USB-serial adapters often are.
"$sim" --load "$work/loaded.txt" >"$work/sim.out" 2>"$work/sim.err" &
simPid=$!
waitForLines "$work/sim.out" 1 || fail "ktv-sim did not start"
mapPorts "COM15=$(head -n1 "$work/sim.out")"
windows ports --probe --lang en 2>/dev/null | tr -d '\r' >"$work/ports.txt" || true
grep -q '^  COM15 is not among COM1\.\.COM12.*--port COM15' "$work/ports.txt" ||
  { cat "$work/ports.txt"; fail "ports --probe: no advice for COM15"; }
windows read --port COM15 com15.txt 2>/dev/null || fail "ktv-ctl.exe read --port COM15: exit $?"
same "$work/com15.txt" "$work/linux.txt" "read through COM15: the preset files differ"
echo "COM15: the scan's diagnosis tells how to reach it, and --port COM15 reads it"
kill "$simPid"
simPid=

# The Windows simulator: Wine turns SIGINT into the console's Ctrl-C.
(cd "$work" && exec wine "$windowsSim" --tcp 0 --save sim-saved.txt >"$work/sim.out" 2>"$work/sim.err") &
simPid=$!
waitForLines "$work/sim.out" 1 10 || fail "ktv-sim.exe did not start"
"$linuxCtl" upload --port "$(head -n1 "$work/sim.out" | tr -d '\r')" "$work/loaded.txt" 2>/dev/null ||
  fail "upload to ktv-sim.exe: exit $?"
kill -INT "$simPid" # the subshell became wine, and wine the Windows program
wait "$simPid" || true
simPid=
"$linuxCtl" preset diff "$work/sim-saved.txt" "$work/loaded.txt" >/dev/null ||
  fail "ktv-sim.exe saved other settings than were uploaded to it"
echo "ktv-sim.exe: served ktv-ctl over TCP, saved the uploaded settings when stopped with Ctrl-C"
