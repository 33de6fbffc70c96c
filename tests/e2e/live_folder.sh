#!/usr/bin/env bash
# The list follows what another program does while zunt shows the folder, by real keys:
# - with two lines selected, another process creates, renames and removes files: F7 then
#   copies exactly the two entries selected, and a select-all copies exactly what is there;
# - the caption of the current line follows its entry when a line comes above it, or when
#   the file is written in place;
# - a tmpfs mounted under /mnt while zunt runs becomes the last drive line (as root only);
#   unmounted while it is on show, zunt shows the folder above it;
# - sorted by name, files made and renamed by another program show.
# The settings sort by size, so that each line's place (and the caption) is known.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
vol=""
cleanup() {
  if [ -n "$vol" ]; then umount -l "$vol" 2>/dev/null || true; rmdir "$vol" 2>/dev/null || true; fi
  zunt_cleanup
}
trap cleanup EXIT
printf 'Sort=3\r\nMask=*.*\r\n' >"$work/bin/zunt.ini"
w="$work/w"

fail() {
  echo "FAIL: $1"
  ls -la "$w/live" 2>/dev/null | head -30 || true
  exit 1
}
# Copies the selected lines with F7 into a new folder and prints what arrived there.
copy_selection() {
  mkdir -p "$1"
  zunt_focus
  xdotool key F7
  zunt_wait_window "ｺﾋﾟｰ" 1
  xdotool type --delay 5 "$1"
  xdotool key Return
  zunt_wait_window "ｺﾋﾟｰ" 0
  sleep 0.5
  ls "$1" | sort | tr '\n' ' '
}

mkdir -p "$w/live"
printf '1' >"$w/live/a"
printf '333' >"$w/live/c"
printf '55555' >"$w/live/e"
zunt_start "$w/live"
zunt_focus

echo "selection kept"
# a and c selected, c current: <..>, a (1), c (3), e (5).
xdotool key Home Down shift+Down
zunt_wait_for '[ "$(zunt_title)" = 3 ]' "c is not the third line (caption '$(zunt_title)')"
# Another program: b (2 bytes) comes between the two, e is renamed, f comes and goes.
bash -c 'printf 22 >"$1/b"; mv "$1/e" "$1/g"; printf 666666 >"$1/f"; rm "$1/f"' - "$w/live"
sleep 1.2
[ "$(zunt_title)" = 3 ] || fail "the caption left c (caption '$(zunt_title)')"
got=$(copy_selection "$w/dest1")
[ "$got" = "a c " ] || fail "F7 copied '$got', not the two lines selected"

echo "lines follow"
zunt_focus
xdotool key Home shift+End
got=$(copy_selection "$w/dest2")
[ "$got" = "a b c g " ] || fail "the list holds '$got', not what the folder holds"
# b is the third line now.
zunt_focus
xdotool key Home Down Down
zunt_wait_for '[ "$(zunt_title)" = 2 ]' "b is not the third line (caption '$(zunt_title)')"
rm "$w/live/b"
printf '4444' >"$w/live/d"
# The current line's entry went: the focus is on the line that took its place.
zunt_wait_for '[ "$(zunt_title)" = 3 ]' "c did not follow (caption '$(zunt_title)')"
xdotool key Down
zunt_wait_for '[ "$(zunt_title)" = 4 ]' "d did not come (caption '$(zunt_title)')"
# Written in place, d grows past g: the line follows it, its caption the new size.
printf 'xx' >>"$w/live/d"
zunt_wait_for '[ "$(zunt_title)" = 6 ]' "d's new size did not show (caption '$(zunt_title)')"

echo "drives"
if [ "$(id -u)" = 0 ] && command -v mount >/dev/null; then
  vol=$(mktemp -d /mnt/zunt-live-XXXXXX)
  if mount -t tmpfs -o size=4m zunt-live "$vol" 2>/dev/null; then
    printf '7777777' >"$vol/stick.txt"
    sleep 1
    # The new volume is the last drive line: End and Enter show its root, whose first line is
    # the file of 7 bytes.
    zunt_focus
    xdotool key End Return
    zunt_wait_for '[ "$(zunt_title)" = 7 ]' "End and Enter show '$(zunt_title)', not the new drive"
    # Unmounted while on show: zunt holds no descriptor or current folder on it.
    umount "$vol" || { echo "FAIL: the volume on show could not be unmounted"; exit 1; }
    zunt_wait_for '[ "$(zunt_title)" = mnt ]' "unmounting did not bring zunt to /mnt (title '$(zunt_title)')"
    zunt_focus
    xdotool key End Return
    zunt_wait_for '[ "$(zunt_title)" = "C:\\" ]' "the gone volume's line is still the last drive line"
    rmdir "$vol" 2>/dev/null || true
    vol=""
  else
    echo "SKIP: cannot mount a tmpfs under /mnt"
  fi
else
  echo "SKIP: the drives need root"
fi
zunt_quit

echo "name order"
# Sorted by name, entries coming and going still show; writes need no watching.
printf 'Mask=*.*\r\n' >"$work/bin/zunt.ini"
zunt_start "$w/live"
bash -c 'printf 8 >"$1/h"; printf 9 >>"$1/a"; mv "$1/g" "$1/f"' - "$w/live"
sleep 1.2
zunt_focus
xdotool key Home shift+End
got=$(copy_selection "$w/dest3")
[ "$got" = "a c d f h " ] || fail "sorted by name, the list holds '$got', not what the folder holds"
zunt_quit
echo "PASS: the lines followed the folder, the selection stayed, the drives followed the mounts"
