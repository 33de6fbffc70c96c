#!/usr/bin/env bash
# Starts zunt under openbox and reads what its main window asks of the window manager: the
# Motif hints ask for minimise alone, with no window menu, maximise or close.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }
zunt_setup "$1" openbox
mkdir -p "$work/shown"
zunt_start "$work/shown"

# _MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, input mode, status
hints=$(xprop -id "$zunt_win" _MOTIF_WM_HINTS)
IFS=', ' read -r -a values <<<"${hints#*= }"
[ "${#values[@]}" -ge 3 ] || { echo "FAIL: no Motif hints: $hints"; exit 1; }
flags=$((values[0])) functions=$((values[1])) decorations=$((values[2]))
# functions: 1 all, 2 resize, 4 move, 8 minimise, 16 maximise, 32 close
# decorations: 1 all, 2 border, 4 resize handle, 8 title, 16 menu, 32 minimise, 64 maximise
fail() { echo "FAIL: $1 ($hints)"; exit 1; }
[ $((flags & 3)) -eq 3 ] || fail "functions and decorations are not both given"
[ $((functions & (1 | 16 | 32))) -eq 0 ] || fail "functions beyond minimise"
[ $((functions & 8)) -ne 0 ] || fail "no minimise function"
[ $((decorations & (1 | 16 | 64))) -eq 0 ] || fail "window menu or maximise decoration"
[ $((decorations & (8 | 32))) -eq $((8 | 32)) ] || fail "no title or minimise decoration"

zunt_quit
echo "PASS: $hints"
