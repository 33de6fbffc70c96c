#!/usr/bin/env bash
# The list's keys and mouse with real events on the real program: typing a folder's first
# letters and Enter go into it, Backspace to the parent, Alt+B back; type-to-find among names
# that share first letters compares one character and the one before it per step, searches
# downward only, starts afresh after a miss or a Shift; Alt+Right moves the window
# 4 pixels and Alt+Shift+Right widens it 4 pixels; a right click on an unselected line selects
# it alone and opens the popup menu, whose first item asks for a program; a double click opens
# the line under the pointer; Esc minimises.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
root="$work/root"
mkdir -p "$root/docs/inner" "$root/many" "$root/find"
for name in my_file.txt readme.txt rest.txt sept.txt zeta.txt; do mkdir "$root/find/$name"; done
touch "$root/readme.txt" "$root/report.doc"
for i in $(seq -w 1 40); do mkdir "$root/many/f$i"; done
zunt_start "$root"

fail() {
  echo "FAIL: $1"
  exit 1
}

# Waits until the caption matches the pattern.
wait_caption() {
  local _ title=""
  for _ in $(seq 1 50); do
    title=$(xdotool getwindowname "$zunt_win")
    [[ "$title" =~ $1 ]] && return 0
    sleep 0.1
  done
  fail "${2}: the caption is '$title', not /$1/"
}

# Prints "x y width height" of the window.
geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$zunt_win")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Waits until the geometry is the expected one.
wait_geometry() {
  local _ now=""
  for _ in $(seq 1 50); do
    now=$(geometry)
    [ "$now" = "$1" ] && return 0
    sleep 0.1
  done
  fail "${2}: the window stands at '$now', not '$1'"
}

# Prints the visible windows of zunt that the window manager does not frame: popup menus.
popup_menus() {
  local win
  for win in $(xdotool search --onlyvisible --pid "$zunt_pid" 2>/dev/null); do
    [ "$win" = "$zunt_win" ] && continue
    xwininfo -id "$win" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$win"
  done
  return 0
}

xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
wait_caption '^root$' "start"
xdotool type --delay 80 do
xdotool key Return
wait_caption '^docs$' "typing do and Enter"
xdotool key BackSpace
wait_caption '^root$' "Backspace"
xdotool key alt+b
wait_caption '^docs$' "Alt+B after root, docs, root"

read -r x y w h <<<"$(geometry)"
xdotool key alt+Right
wait_geometry "$((x + 4)) $y $w $h" "Alt+Right"
xdotool key alt+shift+Right
wait_geometry "$((x + 4)) $y $((w + 4)) $h" "Alt+Shift+Right"

xdotool key BackSpace
wait_caption '^root$' "Backspace back to root"
xdotool type --delay 80 ma
xdotool key Return
wait_caption '^many$' "typing ma and Enter"
# <..> is selected; a right press lower down, on one of the f lines, selects that line alone.
read -r x y w h <<<"$(geometry)"
xdotool mousemove "$((x + w / 2))" "$((y + h * 2 / 3))" click 3
for _ in $(seq 1 50); do
  [ -n "$(popup_menus)" ] && break
  sleep 0.1
done
[ -n "$(popup_menus)" ] || fail "no popup menu after a right click on the list"
# Its first item asks for a program to run on the selection.
xdotool key Down Return
box=""
for _ in $(seq 1 50); do
  box=$(xdotool search --onlyvisible --name '^ｱﾌﾟﾘｹｰｼｮﾝ$' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the popup's first item showed no box titled ｱﾌﾟﾘｹｰｼｮﾝ"
sleep 0.3
xdotool key Escape
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^ｱﾌﾟﾘｹｰｼｮﾝ$' >/dev/null 2>&1 || break
  sleep 0.1
done
# Enter opens the selection: the clicked folder, not the parent line selected before.
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || true
xdotool key Return
wait_caption '^f[0-9][0-9]$' "Enter after the right click"
clicked=$(xdotool getwindowname "$zunt_win")
# A double click on the same spot opens the same line.
xdotool key BackSpace
wait_caption '^many$' "Backspace from $clicked"
xdotool click --repeat 2 --delay 80 1
wait_caption "^${clicked}\$" "a double click where the right click was"

# The lines of find: <..>, <my_file.txt>, <readme.txt>, <rest.txt>, <sept.txt>, <zeta.txt>,
# drives. Each case types from the top and opens what it selected. r, e, p: e is readme's
# second letter after r, p is sept's third after e; a blank matches "_"; z, r: nothing below
# zeta has r second, so zeta stays; r, e, z, s: z misses, s starts afresh from readme down;
# m, e, s: readme's e follows r, not m, so e misses and s starts afresh from my_file down;
# Shift is a key of its own and starts afresh, so P finds no name beginning with it.
xdotool key BackSpace
wait_caption '^many$' "Backspace from $clicked"
xdotool key BackSpace
wait_caption '^root$' "Backspace from many"
xdotool type --delay 80 fi
xdotool key Return
wait_caption '^find$' "typing fi and Enter"
while IFS='|' read -r keys expected; do
  xdotool key Home
  xdotool type --delay 80 "$keys"
  xdotool key Return
  wait_caption "^${expected//./[.]}\$" "typing '$keys' in find"
  xdotool key BackSpace
  wait_caption '^find$' "Backspace from $expected"
done <<'CASES'
re|readme.txt
res|rest.txt
rep|sept.txt
my |my_file.txt
zr|zeta.txt
rezs|sept.txt
mes|sept.txt
reP|readme.txt
CASES

xdotool key Escape
hidden=""
for _ in $(seq 1 50); do
  state=$(xprop -id "$zunt_win" WM_STATE _NET_WM_STATE 2>/dev/null || true)
  if grep -q 'Iconic' <<<"$state" && grep -q '_NET_WM_STATE_HIDDEN' <<<"$state"; then
    hidden=1
    break
  fi
  sleep 0.1
done
[ -n "$hidden" ] || fail "Esc did not minimise the window: $state"

zunt_quit
echo "PASS: docs, root, docs by keys; type-to-find step by step; moved and widened by 4 pixels; right click and double click opened $clicked; Esc minimised"
