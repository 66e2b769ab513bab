#!/usr/bin/env bash
# Builds the venue service and the simulated processor, starts a demo venue of eight
# simulated rooms on loopback and serves it at http://127.0.0.1:8470 (KTV_VENUE_LISTEN
# sets another loopback address) until interrupted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target ktv-venue ktv-sim

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Eight processors, each on its own TCP port of 127.0.0.1, one address a line.
"$top/build/tools/ktv-sim/ktv-sim" --count 8 --tcp 0 >"$work/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ "$(grep -c '^tcp://' "$work/sim.log")" -ge 8 ] && break; sleep 0.1; done
rooms=("101 小包" "102 小包" "201 中包" "202 中包" "301 大包" "302 大包" "401 豪华包" "VIP 1")
n=0
while read -r address; do
  printf '[%s]\nport=%s\n\n' "${rooms[$n]}" "$address"
  n=$((n + 1))
done < <(grep '^tcp://' "$work/sim.log") >"$work/rooms.conf"
echo "8 simulated rooms: $work/rooms.conf"
"$top/build/tools/ktv-venue/ktv-venue" --rooms "$work/rooms.conf" --listen "${KTV_VENUE_LISTEN:-127.0.0.1:8470}"
