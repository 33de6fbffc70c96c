#!/usr/bin/env bash
# The file commands reach exactly the entries the user chose, by real keys:
# - names that differ only in letter case (a.txt, A.TXT) and names that show alike ("Café" and a
#   real "Caf?"): Shift+Del and Del each reach their own line's entry, the other keeps its bytes;
# - Home, Shift+End, F8: the parent line stays where it is;
# - type-to-find, Shift+Down, F7: exactly the two lines seen selected are copied;
# - F7 from a mounted volume to a "/" destination copies to that host folder (as root only);
# - Ctrl+O with a "/" path, then Backspace and Shift+Enter on a sub-folder.
# The settings sort by size, so that each line's place (and the caption) is known.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
vol=""
cleanup() {
  if [ -n "$vol" ]; then umount "$vol" 2>/dev/null || true; rmdir "$vol" 2>/dev/null || true; fi
  zunt_cleanup
}
trap cleanup EXIT
export HOME="$work/home"
export XDG_DATA_HOME="$work/home/.local/share"
trash="$XDG_DATA_HOME/Trash"
mkdir -p "$HOME"
printf 'Sort=3\r\nMask=*.*\r\n' >"$work/bin/zunt.ini"
w="$work/w"

fail() {
  echo "FAIL: $1"
  ls -laR "$w" "$trash" 2>/dev/null | head -60 || true
  exit 1
}
sum() { sha256sum <"$1" | cut -d' ' -f1; }
# Shows a folder through Ctrl+O, typed as its host path.
show() {
  zunt_focus
  xdotool key ctrl+o
  zunt_wait_window "ﾌｫﾙﾀﾞ入力" 1
  xdotool key ctrl+a
  xdotool type --delay 5 "$1"
  xdotool key Return
  zunt_wait_window "ﾌｫﾙﾀﾞ入力" 0
  local name
  name=$(basename "$1")
  zunt_wait_for '[ "$(zunt_title)" = "$name" ]' "Ctrl+O did not show $1 (title '$(zunt_title)')"
}
# Answers the next question with OK.
confirm() {
  zunt_wait_window "確認" 1
  xdotool key Return
  zunt_wait_window "確認" 0
}
# No question comes up within a second.
no_question() {
  sleep 1
  if xdotool search --onlyvisible --name "^確認\$" >/dev/null 2>&1; then
    xdotool key Escape
    fail "$1"
  fi
}

mkdir -p "$w/twins" "$w/alike" "$w/all/inner" "$w/find/docs" "$w/dest3" "$w/dest4" \
  "$w/a/b/c/sub"
printf 'upper' >"$w/twins/A.TXT"    # 5 bytes: first by size
printf 'lower!' >"$w/twins/a.txt"   # 6 bytes
printf 'accent' >"$w/alike/Café"    # 6 bytes: first by size, shown as "Caf?"
printf 'literal!' >"$w/alike/Caf?"  # 8 bytes, shown as "Caf?" too
printf 'x' >"$w/all/x1"
printf 'xy' >"$w/all/x2"
printf '1' >"$w/find/apple"
printf '22' >"$w/find/readme.txt"
printf '333' >"$w/find/report.txt"
printf '4444' >"$w/find/zeta"
upper=$(sum "$w/twins/A.TXT")
literal=$(sum "$w/alike/Caf?")

zunt_start "$w"

echo "twins"
# Twins: Shift+Del on a.txt deletes it alone, and its line goes with it.
show "$w/twins"
zunt_focus
xdotool key Home Down Down
zunt_wait_for '[ "$(zunt_title)" = 6 ]' "a.txt is not the third line (caption '$(zunt_title)')"
xdotool key shift+Delete
confirm
zunt_wait_for '[ ! -e "$w/twins/a.txt" ]' "a.txt not deleted"
[ "$(sum "$w/twins/A.TXT")" = "$upper" ] || fail "A.TXT changed"
# The line under the focus is now a drive line: a second Shift+Del has nothing to delete.
xdotool key shift+Delete
no_question "a second Shift+Del asked about an entry"
[ "$(sum "$w/twins/A.TXT")" = "$upper" ] || fail "A.TXT deleted by a second Shift+Del"

echo "look-alikes"
# Look-alikes: Del on Café's line trashes Café; Shift+Del on the other line deletes "Caf?".
show "$w/alike"
zunt_focus
xdotool key Home Down
zunt_wait_for '[ "$(zunt_title)" = 6 ]' "Café is not the second line (caption '$(zunt_title)')"
xdotool key Delete
confirm
zunt_wait_for '[ -f "$trash/files/Café" ]' "Café not in the trash"
[ "$(cat "$trash/files/Café")" = accent ] || fail "the trash holds other bytes for Café"
[ "$(sum "$w/alike/Caf?")" = "$literal" ] || fail "the real Caf? changed"
[ ! -e "$trash/files/Caf?" ] || fail "the real Caf? went to the trash"
# The focus stands on the line that took the trashed one's place, shown by its size.
zunt_wait_for '[ "$(zunt_title)" = 8 ]' "the focus is not on the real Caf? (caption '$(zunt_title)')"
xdotool key Home Down shift+Delete
confirm
zunt_wait_for '[ ! -e "$w/alike/Caf?" ]' "the real Caf? not deleted"
[ "$(cat "$trash/files/Café")" = accent ] || fail "Café in the trash changed"

