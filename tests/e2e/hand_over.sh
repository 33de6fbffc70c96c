#!/usr/bin/env bash
# Handing files to a running window by keys on the real program: "Ext" names part of the drop
# receiver's title, and Enter on four selected files (a blank, "#", Japanese, a character code
# page 932 lacks) delivers their paths byte for byte in one drop; the program named after "|"
# (the recorder of the tests) is not started, since the window runs. While the receiver is
# stopped and never answers, drops to it wait in the background and zunt goes on answering keys.
# Usage: hand_over.sh ZUNT DROP_RECEIVER [WM]
set -euo pipefail
wm="${3:-openbox}"
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v "$wm" >/dev/null || { echo "SKIP: $wm is not installed"; exit 0; }
zunt_setup "$1" "$wm"
shown="$work/shown"
mkdir -p "$shown/sub"
touch "$shown/d1.drop" "$shown/d2 #.drop" "$shown/d3 日本.drop" "$shown/d4 Café.drop"
printf 'Mask=*.*\r\nExtdrop=drop target|recorder.exe\r\n' >"$work/bin/zunt.ini"
zunt_recorder

fail() {
  echo "FAIL: $1"
  exit 1
}

receiver_pid=""
stop_receiver() {
  [ -n "$receiver_pid" ] && { kill -CONT "$receiver_pid"; kill "$receiver_pid"; } 2>/dev/null
  zunt_cleanup
}
trap stop_receiver EXIT
"$2" --title "zunt drop target" --out "$work/drops" --id-file "$work/receiver-id" &
receiver_pid=$!
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^zunt drop target$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name '^zunt drop target$' >/dev/null 2>&1 ||
  fail "the drop receiver did not show"

# The list: <..>, <sub>, d1.drop, d2 #.drop, d3 日本.drop, d4 Caf?.drop, drives.
zunt_start "$shown"
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"

select_lines() {
  local _
  xdotool key Home
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  for _ in $(seq "$(($1 + 1))" "$2"); do xdotool key shift+Down; done
}

select_lines 2 5
xdotool key Return
expected=$(printf '%s\n' DROP "$shown/d1.drop" "$shown/d2 #.drop" "$shown/d3 日本.drop" \
  "$shown/d4 Café.drop")
for _ in $(seq 1 100); do
  [ "$(grep -c '^DROP$' "$work/drops" 2>/dev/null)" = 1 ] && [ "$(wc -l <"$work/drops")" -ge 5 ] &&
    break
  sleep 0.1
done
[ "$(cat "$work/drops" 2>/dev/null)" = "$expected" ] ||
  fail "the receiver took
$(cat "$work/drops" 2>/dev/null)
and not
$expected"
zunt_expect_runs 0 "" "the fallback while the receiver runs"

# Five drops to a receiver that answers nothing would hold a waiting sender for seconds each.
kill -STOP "$receiver_pid"
for _ in 1 2 3 4 5; do xdotool key Return; done
select_lines 1 1
xdotool key Return
title=""
for _ in $(seq 1 50); do
  title=$(xdotool getwindowname "$zunt_win")
  [ "$title" = "sub" ] && break
  sleep 0.1
done
[ "$title" = "sub" ] || fail "zunt did not answer Enter while the receiver was stopped: '$title'"
kill -CONT "$receiver_pid"
zunt_quit
echo "PASS: four paths in one drop, byte for byte; zunt answered while the receiver was stopped ($wm)"
