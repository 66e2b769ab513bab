#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it: lintian (every tag it
# reports must be listed with its reason in packaging/lintian-allowed), the desktop
# entry, the AppStream metadata, and the packaged programs answering --version.
# Usage: check-package.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" || {
    cat "$work/cpack.log"
    exit 1
}
debs=("$work"/ktv-panel_*.deb)
deb=${debs[0]}
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Version Depends
failed=0

# lintian prints "X: package: tag [detail]"; errors and warnings only, infos pass.
allowed=$(awk '!/^[[:space:]]*(#|$)/ {print $1}' "$top/packaging/lintian-allowed")
while read -r line; do
    [[ $line =~ ^[EW]:\ [^:]+:\ ([^ ]+) ]] || continue
    if grep -qxF "${BASH_REMATCH[1]}" <<<"$allowed"; then
        echo "lintian (allowed): $line"
    else
        echo "lintian: $line"
        failed=1
    fi
done < <(lintian --tag-display-limit 0 "$deb" 2>&1 || true)

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
desktop=$(desktop-file-validate "$work"/root/usr/share/applications/*.desktop 2>&1) || failed=1
if [[ -n $desktop ]]; then
    echo "desktop-file-validate: $desktop"
    failed=1
fi
# --no-net: the metadata names no URL that needs checking, and the test runs offline.
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml || failed=1

version=$(grep -oP 'Version\[\] = "\K[^"]+' "$build/generated/KtvVersion.h")
for program in ktv-panel ktv-ctl ktv-sim ktv-venue; do
    said=$("$work/root/usr/bin/$program" --version) || failed=1
    if [[ $said != "$program $version" ]]; then
        echo "$program --version said \"$said\", not \"$program $version\""
        failed=1
    fi
done

# The venue service's unit, as systemd reads it, with the packaged program in its place.
unit=$work/ktv-venue.service
sed "s|/usr/bin/ktv-venue|$work/root/usr/bin/ktv-venue|" "$work/root/lib/systemd/system/ktv-venue.service" >"$unit"
systemd-analyze verify --man=no "$unit" || failed=1
dpkg-deb -I "$deb" conffiles | grep -qxF /etc/ktv-venue/rooms.conf || {
    echo "the rooms file is not a conffile"
    failed=1
}

if ((failed)); then
    echo "package check failed"
    exit 1
fi
echo "package check passed"
