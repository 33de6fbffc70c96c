#!/usr/bin/env bash
# Time from start to the window being usable (mapped, titled and painted), zunt on an empty
# folder against a minimal Qt 6 window, and against one that shows a list of one line, in the
# same run under one Xvfb without a window manager.
# Usage: startup_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/xsession.sh"
work="$(mktemp -d)"
trap 'xsession_stop; rm -rf "$work"' EXIT
xsession_start
cp "$build/zunt" "$build/zunt-ui.so" "$work/"  # its zunt.ini stays in the scratch folder
mkdir -p "$work/shown"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
# A warm-up round first, so that neither pays for a cold file cache; then alternating runs.
peer=("$build/bench/qt_minimal")
"$build/bench/map_timer" 1 "$work/zunt" "$work/shown" -- "${peer[@]}" -- "${peer[@]}" --list \
  >/dev/null
read -r ours empty list < <("$build/bench/map_timer" "$runs" "$work/zunt" "$work/shown" -- \
  "${peer[@]}" -- "${peer[@]}" --list)
awk -v a="$ours" -v b="$empty" -v c="$list" -v n="$runs" 'BEGIN {
  printf "start-up to a usable window (median of %d): zunt %.1f ms, minimal Qt window %.1f ms, ratio %.2fx (target <= 1.05x)\n", n, a, b, a / b
  printf "  a minimal Qt window with a list of one line %.1f ms: zunt %.2fx\n", c, a / c
}'
