#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for its share of
# SECONDS (default 60 in all). Exits non-zero when an input crashes, hangs or breaks
# a promise; the input is then saved in build-fuzz/ as crash-* or timeout-*.
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
jobs=$(nproc)

# One line per target: its name, then its own libFuzzer options and seed folders.
targets=(
  "preset_fuzzer -dict=$top/fuzz/preset.dict -max_len=8192 $top/fuzz/seeds"
  "ktvctl_args_fuzzer -dict=$top/fuzz/ktvctl.dict -max_len=512 $top/fuzz/ktvctl-seeds"
  "serial_fuzzer -max_len=4096"
)

names=()
for target in "${targets[@]}"; do
  names+=("${target%% *}")
done
share=$((seconds / ${#targets[@]}))
((share > 0)) || share=1

CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -DKTV_FUZZ=ON -DKTV_GUI=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs" --target "${names[@]}"
for target in "${targets[@]}"; do
  read -r name options <<<"$target"
  mkdir -p "$build/corpus/$name"
  echo "== $name for $share s"
  # shellcheck disable=SC2086 # the options are words
  "$build/fuzz/$name" "$build/corpus/$name" $options -max_total_time="$share" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1
done
