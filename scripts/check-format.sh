#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what clang-format makes of it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t files < <(find core ui tools tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
clang-format-14 --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
