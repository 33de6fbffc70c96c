#!/usr/bin/env bash
# zunt on the X11 bridge of a Wayland compositor (weston with XWayland, nested in Xvfb so that
# real key events reach it through weston's own input): after the input box and after a message
# box close, the list takes the keys again without a click.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
for tool in weston Xwayland; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
zunt_setup "$1"
outer="$DISPLAY"
mkdir -p "$work/shown/sub" "$work/shown/sub/inner"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

setsid weston --backend=x11-backend.so --use-pixman --xwayland --socket=zunt-test \
  --width=1000 --height=740 --no-config >"$work/weston.log" 2>&1 &
xsession_pids+=($!)
bridge=""
for _ in $(seq 1 100); do
  bridge=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
  [ -n "$bridge" ] && break
  sleep 0.1
done
[ -n "$bridge" ] || { echo "FAIL: weston gave no X display"; cat "$work/weston.log"; exit 1; }
# Keys go to the window under the pointer of the outer display: weston's.
xdotool mousemove 900 700

# XWayland starts on the first client: zunt is that client.
cd "$work"
export WAYLAND_DISPLAY=zunt-test
DISPLAY="$bridge" zunt_start "$work/shown"
caption() { DISPLAY="$bridge" xdotool getwindowname "$zunt_win"; }
bridge_wait() { DISPLAY="$bridge" zunt_wait_window "$@"; }
[ "$(caption)" = shown ] || { echo "FAIL: caption '$(caption)' at the start"; exit 1; }

# Enters the folder on the line below the parent's: the caption says whether keys arrived.
enter_below() {
  local want="$1" _
  xdotool key Home Down Return
  for _ in $(seq 1 30); do [ "$(caption)" = "$want" ] && return 0; sleep 0.1; done
  echo "FAIL: $2: the list took no keys (caption '$(caption)', not '$want')"
  exit 1
}

xdotool key ctrl+o
bridge_wait 'ﾌｫﾙﾀﾞ入力' 1
xdotool key Escape
bridge_wait 'ﾌｫﾙﾀﾞ入力' 0
enter_below sub "after the input box closed"

xdotool key ctrl+o
bridge_wait 'ﾌｫﾙﾀﾞ入力' 1
xdotool type --delay 20 "/no-such-folder-$$"
xdotool key Return
bridge_wait 'ｴﾗｰ' 1
xdotool key Return
bridge_wait 'ｴﾗｰ' 0
# weston hands the keyboard on once its closing fade has run.
sleep 2
enter_below inner "after a message box closed"

DISPLAY="$bridge" zunt_quit
echo "PASS: keys reach the list after the input box and after a message box"
