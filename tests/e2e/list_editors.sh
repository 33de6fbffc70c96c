#!/usr/bin/env bash
# The go and mask lists edited by keys. Ctrl+D adds the folder on show to the go list after its
# question; Ctrl+Shift+G opens the go editor over zunt (which leaves the top meanwhile), the
# third folder is selected with Down, moved to the top with Alt+U and saved with OK (Alt+O);
# Ctrl+1 then shows the moved folder and Ctrl+4 the added one. Ctrl+Shift+M opens the mask
# editor, New (Alt+N) the entry editor, where a mask is typed and confirmed with Enter. zunt.ini
# after Ctrl+Q holds the go entries in the new order and the new mask.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
mkdir -p "$work/first" "$work/second" "$work/third" "$work/fourth"
# The system path of the work folder: drive C: is the host root.
sys="C:${work//\//\\}"
printf 'Go1=%s\\first\\\r\nGo2=%s\\second\\\r\nGo3=%s\\third\\\r\n' "$sys" "$sys" "$sys" \
  >"$work/bin/zunt.ini"

# Waits until the main window's title is $1.
wait_title() {
  local _
  for _ in $(seq 1 50); do
    [ "$(xdotool getwindowname "$zunt_win")" = "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: the title is '$(xdotool getwindowname "$zunt_win")', not '$1'"
  exit 1
}
# Waits until the main window is ($1 = yes) or is not (no) kept above other windows.
wait_above() {
  local _ state
  for _ in $(seq 1 50); do
    state=no
    [[ "$(xprop -id "$zunt_win" _NET_WM_STATE 2>/dev/null || true)" == *_NET_WM_STATE_ABOVE* ]] &&
      state=yes
    [ "$state" = "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: the main window's stay-on-top is not '$1' ($2)"
  exit 1
}
activate_main() {
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
}

zunt_start "$work/fourth"
wait_title fourth
wait_above yes "at start"
activate_main
xdotool key ctrl+d
zunt_wait_dialog "確認" >/dev/null
xdotool key Return
zunt_wait_dialog_gone "確認"

activate_main
xdotool key ctrl+shift+g
zunt_wait_dialog "goの編集" >/dev/null
wait_above no "while the editor is up"
xdotool key Down Down Down alt+u alt+u alt+o
zunt_wait_dialog_gone "goの編集"
wait_above yes "after the editor"
activate_main
xdotool key ctrl+1
wait_title third
xdotool key ctrl+4
wait_title fourth

xdotool key ctrl+shift+m
zunt_wait_dialog "ﾏｽｸの編集" >/dev/null
xdotool key alt+n
zunt_wait_dialog "新規" >/dev/null
xdotool type '*.txt'
xdotool key Return
zunt_wait_dialog_gone "新規"
zunt_wait_dialog "ﾏｽｸの編集" >/dev/null
xdotool key alt+o
zunt_wait_dialog_gone "ﾏｽｸの編集"
zunt_quit

expected=$(printf 'Go1=%s\\third\\\r\nGo2=%s\\first\\\r\nGo3=%s\\second\\\r\nGo4=%s\\fourth\\\r' \
  "$sys" "$sys" "$sys" "$sys")
actual=$(grep '^Go' "$work/bin/zunt.ini" || true)
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the go entries in zunt.ini:"; printf '%s\n' "$actual" | cat -A; exit 1
fi
grep -q $'^Msk1=\\*\\.txt\r$' "$work/bin/zunt.ini" || {
  echo "FAIL: no new mask in zunt.ini:"; cat -A "$work/bin/zunt.ini"; exit 1
}
echo "PASS: Ctrl+D added a folder, the third moved to Go1 (Ctrl+1), a mask typed in the editor"
