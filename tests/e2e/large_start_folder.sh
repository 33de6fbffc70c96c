#!/usr/bin/env bash
# A start folder of thousands of entries, read and sorted while the windows are built: its
# first file, its last one (found by typing) and its caption are what Enter and the title show.
# Small folders, read once the windows are up, are what every other script starts in.
# Usage: large_start_folder.sh ZUNT
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
zunt_recorder
big="$work/big"
mkdir -p "$big"
# Enough entries to count as large on any file system here (ext4, btrfs, tmpfs).
(cd "$big" && seq -f 'entry-number-%06g.rec' 1 15000 | xargs touch && touch zzz-last.rec)
printf '%s\r\n' 'Mask=*.*' 'Extrec=recorder.exe' 'Sort=0' >"$work/bin/zunt.ini"
zunt_start "$big"
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"

title=$(xdotool getwindowname "$zunt_win")
[ "$title" = big ] || { echo "FAIL: title '$title'"; exit 1; }
zunt_select_lines 1 1
xdotool key Return
zunt_expect_runs 1 "$big/entry-number-000001.rec" "the first file"
xdotool key Home
xdotool type --delay 80 z
xdotool key Return
zunt_expect_runs 1 "$big/zzz-last.rec" "the last file, found by typing"
zunt_quit
echo "PASS: a start folder of 15,001 files: title, first and last file"
