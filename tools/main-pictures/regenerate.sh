#!/usr/bin/env bash
# Rebuilds the main window's pictures: the SVG files in assets/main, the plain renders in
# docs/, and (with --preview DIR) mock-ups of the whole window for checking the fit by eye.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build="$top/build-pictures"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target make-main-pictures >/dev/null
mkdir -p "$top/docs"
QT_QPA_PLATFORM=offscreen "$build/tools/main-pictures/make-main-pictures" --out "$top/assets/main" \
    --docs "$top/docs" "$@"
