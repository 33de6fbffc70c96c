#!/usr/bin/env bash
# zunt under one window manager (openbox, xfwm4 or twm): over three starts the frame stands at
# zunt.ini's Left/Top and Ctrl+Q saves the same place; a second zunt started by Shift+Enter stands
# off the first one's corner; Alt+T takes stay-on-top off and puts it
# back (managers with window-manager hints only); Esc minimises the window.
# Usage: window_manager.sh ZUNT WM
set -euo pipefail
wm="$2"
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v "$wm" >/dev/null || { echo "SKIP: $wm is not installed"; exit 0; }
zunt_setup "$1" "$wm"
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
mkdir -p "$work/shown"
printf 'Left=150\r\nTop=120\r\nisStayTop=1\r\nMask=*.*\r\n' \
  >"$work/bin/zunt.ini"

fail() {
  echo "FAIL: $1 ($wm)"
  exit 1
}
setting() { tr -d '\r' <"$work/bin/zunt.ini" | sed -n "s/^$1=//p"; }
# The outer corner of the window's frame (its ancestor just below the root), as "x,y".
frame_corner() {
  local root window="$zunt_win" parent
  root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
  for _ in 1 2 3 4 5 6; do
    parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4; exit}')
    [ "$((parent))" = "$((root))" ] && break
    window=$parent
  done
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} END {print x "," y}'
}
wait_corner() {
  local _ corner=""
  for _ in $(seq 1 30); do
    corner=$(frame_corner)
    [ "$corner" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the frame stands at $corner, not at $1 ($2)"
}
above() { [[ "$(xprop -id "$zunt_win" _NET_WM_STATE 2>/dev/null || true)" == *_NET_WM_STATE_ABOVE* ]]; }
wait_above() {
  local _
  for _ in $(seq 1 50); do
    if above; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
    sleep 0.1
  done
  fail "stay-on-top is not '$1' ($2)"
}
activate() {
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
}

for start in 1 2 3; do
  zunt_start "$work/shown"
  wait_corner "150,120" "start $start"
  zunt_quit
  [ "$(setting Left),$(setting Top)" = "150,120" ] ||
    fail "start $start saved Left=$(setting Left) Top=$(setting Top)"
done

# A second zunt started by Shift+Enter reads the same place; it stands off the first one's corner.
mkdir -p "$work/shown/sub"
zunt_start "$work/shown"
wait_corner "150,120" "the first window"
activate
xdotool key Home Down shift+Return
second=""
for _ in $(seq 1 100); do
  second=$(xdotool search --onlyvisible --name '^sub$' 2>/dev/null | head -n 1 || true)
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || fail "Shift+Enter showed no second window"
first_win=$zunt_win
zunt_win=$second
# Off by one step (24 px) right and down; twm counts its frame's border in, a pixel or two.
corner=""
for _ in $(seq 1 30); do
  corner=$(frame_corner)
  x=${corner%,*} y=${corner#*,}
  [ "$x" -ge 170 ] && [ "$x" -le 176 ] && [ "$y" -ge 140 ] && [ "$y" -le 146 ] && break
  sleep 0.1
done
[ "$x" -ge 170 ] && [ "$x" -le 176 ] && [ "$y" -ge 140 ] && [ "$y" -le 146 ] ||
  fail "the second window stands at $corner, not off the first one's corner"
kill "$(xdotool getwindowpid "$second")"
zunt_win=$first_win
wait_corner "150,120" "the first window, after the second"

if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  wait_above yes "at start"
  activate
  xdotool key alt+t
  wait_above no "after the first Alt+T"
  activate
  xdotool key alt+t
  wait_above yes "after the second Alt+T"
fi
activate
xdotool key Escape
state=""
for _ in $(seq 1 50); do
  state=$(xprop -id "$zunt_win" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
  [ "$state" = Iconic ] && break
  sleep 0.1
done
[ "$state" = Iconic ] || fail "Esc left the window '$state', not minimised"
kill "$zunt_pid"
zunt_pid=""
echo "PASS: place kept over three starts, stay-on-top off and on, Esc minimises ($wm)"
