#!/usr/bin/env bash
# The command line without a window: --help and --version print to stdout and end with 0, and
# without a display zunt says so in one line and ends with 1 instead of aborting. A folder
# literally named --help is still shown when written ./--help. A copy of zunt without the module
# it loads says where it looked, in one line, and ends with 1.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
fail() {
  echo "FAIL: $1"
  exit 1
}
zunt="$work/bin/zunt"

out=$(DISPLAY= "$zunt" --help) || fail "--help ended with $?"
[[ "$out" == Usage:\ zunt* ]] || fail "--help printed '$out'"
out=$(env -u DISPLAY "$zunt" --version) || fail "--version ended with $?"
[[ "$out" =~ ^zunt\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$out'"
[ ! -e "$work/bin/zunt.ini" ] || fail "--help or --version wrote the settings"

status=0
err=$(env -u DISPLAY -u QT_QPA_PLATFORM "$zunt" "$work" 2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] || fail "without a display zunt ended with $status"
[ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [[ "$err" == "zunt: cannot open the X display"* ]] ||
  fail "without a display zunt said '$err'"
status=0
err=$(DISPLAY=:4093 "$zunt" "$work" 2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] && [[ "$err" == *'":4093"'* ]] || fail "on a display that is not there: $status '$err'"

mkdir -p "$work/alone"
cp "$zunt" "$work/alone/zunt"
status=0
err=$("$work/alone/zunt" "$work" 2>&1 >/dev/null) || status=$?
if [ -e /usr/lib/zunt/zunt-ui.so ]; then
  echo "SKIP: the module is installed in /usr/lib/zunt; a lone copy finds it there"
else
  [ "$status" = 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] &&
    [[ "$err" == "zunt: cannot find zunt-ui.so beside the program"* ]] ||
    fail "without its module: $status '$err'"
fi

mkdir -p "$work/--help"
cd "$work"
zunt_start ./--help
title=$(xdotool getwindowname "$zunt_win")
[ "$title" = "--help" ] || fail "./--help shows '$title'"
zunt_quit
echo "PASS: --help, --version, no display, no module, ./--help"