echo "select-all"
# Select-all and F8: the files move, the parent and the folder on show stay.
show "$w/all"
zunt_focus
xdotool key Home shift+End F8
zunt_wait_window "移動" 1
xdotool type --delay 5 "$w/dest3"
xdotool key Return
zunt_wait_for '[ -f "$w/dest3/x1" ] && [ -f "$w/dest3/x2" ] && [ -d "$w/dest3/inner" ]' \
  "the files and the folder did not move"
[ -d "$w/all" ] && [ -d "$w/a" ] && [ -d "$w/twins" ] || fail "the parent folder moved"
[ "$(ls "$w/dest3" | sort | tr '\n' ' ')" = "inner x1 x2 " ] || fail "dest3 holds: $(ls "$w/dest3")"

echo "type-to-find"
# Type-to-find, then Shift+Down: the two lines seen selected are copied, nothing else.
show "$w/find"
zunt_focus
xdotool key Home
xdotool type r
sleep 0.3  # typing leaves the caption; the move below shows the line reached
xdotool key shift+Down
zunt_wait_for '[ "$(zunt_title)" = 3 ]' "Shift+Down did not reach report.txt (caption '$(zunt_title)')"
xdotool key F7
zunt_wait_window "ｺﾋﾟｰ" 1
xdotool type --delay 5 "$w/dest4"
xdotool key Return
zunt_wait_for '[ -f "$w/dest4/readme.txt" ] && [ -f "$w/dest4/report.txt" ]' "the two files not copied"
sleep 0.5
[ "$(ls "$w/dest4" | sort | tr '\n' ' ')" = "readme.txt report.txt " ] ||
  fail "dest4 holds: $(ls "$w/dest4")"

echo "mounted volume"
# A mounted volume: F7 to "/..." copies to that host folder, not into the volume.
if [ "$(id -u)" = 0 ] && command -v mount >/dev/null; then
  vol=$(mktemp -d /mnt/zunt-e2e-XXXXXX)
  if mount -t tmpfs -o size=4m zunt-e2e "$vol" 2>/dev/null; then
    printf 'on the stick' >"$vol/stick.txt"
    mkdir -p "$w/dest5" "$vol/$w/dest5"
    zunt_quit
    zunt_start "$vol"  # drives are read at start
    zunt_focus
    # The volume holds the same path as the destination: <tmp> comes first, then stick.txt.
    xdotool key Home Down
    zunt_wait_for '[ "$(zunt_title)" = 12 ]' "stick.txt is not the second line (caption '$(zunt_title)')"
    xdotool key F7
    zunt_wait_window "ｺﾋﾟｰ" 1
    xdotool type --delay 5 "$w/dest5"
    xdotool key Return
    zunt_wait_for '[ -f "$w/dest5/stick.txt" ]' "F7 from the volume did not reach $w/dest5"
    [ -z "$(ls "$vol/$w/dest5")" ] || fail "the copy went into the volume"
    zunt_quit
    umount "$vol"
    zunt_start "$w"
  else
    echo "SKIP: cannot mount a tmpfs under /mnt"
  fi
  rmdir "$vol" 2>/dev/null || true
  vol=""
else
  echo "SKIP: the mounted volume needs root"
fi

echo "typed path"
# Ctrl+O with a "/" path: the folder is held as a system path, so Alt+P, Backspace and a
# second instance all work on it.
show "$w/a/b/c"
zunt_focus
xdotool key alt+p
zunt_wait_for '[[ "$(zunt_title)" == C:*\\a\\b\\c\\ ]]' "Alt+P shows '$(zunt_title)'"
xdotool key alt+p
zunt_wait_for '[ "$(zunt_title)" = c ]' "Alt+P did not go back to the name"
xdotool key BackSpace
zunt_wait_for '[ "$(zunt_title)" = b ]' "Backspace did not show b (title '$(zunt_title)')"
xdotool key Home Down
xdotool key shift+Return
second=""
for _ in $(seq 1 100); do
  second=$(xdotool search --onlyvisible --name '^c$' 2>/dev/null | head -n 1 || true)
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || fail "Shift+Enter on <c> showed no second window on c"
xdotool windowactivate --sync "$second" 2>/dev/null || xdotool windowfocus --sync "$second"
xdotool key ctrl+q
zunt_wait_window c 0
[ "$(zunt_title)" = b ] || fail "the first window left b (title '$(zunt_title)')"
zunt_quit
echo "PASS: each line reached its own entry; the parent stayed; two lines copied; typed paths held"
