#!/usr/bin/env bash
# How Enter opens a selection of files with different "Ext" entries, by real keys: the recorder
# program of the tests stands in for the user's programs and a fake xdg-open on PATH for the
# desktop's default application. The first selected file decides for all of them:
# - a program first starts it once per file, the file after it with a title entry included;
# - a title that no window shows, first, says "ｳｨﾝﾄﾞｳ:" with the title and "はありません" once and
#   opens nothing, not even the file after it whose entry names a program;
# - a title with a program after "|", and no such window, starts that program once per file;
# - no entry, or one beginning with "|", gives each file to xdg-open;
# - a program that is not found says "ﾌｧｲﾙ:" with its name and "はありません".
# Each box is read by its text.
# Usage: open_modes.sh ZUNT BOX_PROBE
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
zunt_box_probe "$2"
zunt_recorder
shown="$work/shown"
mkdir -p "$shown"
touch "$shown/a.rec" "$shown/b.gone" "$shown/c.fb" "$shown/d.none" "$shown/e.bar" \
  "$shown/f.missing"
printf '%s\r\n' 'Mask=*.*' 'Extrec=recorder.exe' 'Extgone=zunt absent window' \
  'Extfb=zunt absent window|recorder.exe' 'Extbar=|recorder.exe' \
  'Extmissing=zunt-nowhere.exe' >"$work/bin/zunt.ini"
# The list: <..>, a.rec, b.gone, c.fb, d.none, e.bar, f.missing, drives.
zunt_start "$shown"
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"

fail() {
  echo "FAIL: $1"
  exit 1
}
# Each file's path, one a line, sorted as zunt_expect_runs sorts the runs; $1 is put before each.
runs() {
  local prefix=$1 name
  shift
  for name in "$@"; do echo "$prefix$shown/$name"; done | LC_ALL=C sort
}
# The error box says $1 (its two lines); OK closes it, and no second box follows.
expect_error() {
  local text
  text=$(zunt_box_text "ｴﾗｰ") || true
  [ "$text" = "$1" ] || fail "$2: the box says
$text
and not
$1"
  xdotool key Return
  zunt_wait_window "ｴﾗｰ" 0
  sleep 0.5
  if xdotool search --onlyvisible --name '^ｴﾗｰ$' >/dev/null 2>&1; then
    fail "$2: a second box"
  fi
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || true
}

zunt_select_lines 1 2
xdotool key Return
zunt_expect_runs 2 "$(runs "" a.rec b.gone)" "a.rec (a program) before b.gone (a title)"

zunt_select_lines 2 3
xdotool key Return
expect_error $'ｳｨﾝﾄﾞｳ:zunt absent window\nはありません' "b.gone (a missing window) before c.fb"
zunt_expect_runs 0 "" "b.gone (a missing window) before c.fb"

zunt_select_lines 3 4
xdotool key Return
zunt_expect_runs 2 "$(runs "" c.fb d.none)" "c.fb (a missing window, then |) before d.none"

zunt_select_lines 4 5
xdotool key Return
zunt_expect_runs 2 "$(runs "xdg-open|" d.none e.bar)" "d.none (no entry) before e.bar (|)"

zunt_select_lines 5 6
xdotool key Return
zunt_expect_runs 2 "$(runs "xdg-open|" e.bar f.missing)" "e.bar (|) before f.missing"

zunt_select_lines 6 6
xdotool key Return
expect_error $'ﾌｧｲﾙ:zunt-nowhere.exe\nはありません' "f.missing (a program not found)"
zunt_expect_runs 0 "" "f.missing (a program not found)"

zunt_quit
echo "PASS: the first selected file's entry decided for the whole selection: program, missing" \
  "window (its message), fallback after |, xdg-open, missing program (its message)"
