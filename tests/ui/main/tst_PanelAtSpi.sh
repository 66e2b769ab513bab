#!/usr/bin/env bash
# The panel on a virtual display with the accessibility bus, looked at from outside
# the way a screen reader sees it (tst_PanelAtSpi.py). The panel talks to ktv-sim.
# Exits 77, which CTest reports as skipped, when a tool the check needs is missing.
# Usage: tst_PanelAtSpi.sh KTV-PANEL KTV-SIM CHECK.py
set -euo pipefail
panel=$1 sim=$2 check=$3
skip() {
  echo "skipped: $1"
  exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (Debian package dbus)"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is not installed (Debian package at-spi2-core)"
# pyatspi comes with the system's Python; a Python of its own (pyenv, venv) does not see it.
python=
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
  [ -n "$candidate" ] && [ -x "$candidate" ] && "$candidate" -c "import pyatspi" 2>/dev/null &&
    python=$candidate && break
done
[ -n "$python" ] || skip "python3 cannot import pyatspi (Debian package python3-pyatspi)"

# Everything below runs on a session bus of its own, gone when the check ends.
if [ -z "${KTV_ATSPI_SESSION:-}" ]; then
  export KTV_ATSPI_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses: Xvfb picks it and writes it to the pipe.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

# Every frame the processor receives, for the check to compare with what the tree says.
export KTV_SIM_TRACE="$work/trace"
"$sim" --link "$work/ktv-sim" --trace "$KTV_SIM_TRACE" >"$work/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/ktv-sim" ] && break; sleep 0.1; done

KTV_PANEL_PORTS="$work/ktv-sim" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$panel" >"$work/panel.log" 2>&1 &
pids+=($!)

status=0
"$python" "$check" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- panel output"
  cat "$work/panel.log"
fi
exit "$status"
