#!/usr/bin/env bash
# Opening by keys on the real program, with a recorder program of the tests standing in for
# the user's programs: Enter on files whose "Ext" entry names the recorder starts it once per
# file with the whole path (blanks, "#", "%", a leading "-", Japanese, a character code page
# 932 lacks); Ctrl+R runs the popup
# item of the recorder on the selection; a shortcut made by the link component starts its
# target with its arguments, one to a missing Windows path says so, one to a folder shows it.
# Nothing started is left a child of zunt.
# Usage: open_with_programs.sh ZUNT MAKE_LINK
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
make_link="$2"
shown="$work/shown"
export ZUNT_RECORDS="$work/records"
mkdir -p "$shown/sub" "$ZUNT_RECORDS"
cp "$e2e_root/tests/e2e/recorder.sh" "$work/bin/recorder"
chmod +x "$work/bin/recorder"
export PATH="$work/bin:$PATH"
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

# Selects lines first to last (from 0) with the arrow keys.
select_lines() {
  local _
  xdotool key Home
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  for _ in $(seq "$(($1 + 1))" "$2"); do xdotool key shift+Down; done
}

# Waits for this many runs of the recorder, then checks what they received (each run's
# arguments joined by "|", the runs sorted, since they run side by side) and clears them.
expect_runs() {
  local count=$1 expected=$2 what=$3 got="" _ f
  for _ in $(seq 1 100); do
    [ "$(find "$ZUNT_RECORDS" -name 'run.*' ! -name '*.part' | wc -l)" -ge "$count" ] && break
    sleep 0.1
  done
  got=$(for f in "$ZUNT_RECORDS"/run.*; do
    if [ -e "$f" ] && [[ "$f" != *.part ]]; then paste -sd'|' "$f"; fi
  done | LC_ALL=C sort)
  [ "$got" = "$expected" ] || fail "$what: the recorder got
$got
and not
$expected"
  rm -f "$ZUNT_RECORDS"/run.*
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

select_lines 2 4
xdotool key Return
expect_runs 3 "$(printf '%s\n' "$shown/#1 b.rec" "$shown/-x %.rec" "$shown/Café.rec" | LC_ALL=C sort)" \
  "Enter on three files"

select_lines 8 8
xdotool key Return
expect_runs 1 "$shown/日本 語.rec" "Enter on a Japanese name"

select_lines 2 3
xdotool key ctrl+r
expect_runs 2 "$(printf '%s\n' "$shown/#1 b.rec" "$shown/-x %.rec" | LC_ALL=C sort)" \
  "Ctrl+R on two files"

select_lines 7 7
xdotool key Return
expect_runs 1 "one|two words" "Enter on a shortcut to the recorder"

select_lines 6 6
xdotool key Return
zunt_wait_window "ｴﾗｰ" 1
xdotool key Return
zunt_wait_window "ｴﾗｰ" 0
[ -z "$(find "$ZUNT_RECORDS" -name 'run.*')" ] || fail "the missing target started something"

# The programs started live on their own: none is zunt's child, none a zombie of it.
children=$(ps -o pid=,stat=,args= --ppid "$zunt_pid" || true)
[ -z "$children" ] || fail "zunt has children: $children"

select_lines 5 5
xdotool key Return
wait_caption "sub" "Enter on a shortcut to a folder"
zunt_quit
echo "PASS: one start per file with whole paths, the popup's Ctrl+R, shortcuts to the" \
  "recorder, a missing target and a folder"
