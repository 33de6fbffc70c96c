#!/usr/bin/env bash
# Opening by keys on the real program, with a recorder program of the tests standing in for
# the user's programs: Enter on files whose "Ext" entry names the recorder starts it once per
# file with the whole path (blanks, "#", "%", a leading "-", Japanese, a character code page
# 932 lacks); Ctrl+R runs the popup
# item of the recorder on the selection; a shortcut made by the link component starts its
# target with its arguments, one to a missing Windows path says "ﾌｧｲﾙ:" with that path and
# "はありません" (read by the box probe), one to a folder shows it. Nothing started is left a child
# of zunt.
# Usage: open_with_programs.sh ZUNT MAKE_LINK BOX_PROBE
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
make_link="$2"
zunt_box_probe "$3"
zunt_recorder
shown="$work/shown"
mkdir -p "$shown/sub"
touch "$shown/#1 b.rec" "$shown/-x %.rec" "$shown/Café.rec" "$shown/日本 語.rec"
"$make_link" "$shown/folder.lnk" "$shown/sub"
"$make_link" "$shown/gone.lnk" 'C:\Users\nobody\gone.txt'
"$make_link" "$shown/tool.lnk" "$work/bin/recorder" 'one "two words"'
# Found on PATH without ".exe", as a Linux program is written here.
printf 'Mask=*.*\r\nExtrec=recorder.exe\r\nPop&Record=R,recorder.exe\r\n' >"$work/bin/zunt.ini"
# The list: <..>, <sub>, #1 b.rec, -x %.rec, Caf?.rec, folder.lnk, gone.lnk, tool.lnk, 日本 語.rec,
# drives.
zunt_start "$shown"
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"

fail() {
  echo "FAIL: $1"
  exit 1
}

wait_caption() {
  local _ title=""
  for _ in $(seq 1 50); do
    title=$(xdotool getwindowname "$zunt_win")
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the caption is '$title', not '$1'"
}

zunt_select_lines 2 4
xdotool key Return
zunt_expect_runs 3 "$(printf '%s\n' "$shown/#1 b.rec" "$shown/-x %.rec" "$shown/Café.rec" | LC_ALL=C sort)" \
  "Enter on three files"

zunt_select_lines 8 8
xdotool key Return
zunt_expect_runs 1 "$shown/日本 語.rec" "Enter on a Japanese name"

zunt_select_lines 2 3
xdotool key ctrl+r
zunt_expect_runs 2 "$(printf '%s\n' "$shown/#1 b.rec" "$shown/-x %.rec" | LC_ALL=C sort)" \
  "Ctrl+R on two files"

zunt_select_lines 7 7
xdotool key Return
zunt_expect_runs 1 "one|two words" "Enter on a shortcut to the recorder"

zunt_select_lines 6 6
xdotool key Return
text=$(zunt_box_text "ｴﾗｰ") || true
[ "$text" = $'ﾌｧｲﾙ:C:\\Users\\nobody\\gone.txt\nはありません' ] ||
  fail "the missing target: the box says
$text"
xdotool key Return
zunt_wait_window "ｴﾗｰ" 0
[ -z "$(find "$ZUNT_RECORDS" -name 'run.*')" ] || fail "the missing target started something"

# The programs started live on their own: none is zunt's child, none a zombie of it.
children=$(ps -o pid=,stat=,args= --ppid "$zunt_pid" || true)
[ -z "$children" ] || fail "zunt has children: $children"

zunt_select_lines 5 5
xdotool key Return
wait_caption "sub" "Enter on a shortcut to a folder"
zunt_quit
echo "PASS: one start per file with whole paths, the popup's Ctrl+R, shortcuts to the" \
  "recorder, a missing target and a folder"
