#!/usr/bin/env bash
# Starts zunt on one of two folders whose names differ only in letter case and in a character
# that code page 932 lacks ("Café" and "CAFÉ", shown as "Caf?" and "CAF?"): each shows, with no
# message. The settings file beside zunt is written by hand and holds only a mask: the file zunt
# writes at Ctrl+Q keeps the mask, and the next start accepts that file.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1"
mkdir -p "$work/Café" "$work/CAFÉ"
printf 'Mask=*.txt\r\n' >"$work/bin/zunt.ini"

for pair in "CAFÉ:CAF?" "Café:Caf?"; do
  folder=${pair%%:*}
  expected=${pair#*:}
  zunt_start "$work/$folder"
  title=$(xdotool getwindowname "$zunt_win")
  [ "$title" = "$expected" ] || { echo "FAIL: started on $folder, the first window is '$title'"; exit 1; }
  zunt_quit
  grep -q $'^Mask=\\*\\.txt\r$' "$work/bin/zunt.ini" || {
    echo "FAIL: the mask is gone from zunt.ini:"; cat -A "$work/bin/zunt.ini"; exit 1
  }
  grep -q '^Width=' "$work/bin/zunt.ini" || { echo "FAIL: no geometry saved"; exit 1; }
done
echo "PASS: CAF? and Caf? shown; the hand-written mask kept across two starts"
