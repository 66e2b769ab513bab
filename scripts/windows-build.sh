#!/usr/bin/env bash
# Cross-builds the programs for 64-bit Windows into build-windows/ against the static Qt of
# scripts/windows-toolchain.sh (run that first, as root). Extra arguments go to CMake's
# configure step, e.g. -DKTV_GUI=ON.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(bash "$top/scripts/windows-toolchain.sh" --print-prefix)
build=${KTV_WINDOWS_BUILD:-$top/build-windows}
# Qt's toolchain file finds the Windows Qt and the host's moc, rcc and uic; it chain-loads
# ours for the compilers.
cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKTV_WERROR=ON -DKTV_GUI=OFF "$@"
nice -n 19 cmake --build "$build" -j "${KTV_JOBS:-2}"
