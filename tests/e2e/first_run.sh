#!/usr/bin/env bash
# A first run by keys: with the first-run settings, Enter on a .txt file reaches the desktop's
# default application for text (a recorder set as the text/plain default of a desktop of the
# test's own), since no notepad.exe is on PATH; Esc closes the list editor and leaves zunt.ini
# as it was.
# Usage: first_run.sh ZUNT
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
command -v xdg-mime >/dev/null || { echo "SKIP: xdg-mime is not installed"; exit 0; }
zunt_setup "$1" openbox
shown="$work/shown"
export ZUNT_RECORDS="$work/records"
mkdir -p "$shown" "$ZUNT_RECORDS" "$work/config" "$work/data/applications"
cp "$e2e_root/tests/e2e/recorder.sh" "$work/bin/recorder"
chmod +x "$work/bin/recorder"
# A desktop whose text editor is the recorder; nothing of the user's desktop is asked.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CONFIG_DIRS="$work/none"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
printf '[Default Applications]\ntext/plain=zunt-recorder.desktop\n' >"$work/config/mimeapps.list"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s --from-desktop %%F\n' \
  "$work/bin/recorder" >"$work/data/applications/zunt-recorder.desktop"
touch "$shown/read me.txt"
[ ! -e "$work/bin/zunt.ini" ] || { echo "FAIL: not a first run"; exit 1; }

fail() {
  echo "FAIL: $1"
  exit 1
}

# The list: <..>, read me.txt, drives.
zunt_start "$shown"
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
xdotool key Home Down Return
for _ in $(seq 1 100); do
  runs=$(find "$ZUNT_RECORDS" -name 'run.*' ! -name '*.part')
  [ -n "$runs" ] && break
  sleep 0.1
done
[ -n "$runs" ] || fail "Enter on read me.txt started nothing; stderr: $(cat "$work/stderr")"
[ "$(echo "$runs" | wc -l)" -eq 1 ] || fail "Enter on read me.txt started $(echo "$runs" | wc -l) runs"
got=$(cat $runs)
expected=$(printf '%s\n' --from-desktop "$shown/read me.txt")
[ "$got" = "$expected" ] || fail "the text application got
$got
and not
$expected"

# The go list's editor (goの編集), closed by Esc: nothing changes.
ini_before=$(cat "$work/bin/zunt.ini" 2>/dev/null || true)
xdotool key ctrl+shift+g
zunt_wait_window "goの編集" 1
xdotool key Escape
zunt_wait_window "goの編集" 0
[ "$(cat "$work/bin/zunt.ini" 2>/dev/null || true)" = "$ini_before" ] ||
  fail "Esc in the list editor changed zunt.ini"
zunt_quit
echo "PASS"
