#!/usr/bin/env bash
# Picks the list's font colour in the font dialog with real keys (File, Settings, Font; Alt+C
# for the colour button; the colour typed in the colour dialog), quits, and reads the colour that
# zunt.ini stores.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1"
mkdir -p "$work/shown"
zunt_start "$work/shown"

# Waits until a window of that title is shown (1) or gone (0).
wait_window() {
  local _
  for _ in $(seq 1 50); do
    if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
      # A new window takes the focus just after it maps.
      [ "$2" = 1 ] && sleep 0.3 && return 0
    else
      [ "$2" = 0 ] && return 0
    fi
    sleep 0.1
  done
  echo "FAIL: window '$1' $([ "$2" = 1 ] && echo 'never shown' || echo 'still shown')"
  exit 1
}

xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
xdotool key alt+f
sleep 0.2
xdotool key o
sleep 0.2
xdotool key f
wait_window "文字" 1
# The label's mnemonic presses the colour button.
xdotool key alt+c
wait_window "Select Color" 1
xdotool key alt+h
sleep 0.2
xdotool key ctrl+a
xdotool type "#123456"
xdotool key Return
wait_window "Select Color" 0
xdotool key Return
wait_window "文字" 0
zunt_quit

# 0x563412: red 0x12 in the lowest byte, then green, then blue.
line=$(grep -a '^FColor=' "$work/bin/zunt.ini" | tr -d '\r')
[ "$line" = "FColor=5649426" ] || { echo "FAIL: '$line' in zunt.ini"; exit 1; }
echo "PASS: $line"
