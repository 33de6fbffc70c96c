#!/usr/bin/env bash
# The extension and popup lists edited by keys, with the recorder program of the tests as the
# user's program and a fake xdg-open on PATH:
# - Cancel after a deleted and an added row changes nothing: the files open as before and
#   zunt.ini is, byte for byte, what zunt wrote on its start before;
# - Edit (Enter on a row) gives the txt row the recorder, Delete asks by the row's name (Esc
#   keeps the row, OK deletes it), New adds a rec row; OK, and both files start the recorder;
# - in the popup editor an unchanged Edit keeps its row, New makes an item with the shortcut R
#   picked in the shortcut box; OK, and Ctrl+R gives a file without an entry to the recorder.
# zunt.ini after Ctrl+Q holds the rows as edited.
# Usage: ext_popup_editors.sh ZUNT BOX_PROBE
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
zunt_box_probe "$2"
zunt_recorder
shown="$work/shown"
ini="$work/bin/zunt.ini"
mkdir -p "$shown"
touch "$shown/a.rec" "$shown/b.txt" "$shown/c.none"
printf '%s\r\n' 'Mask=*.*' 'Exttxt=zunt-old.exe' 'Extzzz=recorder.exe' 'Pop&Old=K,zunt-old.exe' \
  >"$ini"
ext_editor="拡張子ごとのｱﾌﾟﾘｹｰｼｮﾝ"
pop_editor="右ｸﾘｯｸﾎﾟｯﾌﾟｱｯﾌﾟﾒﾆｭｰ"

fail() {
  echo "FAIL: $1"
  exit 1
}
activate_main() {
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
}
# The box titled $1 says $2; $3 is the key that answers it.
answer_box() {
  local text
  text=$(zunt_box_text "$1") || true
  [ "$text" = "$2" ] || fail "the box $1 says
$text
and not
$2"
  xdotool key "$3"
  zunt_wait_dialog_gone "$1"
}
# Adds a row through New: the name, Tab, the command, Enter.
new_row() {
  xdotool key alt+n
  zunt_wait_dialog "新規" >/dev/null
  xdotool type "$1"
  xdotool key Tab
  xdotool type "$2"
  xdotool key Return
  zunt_wait_dialog_gone "新規"
}
# Opens line $1 (from 0; the lines: <..>, a.rec, b.txt, c.none, drives) with the keys $2.
open_line() {
  activate_main
  zunt_select_lines "$1" "$1"
  xdotool key "$2"
}

# The file as zunt writes it, from a start without changes.
zunt_start "$shown"
zunt_quit
cp "$ini" "$work/ini.before"

zunt_start "$shown"
activate_main
xdotool key ctrl+shift+e
zunt_wait_dialog "$ext_editor" >/dev/null
xdotool key Down Delete
answer_box "確認" $'txt\nを削除してよろしいですか?' Return
new_row rec recorder.exe
zunt_wait_dialog "$ext_editor" >/dev/null
xdotool key alt+c
zunt_wait_dialog_gone "$ext_editor"
open_line 1 Return
zunt_expect_runs 1 "xdg-open|$shown/a.rec" "Enter on a.rec after Cancel"
open_line 2 Return
answer_box "ｴﾗｰ" $'ﾌｧｲﾙ:zunt-old.exe\nはありません' Return
zunt_quit
cmp -s "$ini" "$work/ini.before" ||
  fail "Cancel changed zunt.ini: $(diff <(cat -A "$work/ini.before") <(cat -A "$ini"))"

zunt_start "$shown"
activate_main
xdotool key ctrl+shift+e
zunt_wait_dialog "$ext_editor" >/dev/null
xdotool key Down Return
zunt_wait_dialog "編集" >/dev/null
xdotool key Tab ctrl+a
xdotool type recorder.exe
xdotool key Return
zunt_wait_dialog_gone "編集"
zunt_wait_dialog "$ext_editor" >/dev/null
# The edited row stays selected: the next one is zzz.
xdotool key Down Delete
answer_box "確認" $'zzz\nを削除してよろしいですか?' Escape
zunt_wait_dialog "$ext_editor" >/dev/null
xdotool key Delete
answer_box "確認" $'zzz\nを削除してよろしいですか?' Return
zunt_wait_dialog "$ext_editor" >/dev/null
new_row rec recorder.exe
zunt_wait_dialog "$ext_editor" >/dev/null
xdotool key alt+o
zunt_wait_dialog_gone "$ext_editor"
open_line 1 Return
zunt_expect_runs 1 "$shown/a.rec" "Enter on a.rec after New"
open_line 2 Return
zunt_expect_runs 1 "$shown/b.txt" "Enter on b.txt after Edit"

xdotool key ctrl+shift+r
zunt_wait_dialog "$pop_editor" >/dev/null
xdotool key Down Return
zunt_wait_dialog "編集" >/dev/null
xdotool key alt+o
zunt_wait_dialog_gone "編集"
zunt_wait_dialog "$pop_editor" >/dev/null
xdotool key alt+n
zunt_wait_dialog "新規" >/dev/null
xdotool type '&Record'
xdotool key Tab
xdotool type recorder.exe
# Back past the name field to the shortcut box, the last in the tab order.
xdotool key shift+Tab shift+Tab R alt+o
zunt_wait_dialog_gone "新規"
zunt_wait_dialog "$pop_editor" >/dev/null
xdotool key alt+o
zunt_wait_dialog_gone "$pop_editor"
open_line 3 Return
zunt_expect_runs 1 "xdg-open|$shown/c.none" "Enter on c.none"
open_line 3 ctrl+r
zunt_expect_runs 1 "$shown/c.none" "Ctrl+R on c.none"
zunt_quit

expected=$(printf '%s\r\n' 'Exttxt=recorder.exe' 'Extrec=recorder.exe' 'Pop&Old=K,zunt-old.exe' \
  'Pop&Record=R,recorder.exe')
actual=$(grep -E '^(Ext|Pop)' "$ini" || true)
[ "$actual" = "${expected%$'\n'}" ] || fail "the Ext and Pop lines in zunt.ini:
$(printf '%s\n' "$actual" | cat -A)"
echo "PASS: Cancel left zunt.ini byte for byte; Edit, Delete (Esc kept, OK deleted), New in the" \
  "extension list; an unchanged Edit and a new item with Ctrl+R in the popup list"
