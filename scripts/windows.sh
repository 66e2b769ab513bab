#!/usr/bin/env bash
# Builds what a Windows user downloads, into dist/ (as root on Debian 12):
#   ktv-panel-VERSION-windows-x64-setup.exe   the installer (NSIS)
#   ktv-panel-VERSION-windows-x64.zip         the three programs, the user's README
#                                             (packaging/windows/README.txt) and licences, to
#                                             run from any folder
# The first run installs the cross compiler, Wine and NSIS and builds Qt for Windows
# (scripts/windows-toolchain.sh); later runs find them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/windows-toolchain.sh" >/dev/null
prefix=$(bash "$top/scripts/windows-toolchain.sh" --print-prefix)
bash "$top/scripts/windows-build.sh"
build=${KTV_WINDOWS_BUILD:-$top/build-windows}
version=$(sed -n 's/^project(ktv-panel VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name=ktv-panel-$version-windows-x64
dist=$top/dist
stage=$build/stage/$name

rm -rf "$build/stage"
mkdir -p "$stage/licenses/qt" "$dist"
for program in ui/main/ktv-panel tools/ktv-ctl/ktv-ctl tools/ktv-sim/ktv-sim; do
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program").exe" "$build/$program.exe"
done
# Windows' own line ends, so Notepad shows the texts as written; the user's README (not
# the developers' README.md) in UTF-8 with a byte-order mark, so that every Notepad reads its
# Chinese as such.
{
  printf '\xEF\xBB\xBF'
  sed "s/@VERSION@/$version/" "$top/packaging/windows/README.txt"
} | sed 's/$/\r/' >"$stage/README.txt"
sed 's/$/\r/' "$top/LICENSE" >"$stage/LICENSE.txt"
# Qt's licences and the notices of the libraries compiled into it.
cp -r "$prefix/licenses/." "$stage/licenses/qt/"

rm -f "$dist/$name.zip" "$dist/$name-setup.exe"
(cd "$build/stage" && cmake -E tar cf "$dist/$name.zip" --format=zip "$name")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$build/ui/main/ktv-panel.ico" \
  -DOUTFILE="$dist/$name-setup.exe" "$top/packaging/windows/ktv-panel.nsi"
ls -l "$dist/$name.zip" "$dist/$name-setup.exe"
