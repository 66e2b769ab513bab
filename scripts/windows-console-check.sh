#!/usr/bin/env bash
# What ktv-ctl.exe and ktv-panel.exe print, under Wine, read back as text in Chinese and in
# English: to a console (a terminal, which Wine makes the program's console) and to a pipe
# (UTF-8), each must be the text the Linux program prints. The texts differ only in the
# path-list separator (';' on Windows, ':' on Linux), taken as one.
# Needs build/ (Linux ktv-ctl, ktv-panel) and build-windows/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$top/scripts/wine-common.sh"
trap 'rm -rf "$work"' EXIT
linuxPanel=$top/build/ui/main/ktv-panel

# The text without the terminal's escape sequences (Wine draws its console's screen with
# them, and may move the cursor over blanks), its blanks and its line ends: what a reader
# sees, whatever the layout on the screen.
asRead() {
  sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\x1b\][^\x07]*\x07//g' | tr -d ' \r\n\t' | tr ':' ';'
}

for language in zh en; do
  for program in ktv-ctl ktv-panel; do
    case $program in
      ktv-ctl) linux=$linuxCtl windows=$top/build-windows/tools/ktv-ctl/ktv-ctl.exe ;;
      ktv-panel) linux=$linuxPanel windows=$top/build-windows/ui/main/ktv-panel.exe ;;
    esac
    "$linux" --help --lang "$language" >"$work/linux.txt"
    # A pipe: UTF-8, Windows' line ends.
    (cd "$work" && wine "$windows" --help --lang "$language" 2>/dev/null) | tr -d '\r' | tr ':' ';' >"$work/pipe.txt"
    tr ':' ';' <"$work/linux.txt" | cmp -s - "$work/pipe.txt" || {
      diff <(tr ':' ';' <"$work/linux.txt") "$work/pipe.txt" | head -10
      fail "$program.exe --help --lang $language to a pipe: not the text the Linux $program prints"
    }
    # A console, wide enough that no line wraps.
    LANG=C.UTF-8 script -qec "stty cols 250 rows 100; cd '$work' && wine '$windows' --help --lang $language" \
      /dev/null 2>/dev/null </dev/null >"$work/console.txt" || true
    [[ $(asRead <"$work/console.txt") == "$(asRead <"$work/linux.txt")" ]] || {
      head -c 600 "$work/console.txt" | cat -v
      fail "$program.exe --help --lang $language on a console: not the text the Linux $program prints"
    }
    echo "$program.exe --help --lang $language: the same text as on Linux, on a console and through a pipe"
  done
done
