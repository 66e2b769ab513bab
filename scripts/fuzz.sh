#!/usr/bin/env bash
# Builds the preset fuzz target with clang in build-fuzz and runs it for SECONDS
# (default 60). Exits non-zero when an input crashes, hangs or breaks a promise;
# the input is then saved in build-fuzz/ as crash-* or timeout-*.
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
jobs=$(nproc)
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -DKTV_FUZZ=ON -DKTV_GUI=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs" --target preset_fuzzer
mkdir -p "$build/corpus"
"$build/fuzz/preset_fuzzer" "$build/corpus" "$top/fuzz/seeds" \
  -dict="$top/fuzz/preset.dict" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
  -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1
