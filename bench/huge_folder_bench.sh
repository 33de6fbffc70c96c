#!/usr/bin/env bash
# What a folder of 100,000 files and 1,000 folders adds to zunt's start (window mapped with
# its caption), against an empty folder, and GNU ls -1 on the same folder, all alternating in
# one run under one Xvfb without a window manager; with zunt's peak resident memory for each.
# Usage: huge_folder_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="/tmp/zunt-bench-100k"
"$build/bench/listing_bench" "$folder" 1 >/dev/null  # makes the folder once
source "$root/tools/xsession.sh"
work="$(mktemp -d)"
trap 'xsession_stop; rm -rf "$work"' EXIT
xsession_start
cp "$build/zunt" "$work/zunt"  # its zunt.ini stays in the scratch folder
mkdir -p "$work/empty"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
timer=("$build/bench/map_timer" --rss)
programs=("$work/zunt" "$folder" -- "$work/zunt" "$work/empty" -- -x ls -1 "$folder")
"${timer[@]}" 1 "${programs[@]}" >/dev/null  # warm-up: no one pays for a cold cache
read -r huge empty ls < <("${timer[@]}" "$runs" "${programs[@]}")
awk -v h="$huge" -v e="$empty" -v l="$ls" -v n="$runs" 'BEGIN {
  split(h, H, ":"); split(e, E, ":"); split(l, L, ":")
  added = H[1] - E[1]
  printf "100k folder: window mapped in %.1f ms, empty folder %.1f ms: the folder adds %.1f ms\n", H[1], E[1], added
  printf "ls -1 on the same folder: %.1f ms; ratio %.2fx (target <= 0.6x), median of %d\n", L[1], added / L[1], n
  printf "peak resident memory: %.1f MB with the 100k folder, %.1f MB empty (target <= 45 MB)\n", H[2], E[2]
}'
