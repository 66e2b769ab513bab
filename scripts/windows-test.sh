#!/usr/bin/env bash
# The Windows test command (as root on Debian 12): builds the Windows programs, the installer
# and the zip (scripts/windows.sh; the first run builds Qt for Windows), then under Wine:
#  - the unit tests that start no program, through CTest, on a virtual display (Wine's
#    windows, even those of Qt's offscreen platform, need one);
#  - ktv-ctl.exe's read, compare and upload through COM1 do what the Linux ktv-ctl's do, byte
#    for byte, and a port beyond COM12 is diagnosed and reached (scripts/windows-wine-check.sh);
#  - ktv-panel.exe on a virtual display connects on COM1 and reads, at 96 and 144 DPI,
#    screenshots in build-windows/ (scripts/windows-panel-check.sh);
#  - the installer installs silently, the installed programs run, and the silent uninstall
#    leaves nothing behind.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
bash "$top/scripts/windows.sh"

# The Linux ktv-sim and ktv-ctl the COM1 check compares against.
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_WERROR=ON >/dev/null
nice -n 19 cmake --build "$top/build" -j "$(nproc)" --target ktv-sim ktv-ctl screen-grab

export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/ktv-panel/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfbPid=$!
trap 'kill $xvfbPid 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
# One Wine server for the whole run, its own dump of objects into a log; the tests one at
# a time (parallel runs under one server have stalled).
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
wineserver -k >/dev/null 2>&1 || true
wineserver >>"$WINEPREFIX/wineserver.log" 2>&1
ctest --test-dir "$top/build-windows" --output-on-failure

bash "$top/scripts/windows-wine-check.sh"
for dpi in 96 144; do
  KTV_DPI=$dpi KTV_SCREENSHOT="$top/build-windows/panel-windows-${dpi}dpi.png" \
    bash "$top/scripts/windows-panel-check.sh"
done

# The installer, in a Wine prefix of its own so that nothing of an earlier run counts.
version=$(sed -n 's/^project(ktv-panel VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
setup=$top/dist/ktv-panel-$version-windows-x64-setup.exe
prefix=$(mktemp -d)
trap 'kill $xvfbPid 2>/dev/null || true; WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
export WINEPREFIX=$prefix
wineboot -i >/dev/null 2>&1 || true
installed="$prefix/drive_c/Program Files/KTV Panel"
startMenu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
wine "$setup" /S >/dev/null 2>&1
wineserver -w
for program in ktv-panel ktv-ctl ktv-sim; do
  [[ -f $installed/$program.exe ]] || { echo "not installed: $program.exe" >&2; exit 1; }
  said=$(wine "C:\\Program Files\\KTV Panel\\$program.exe" --version 2>/dev/null | tr -d '\r')
  [[ $said == "$program $version" ]] || { echo "$program.exe --version said \"$said\"" >&2; exit 1; }
done
for entry in "KTV Panel" "KTV Panel demo"; do
  [[ -f $startMenu/$entry.lnk ]] || { echo "no Start-menu entry \"$entry\"" >&2; exit 1; }
done
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ktv-panel' /v DisplayVersion \
  2>/dev/null | grep -q "$version" || { echo "no Apps & Features entry" >&2; exit 1; }
wine "C:\\Program Files\\KTV Panel\\uninstall.exe" /S >/dev/null 2>&1
wineserver -w
if [[ -e $installed || -e "$startMenu/KTV Panel.lnk" ]] ||
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ktv-panel' >/dev/null 2>&1; then
  echo "the uninstall left something behind" >&2
  exit 1
fi
echo "installer: installs, runs and uninstalls silently under Wine"
