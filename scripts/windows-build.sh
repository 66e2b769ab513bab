#!/usr/bin/env bash
# Cross-builds the programs for 64-bit Windows into build-windows/ against the static Qt of
# scripts/windows-toolchain.sh (run that first, as root). Extra arguments go to CMake's
# configure step, e.g. -DKTV_GUI=OFF. The pictures are drawn by a native render-pictures,
# built first in build-host/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(bash "$top/scripts/windows-toolchain.sh" --print-prefix)
build=${KTV_WINDOWS_BUILD:-$top/build-windows}
host=$top/build-host
cmake -S "$top" -B "$host" -DCMAKE_BUILD_TYPE=Release -DKTV_TESTS=OFF >/dev/null
nice -n 19 cmake --build "$host" --target render-pictures -j "${KTV_JOBS:-2}"
# Qt's toolchain file finds the Windows Qt and the host's moc, rcc and uic; it chain-loads
# ours for the compilers.
cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKTV_WERROR=ON -DKTV_HOST_TOOLS="$host/tools/render-pictures" "$@"
nice -n 19 cmake --build "$build" -j "${KTV_JOBS:-2}"
