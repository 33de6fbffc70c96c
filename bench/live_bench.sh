#!/usr/bin/env bash
# The list following its folder, against the real window, in one run under one Xvfb without a
# window manager:
# 1. Latency: a file created by another program (bench/line_timer) in a folder of 1,000
#    entries, until the window's top rows change on the X server (the new name sorts in just
#    below the parent line). Peer: a zunt with Watch=0 in a folder of its own, given F5 by
#    xdotool at once after the same creation. Alternating runs; medians.
# 2. A burst: 10,000 files created at once in a watched folder of 100,000, sorted by size:
#    zunt's CPU time (user + system, all threads) from the burst until it is idle, against one
#    re-listing of the same folder by F5 in the same run (median of three); then the last file
#    created (the largest) must be the last file line, read from the caption.
# Usage: live_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-21}"
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/xsession.sh"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT
xsession_start
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

# Starts a zunt of its own (its zunt.ini in its folder) and prints its pid and window.
start_zunt() {
  local dir="$work/zunt-$1" ini="$2" folder="$3" pid win="" _
  mkdir -p "$dir"
  cp "$build/zunt" "$build/zunt-ui.so" "$dir/"
  printf "$ini" >"$dir/zunt.ini"
  "$dir/zunt" "$folder" 2>"$dir/stderr" &
  pid=$!
  for _ in $(seq 1 200); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window for $1" >&2; exit 1; }
  echo "$pid $win"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Waits until the process has used no CPU for a second.
wait_idle() {
  local last now
  last=$(cpu_ticks "$1")
  while sleep 1; now=$(cpu_ticks "$1"); [ "$now" != "$last" ]; do last=$now; done
}
title() { xdotool getwindowname "$1"; }

echo "latency: 1,000 entries, $runs runs each" >&2
mkdir -p "$work/k1" "$work/k1peer"
(cd "$work/k1" && seq -f 'f%04g' 1000 | xargs touch)
(cd "$work/k1peer" && seq -f 'f%04g' 1000 | xargs touch)
read -r live_pid live_win < <(start_zunt live 'Left=0\r\nTop=0\r\nMask=*.*\r\n' "$work/k1")
pids+=("$live_pid")
read -r peer_pid peer_win < <(start_zunt peer 'Left=400\r\nTop=0\r\nMask=*.*\r\nWatch=0\r\n' \
  "$work/k1peer")
pids+=("$peer_pid")
read -r live f5 lost < <("$build/bench/line_timer" "$runs" "$live_win" "$work/k1" -- \
  "$peer_win" "$work/k1peer" xdotool key F5)
kill "$live_pid" "$peer_pid"
pids=()
ratio=$(awk -v a="$live" -v b="$f5" 'BEGIN { printf "%.2f", a / b }')
echo "file created to its line on screen (median of $runs, 1,000 entries): watched ${live} ms (target <= 100 ms); Watch=0 with F5 at once ${f5} ms; ratio ${ratio}x; runs without a line: ${lost}"

echo "burst: 100,000 entries and 10,000 more" >&2
mkdir -p "$work/big"
(cd "$work/big" && seq -f 'f%06g' 100000 | xargs touch)
read -r big_pid big_win < <(start_zunt big 'Left=0\r\nTop=0\r\nMask=*.*\r\nSort=3\r\n' "$work/big")
pids+=("$big_pid")
wait_idle "$big_pid"
relists=()
for _ in 1 2 3; do
  before=$(cpu_ticks "$big_pid")
  xdotool windowfocus --sync "$big_win" key F5
  wait_idle "$big_pid"
  relists+=($(($(cpu_ticks "$big_pid") - before)))
done
relist=$(printf '%s\n' "${relists[@]}" | sort -n | sed -n 2p)
before=$(cpu_ticks "$big_pid")
start=$(date +%s%N)
# 10,000 files at once, each a little larger than the last: the last one sorts last.
python3 - "$work/big" <<'PY'
import os, sys
folder = sys.argv[1]
for i in range(10000):
    with open(os.path.join(folder, "n%05d" % i), "wb") as f:
        f.write(b"x" * (i // 100 + 1) + (b"y" * 50 if i == 9999 else b""))
PY
burst_ms=$((($(date +%s%N) - start) / 1000000))
wait_idle "$big_pid"
burst=$(($(cpu_ticks "$big_pid") - before))
# The last file line: End, then up past the drive lines (whose caption is the folder's name).
xdotool windowfocus --sync "$big_win" key End
for _ in $(seq 1 30); do
  sleep 0.2
  [ "$(title "$big_win")" != big ] && break
  xdotool key Up
done
last=$(title "$big_win")
kill "$big_pid"
pids=()
hz=$(getconf CLK_TCK)
awk -v b="$burst" -v r="$relist" -v hz="$hz" -v ms="$burst_ms" -v last="$last" 'BEGIN {
  printf "10,000 files in %d ms into a watched folder of 100,000: zunt CPU %.0f ms, one F5 re-listing %.0f ms, ratio %.2fx (target <= 2x); last file line %s (expected 150)\n", ms, b * 1000 / hz, r * 1000 / hz, b / r, last
}'
