#!/usr/bin/env bash
# The file commands by real keys: F8 moves two selected files into a folder typed in the box,
# which zunt offers to create (OK); Del sends a file to the trash after the question; Shift+Del
# deletes one for good after the question. What the user gets is checked on the disk.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
shown="$work/w"
mkdir -p "$shown" "$work/home"
for name in a b c d; do printf 'content %s' "$name" >"$shown/$name.txt"; done
# The trash of this run's own home.
export HOME="$work/home"
export XDG_DATA_HOME="$work/home/.local/share"
trash="$XDG_DATA_HOME/Trash"



fail() {
  echo "FAIL: $1"
  ls -laR "$shown" "$work/home" || true
  exit 1
}

zunt_start "$shown"
zunt_focus
# Lines: <..> a.txt b.txt c.txt d.txt and the drives; <..> is current.
xdotool key Down shift+Down
xdotool key F8
zunt_wait_window "移動" 1
xdotool type "sub"
xdotool key Return
zunt_wait_window "確認" 1
xdotool key Return
zunt_wait_for '[ -f "$shown/sub/a.txt" ] && [ -f "$shown/sub/b.txt" ]' "a.txt and b.txt not in sub"
[ ! -e "$shown/a.txt" ] && [ ! -e "$shown/b.txt" ] || { echo "FAIL: moved files still there"; exit 1; }
[ "$(cat "$shown/sub/a.txt")" = "content a" ] || { echo "FAIL: a.txt changed on the way"; exit 1; }
zunt_wait_window "確認" 0

# The list was read again: <..> <sub> c.txt d.txt; c.txt goes to the trash.
zunt_focus
xdotool key Down Down
xdotool key Delete
zunt_wait_window "確認" 1
xdotool key Return
zunt_wait_for '[ -f "$trash/files/c.txt" ] && [ -f "$trash/info/c.txt.trashinfo" ]' "c.txt not in the trash"
grep -q "^Path=${shown}/c.txt\$" "$trash/info/c.txt.trashinfo" ||
  { echo "FAIL: trash record:"; cat "$trash/info/c.txt.trashinfo"; exit 1; }
[ ! -e "$shown/c.txt" ] || { echo "FAIL: c.txt still there"; exit 1; }
zunt_wait_window "確認" 0

# Its line went; d.txt stands in its place. Select it alone and delete it for good.
zunt_focus
xdotool key Up Down
xdotool key shift+Delete
zunt_wait_window "確認" 1
xdotool key Return
zunt_wait_for '[ ! -e "$shown/d.txt" ]' "d.txt not deleted"
[ ! -e "$trash/files/d.txt" ] || { echo "FAIL: d.txt went to the trash"; exit 1; }
[ "$(ls "$shown")" = "sub" ] || { echo "FAIL: left over: $(ls "$shown")"; exit 1; }
title=$(xdotool getwindowname "$zunt_win")
[ "$title" = "w" ] || { echo "FAIL: the window shows '$title'"; exit 1; }
zunt_quit
echo "PASS: F8 moved a.txt and b.txt into the new sub, Del trashed c.txt, Shift+Del deleted d.txt"
