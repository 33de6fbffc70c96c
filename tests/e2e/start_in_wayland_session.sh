#!/usr/bin/env bash
# Starts zunt in what looks like a Wayland session (no platform chosen by the user) on a folder
# named like a Qt option: the window still maps on the X display, the folder is zunt's argument
# (its name is the caption) and the layout is not mirrored.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v convert >/dev/null || { echo "SKIP: convert is not installed"; exit 0; }
zunt_setup "$1"
mkdir -p "$work/-reverse/sub"

cd "$work"
unset QT_QPA_PLATFORM
WAYLAND_DISPLAY=wayland-zunt-test XDG_SESSION_TYPE=wayland zunt_start -reverse

title=$(xdotool getwindowname "$zunt_win")
[ "$title" = "-reverse" ] || { echo "FAIL: title '$title'"; exit 1; }
# Where Qt has no Wayland plugin it falls back to X11 after trying; zunt must not try at all.
if grep -qi wayland "$work/stderr"; then
  echo "FAIL: zunt tried the Wayland platform:"; cat "$work/stderr"; exit 1
fi

# The menu bar's first menu stands at the left edge: its text starts in the left quarter.
eval "$(xdotool getwindowgeometry --shell "$zunt_win")"
import -window "$zunt_win" "$work/shot.png"
box=$(convert "$work/shot.png" -crop "${WIDTH}x12+0+3" +repage -colorspace gray \
  -threshold 50% -format '%@' info:)
text_left=${box#*+}
text_left=${text_left%%+*}
if [ "$text_left" -ge $((WIDTH / 4)) ]; then
  echo "FAIL: the menu bar is mirrored (its text starts at x=$text_left of $WIDTH)"; exit 1
fi

zunt_quit
echo "PASS: X window titled '$title', menu text from x=$text_left of $WIDTH"
