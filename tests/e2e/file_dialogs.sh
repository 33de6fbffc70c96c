#!/usr/bin/env bash
# The file service's windows by real keys:
# - F7 copies a file onto an existing name: the replace question is left open past the time the
#   progress window is due, then Enter (replace) still reaches it; the file is replaced and zunt
#   goes on taking keys;
# - Shift+Del of a large tree: once the delete has run 2 s its progress window comes up, and Esc
#   stops it; part of the tree is left and zunt goes on taking keys.
# The settings sort by size, so that the caption tells which line is current.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
export HOME="$work/home"
export XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
printf 'Sort=3\r\nMask=*.*\r\n' >"$work/bin/zunt.ini"
# The tree lives on a tmpfs where there is one: quick to make and to clear away whatever else
# the machine's disk is doing.
w="$work/w"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  w="$(mktemp -d /dev/shm/zunt-e2e-XXXXXX)"
  trap 'rm -rf "$w"; zunt_cleanup' EXIT
fi

fail() {
  echo "FAIL: $1"
  ls -la "$w" "$w/dest" 2>/dev/null || true
  exit 1
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
entries_in() { find "$1" -mindepth 1 | wc -l; }
# The window of that title stands for zunt's main window (transient for it) and over it.
over_zunt() {
  local id owner X Y WIDTH HEIGHT mx my mw mh
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1) || fail "'$1' went away"
  owner=$(xprop -id "$id" WM_TRANSIENT_FOR | awk '{print $NF}')
  [[ "$owner" =~ ^0x[0-9a-f]+$ ]] && [ "$((owner))" = "$zunt_win" ] ||
    fail "'$1' is not transient for zunt ($owner)"
  eval "$(xdotool getwindowgeometry --shell "$zunt_win")"
  mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$id")"
  local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
  [ "$cx" -ge "$mx" ] && [ "$cx" -le $((mx + mw)) ] && [ "$cy" -ge "$my" ] &&
    [ "$cy" -le $((my + mh)) ] || fail "'$1' is not over the main window"
}

# Lines: <..> <big> a.txt (5 bytes) b.txt (9 bytes), then the drives.
mkdir -p "$w/src" "$w/dest"
printf 'fresh' >"$w/src/a.txt"
printf 'something' >"$w/src/b.txt"
printf 'old content' >"$w/dest/a.txt"
# A tree large enough that deleting it runs well past 2 s: some 400,000 folders, each looked at,
# opened, read and removed by the delete, while making one is a single call. (150,000 were
# deleted in 2.4 s on a quick machine, before the check could look at the progress window.)
python3 - "$w/src/big" <<'EOF'
import os, sys
root = sys.argv[1]
for i in range(1000):
    folder = os.path.join(root, "d%03d" % i)
    os.makedirs(folder)
    with open(os.path.join(folder, "notes.txt"), "w") as f:
        f.write("notes %d" % i)
    for j in range(400):
        os.mkdir(os.path.join(folder, "e%03d" % j))
EOF
total=$(entries_in "$w/src/big")

zunt_start "$w/src"
zunt_focus
xdotool key Home Down Down
zunt_wait_for '[ "$(zunt_title)" = 5 ]' "a.txt is not the third line (caption '$(zunt_title)')"

echo "replace question left open"
xdotool key F7
zunt_wait_window "ｺﾋﾟｰ" 1
xdotool type --delay 5 "$w/dest"
xdotool key Return
zunt_wait_window "確認" 1
over_zunt "確認"
sleep 2
shown "確認" || fail "the replace question went away by itself"
! shown "ｺﾋﾟｰ中" || fail "the progress window came up over the open question"
xdotool key Return
zunt_wait_for '[ "$(cat "$w/dest/a.txt")" = fresh ]' "the replace answer did not replace a.txt"
zunt_wait_window "確認" 0
[ "$(cat "$w/src/a.txt")" = fresh ] || fail "the source changed"
zunt_focus
xdotool key Home Down Down Down
zunt_wait_for '[ "$(zunt_title)" = 9 ]' "zunt took no key after the copy (caption '$(zunt_title)')"

echo "long delete"
xdotool key Home Down
zunt_wait_for '[ "$(zunt_title)" = "src" ] || [ "$(zunt_title)" = "big" ]' "big is not current ('$(zunt_title)')"
xdotool key shift+Delete
zunt_wait_window "確認" 1
start=$(date +%s%N)
xdotool key Return
zunt_wait_window "削除中" 1
# The delete is silent for its first 2 s (the question's time not counted).
after=$((($(date +%s%N) - start) / 1000000))
[ "$after" -ge 1500 ] || fail "the delete showed its progress after $after ms"
over_zunt "削除中"
xdotool key Escape
zunt_wait_window "削除中" 0
left=$(entries_in "$w/src/big")
[ "$left" -gt 0 ] || fail "Esc did not stop the delete: nothing is left"
[ "$left" -lt "$total" ] || fail "the delete removed nothing"
sleep 0.5
[ "$(entries_in "$w/src/big")" = "$left" ] || fail "the delete went on after Esc"
zunt_focus
xdotool key Home Down Down
zunt_wait_for '[ "$(zunt_title)" = 5 ]' "zunt took no key after the delete (caption '$(zunt_title)')"
zunt_quit
echo "PASS: the replace question answered by keys after 2 s, the long delete shown and stopped" \
  "with $left of $total entries left"
