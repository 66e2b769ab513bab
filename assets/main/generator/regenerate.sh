#!/usr/bin/env bash
# Rebuilds the main window's pictures: the SVG files beside this folder, the plain renders in
# docs/, and (with --preview DIR) mock-ups of the whole window for checking the fit by eye.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
build="$top/build-pictures"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null
mkdir -p "$top/docs"
QT_QPA_PLATFORM=offscreen "$build/make-main-pictures" --out "$here/.." --docs "$top/docs" "$@"
