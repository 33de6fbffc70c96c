#!/usr/bin/env bash
# A folder of 100,000 files and 1,000 folders, and one of 1,000,000 files: zunt's start until
# its window is usable (mapped, titled and painted) on each, against GNU ls -1 on the same
# folder run to its end, and against zunt on an empty folder (what the folder adds); all
# alternating in one run under one Xvfb without a window manager, with zunt's peak resident
# memory. The 1,000,000-file folder is made for the run and removed after it.
# Usage: huge_folder_bench.sh BUILD_DIR [RUNS] [RUNS_1M]  (RUNS_1M 0 leaves that folder out)
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
runs1m="${3:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="/tmp/zunt-bench-100k"
"$build/bench/listing_bench" --make "$folder" 100000  # made once, kept
source "$root/tools/xsession.sh"
work="$(mktemp -d)"
big="$(mktemp -d /tmp/zunt-bench-1m.XXXXXX)"
trap 'xsession_stop; rm -rf "$work" "$big"' EXIT
xsession_start
cp "$build/zunt" "$build/zunt-ui.so" "$work/"  # its zunt.ini stays in the scratch folder
mkdir -p "$work/empty"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
timer=("$build/bench/map_timer" --rss)
programs=("$work/zunt" "$folder" -- "$work/zunt" "$work/empty" -- -x ls -1 "$folder")
"${timer[@]}" 1 "${programs[@]}" >/dev/null  # warm-up: no one pays for a cold cache
read -r huge empty ls < <("${timer[@]}" "$runs" "${programs[@]}")
awk -v h="$huge" -v e="$empty" -v l="$ls" -v n="$runs" 'BEGIN {
  split(h, H, ":"); split(e, E, ":"); split(l, L, ":")
  printf "100k folder: window usable in %.1f ms, ls -1 on the same folder %.1f ms: ratio %.2fx (target <= 0.6x and <= 110 ms), median of %d\n", H[1], L[1], H[1] / L[1], n
  printf "  empty folder %.1f ms: the folder adds %.1f ms, %.2fx ls -1\n", E[1], H[1] - E[1], (H[1] - E[1]) / L[1]
  printf "  peak resident memory: %.1f MB with the 100k folder, %.1f MB empty (target <= 45 MB)\n", H[2], E[2]
}'
[ "$runs1m" -gt 0 ] || exit 0
"$build/bench/listing_bench" --make "$big" 1000000
programs=("$work/zunt" "$big" -- -x ls -1 "$big")
"${timer[@]}" 1 "${programs[@]}" >/dev/null
read -r huge ls < <("${timer[@]}" "$runs1m" "${programs[@]}")
awk -v h="$huge" -v l="$ls" -v n="$runs1m" 'BEGIN {
  split(h, H, ":"); split(l, L, ":")
  printf "1M folder: window usable in %.1f ms, ls -1 on the same folder %.1f ms: ratio %.2fx (target <= 0.45x), median of %d\n", H[1], L[1], H[1] / L[1], n
  printf "  peak resident memory: %.1f MB (target <= 110 MB)\n", H[2]
}'
