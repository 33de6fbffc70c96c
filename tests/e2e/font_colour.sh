#!/usr/bin/env bash
# Picks the list's font colour in the font dialog with real keys (File, Settings, Font; Alt+C
# for the colour button; the colour typed in the colour dialog, which speaks Japanese), quits, and reads the colour that
# zunt.ini stores.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1"
mkdir -p "$work/shown"
zunt_start "$work/shown"

xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
xdotool key alt+f
sleep 0.2
xdotool key o
sleep 0.2
xdotool key f
zunt_wait_window "文字" 1
# The label's mnemonic presses the colour button.
xdotool key alt+c
zunt_wait_window "色を選択" 1
xdotool key alt+h
sleep 0.2
xdotool key ctrl+a
xdotool type "#123456"
xdotool key Return
zunt_wait_window "色を選択" 0
xdotool key Return
zunt_wait_window "文字" 0
zunt_quit

# 0x563412: red 0x12 in the lowest byte, then green, then blue.
line=$(grep -a '^FColor=' "$work/bin/zunt.ini" | tr -d '\r')
[ "$line" = "FColor=5649426" ] || { echo "FAIL: '$line' in zunt.ini"; exit 1; }
echo "PASS: $line"
