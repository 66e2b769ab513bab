# Sourced by the checks under Wine (windows-wine-check.sh, windows-panel-check.sh) after they
# set `top` and make their scratch folder `work`: the Wine prefix, the Linux programs they
# compare against, and the helpers both use.
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/ktv-panel/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
sim=$top/build/tools/ktv-sim/ktv-sim
linuxCtl=$top/build/tools/ktv-ctl/ktv-ctl

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits (at most $3 seconds, default 5) until the file $1 has $2 lines: the ports a
# simulator prints, the frames of its trace.
waitForLines() {
  for _ in $(seq $((${3:-5} * 10))); do
    [[ -f $1 && $(wc -l <"$1") -ge $2 ]] && return 0
    sleep 0.1
  done
  return 1
}

# Maps Wine's COM ports (COMn=PATH ...), dropping the mappings before. Wine makes its COM
# ports (and takes its DPI) when its server starts; the server writes a long dump of its
# objects to the standard error it was started with when it ends, so it is started on its
# own, into a log.
mapPorts() {
  wine reg delete 'HKLM\Software\Wine\Ports' /f >/dev/null 2>>"$work/wine.log" || true
  for mapping in "$@"; do
    wine reg add 'HKLM\Software\Wine\Ports' /v "${mapping%%=*}" /d "${mapping#*=}" /f >/dev/null 2>>"$work/wine.log"
  done
  wineserver -k >>"$work/wine.log" 2>&1 || true
  wineserver >>"$work/wine.log" 2>&1
}

# What the checks leave behind in the shared prefix: no mapping.
unmapPorts() {
  wine reg delete 'HKLM\Software\Wine\Ports' /f >/dev/null 2>&1 || true
}
