#!/usr/bin/env bash
# The Windows test command (as root on Debian 12): builds the Windows programs, the installer
# and the zip (scripts/windows.sh; the first run builds Qt for Windows), then under Wine:
#  - the unit tests that start no program, through CTest, on a virtual display (Wine's
#    windows, even those of Qt's offscreen platform, need one);
#  - ktv-ctl.exe's read, compare and upload through COM1 do what the Linux ktv-ctl's do, byte
#    for byte, and a port beyond COM12 is diagnosed and reached (scripts/windows-wine-check.sh);
#  - ktv-panel.exe on a virtual display connects on COM1 and reads, at 96 and 144 DPI,
#    screenshots in build-windows/ (scripts/windows-panel-check.sh);
#  - its --demo without ktv-sim.exe writes nothing to COM1, and with it the simulator ends
#    with the killed panel (scripts/windows-demo-check.sh);
#  - ktv-ctl.exe and ktv-panel.exe print text that reads back as the Linux programs' on a
#    console and through a pipe, in Chinese and English (scripts/windows-console-check.sh);
#  - the installer installs silently, with the user's README; the installed programs run;
#    neither a silent uninstall nor a silent install over the running panel claims success;
#    once it is closed the silent uninstall leaves nothing behind.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
bash "$top/scripts/windows.sh"

# The Linux ktv-sim and ktv-ctl the COM1 check compares against.
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_WERROR=ON >/dev/null
nice -n 19 cmake --build "$top/build" -j "$(nproc)" --target ktv-sim ktv-ctl ktv-panel screen-grab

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
bash "$top/scripts/windows-demo-check.sh"
bash "$top/scripts/windows-console-check.sh"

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
uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ktv-panel'
wine reg query "$uninstallKey" /v DisplayVersion 2>/dev/null | grep -q "$version" ||
  { echo "no Apps & Features entry" >&2; exit 1; }
wine reg query "$uninstallKey" /v Publisher 2>/dev/null | grep -q 'REG_SZ *The ktv-panel maintainers' ||
  { echo "Apps & Features: the publisher is not \"The ktv-panel maintainers\"" >&2; exit 1; }
# The user's README, not the developers' Markdown.
head -n1 "$installed/README.txt" | grep -q "^.*KTV Panel $version" && ! grep -q '^#\|](' "$installed/README.txt" ||
  { echo "README.txt is not the user's README" >&2; exit 1; }

# The installed demo running (the panel and its simulator): a silent uninstall and a silent
# install over it fail, say why, and change nothing.
wine "C:\\Program Files\\KTV Panel\\ktv-panel.exe" --demo >/dev/null 2>&1 &
demo=$!
timeout 60 xdotool search --sync --onlyvisible --class ktv-panel.exe >/dev/null ||
  { echo "the installed demo did not show" >&2; exit 1; }
before=$(cd "$installed" && find . -type f -exec md5sum {} + | sort)
for run in uninstall setup; do
  status=0
  if [[ $run == uninstall ]]; then
    # _?= runs the uninstaller itself, not a copy in %TEMP%, so that its exit code is seen;
    # it takes the rest of the command line unquoted, which only a batch file passes as is.
    printf '@"C:\\Program Files\\KTV Panel\\uninstall.exe" /S _?=C:\\Program Files\\KTV Panel\r\n@exit /b %%errorlevel%%\r\n' \
      >"$prefix/drive_c/uninstall.bat"
    wine cmd /c 'C:\uninstall.bat' >/dev/null 2>"$prefix/said.txt" || status=$?
  else
    wine "$setup" /S >/dev/null 2>"$prefix/said.txt" || status=$?
  fi
  [[ $status != 0 ]] || { echo "a silent $run with the panel running: exit 0" >&2; exit 1; }
  grep -q 'KTV Panel is running' "$prefix/said.txt" ||
    { echo "a silent $run with the panel running did not say why it failed" >&2; exit 1; }
  [[ $(cd "$installed" && find . -type f -exec md5sum {} + | sort) == "$before" && -f $startMenu/KTV\ Panel.lnk ]] &&
    wine reg query "$uninstallKey" >/dev/null 2>&1 ||
    { echo "a silent $run with the panel running changed the installation" >&2; exit 1; }
done
kill -9 "$demo"
wait "$demo" 2>/dev/null || true
# Its simulator ends with it.
timeout 60 wineserver -w || { echo "the demo's simulator outlived the killed panel" >&2; exit 1; }
echo "installer: a silent uninstall and a silent install over the running panel fail (exit 2) and say why"

wine "C:\\Program Files\\KTV Panel\\uninstall.exe" /S >/dev/null 2>&1
wineserver -w
if [[ -e $installed || -e "$startMenu/KTV Panel.lnk" ]] || wine reg query "$uninstallKey" >/dev/null 2>&1; then
  echo "the uninstall left something behind" >&2
  exit 1
fi
echo "installer: installs, runs and uninstalls silently under Wine"
