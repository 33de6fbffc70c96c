#!/usr/bin/env bash
# Makes the README's screenshot: zunt itself, under Xvfb with openbox, on a folder of Japanese and
# Latin names with a settings file written for Linux programs; its window is saved as a PNG.
# Usage: tools/screenshot.sh [ZUNT [OUT]]  (defaults: build/release/zunt, doc/screenshot.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zunt="$(realpath "${1:-$root/build/release/zunt}")"
out="$(realpath -m "${2:-$root/doc/screenshot.png}")"
for tool in Xvfb openbox xdotool xwininfo import iconv; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup.sh)" >&2; exit 1; }
done
[ -x "$zunt" ] || { echo "no program at $zunt" >&2; exit 1; }

work="$(mktemp -d)"
source "$root/tools/xsession.sh"
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT

# A portable copy, so that its settings file is the one written here.
mkdir -p "$work/bin"
cp "$zunt" "$work/bin/zunt"
cp "$(dirname "$zunt")/zunt-ui.so" "$work/bin/"  # the module it loads
shown="$work/作業 work"
mkdir -p "$shown"/{docs,写真,プロジェクト}
for name in README.txt 議事録.txt メモ.txt photo_01.jpg 旅行.jpg report.pdf 見積書.pdf data.csv; do
  printf 'x' >"$shown/$name"
done
{
  printf 'Exttxt=mousepad.exe\r\n'
  printf 'Extpdf=Document Viewer|evince.exe\r\n'
  printf 'Pop&Terminal=T,xfce4-terminal.exe\r\n'
  printf 'Pop画像(&V)=V,ristretto.exe\r\n'
  printf 'Go1=C:\\tmp\\\r\n'
  printf 'Msk1=*.*\r\nMsk2=*.jpg;*.png\r\nSort=0\r\n'
  printf 'Width=220\r\nHeight=280\r\nLeft=40\r\nTop=40\r\n'
  printf 'FCharset=128\r\nFColor=-2147483640\r\nFHeight=-16\r\nFName=IPAPGothic\r\nFSize=12\r\n'
  printf 'BGColor=-2147483643\r\nIsFullpath=0\r\nisStayTop=1\r\nMask=*.*\r\n'
} | iconv -f utf-8 -t cp932 >"$work/bin/zunt.ini"

xsession_start openbox
"$work/bin/zunt" "$shown" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "zunt showed no window" >&2; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
# Two Japanese names selected, as the list looks in use.
sleep 0.5
xdotool key Down Down Down Down Down Down Down Down Down shift+Down
sleep 0.5

# The right-button popup menu, opened on the selection (the tenth line: 17 pixels a line in the
# face set above, under a menu bar of 23).
xdotool mousemove --window "$win" 60 $((23 + 17 * 9 + 8)) click 3
menu=""
for _ in $(seq 1 50); do
  menu=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win" | head -n 1 || true)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || { echo "the popup menu did not open" >&2; exit 1; }
sleep 0.3

# Left, top, right and bottom of a window, widened by the frame the window manager drew.
bounds() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  xwininfo -id "$1" | awk -v e="${extents:-0,0,0,0}" '
    BEGIN {split(e, f, ",")}
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print x - f[1], y - f[3], x + w + f[2], y + h + f[4]}'
}
geometry=$( { bounds "$win"; bounds "$menu"; } | awk '
  NR == 1 {l=$1; t=$2; r=$3; b=$4}
  {if ($1 < l) l=$1; if ($2 < t) t=$2; if ($3 > r) r=$3; if ($4 > b) b=$4}
  END {printf "%dx%d+%d+%d", r - l, b - t, l, t}')
mkdir -p "$(dirname "$out")"
import -window root -crop "$geometry" +repage "$out"
xdotool key Escape
sleep 0.2
xdotool key ctrl+q
for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
echo "$out"
