# shellcheck shell=bash
# Sourced by the end-to-end scripts: a copy of zunt in a work folder of its own, under an X
# session from tools/xsession.sh, found by its window and ended with a real Ctrl+Q.
# Usage: source tests/e2e/zunt_window.sh; zunt_setup ZUNT [wm]; zunt_start ARGS...; zunt_quit
e2e_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
source "$e2e_root/tools/xsession.sh"

zunt_cleanup() {
  [ -n "${zunt_pid:-}" ] && kill "$zunt_pid" 2>/dev/null || true
  xsession_stop
  [ -n "${work:-}" ] && rm -rf "$work"
}

# Copies the program into $work/bin and starts the X session.
zunt_setup() {
  work="$(mktemp -d)"
  trap zunt_cleanup EXIT
  mkdir -p "$work/bin"
  cp "$1" "$work/bin/zunt"
  cp "$(dirname "$1")/zunt-ui.so" "$work/bin/"  # the module it loads
  xsession_start "${2:-}"
}

# Starts zunt with the arguments (stderr to $work/stderr) and sets zunt_win to its mapped window.
zunt_start() {
  "$work/bin/zunt" "$@" 2>"$work/stderr" &
  zunt_pid=$!
  zunt_win=""
  local _
  for _ in $(seq 1 100); do
    zunt_win=$(xdotool search --onlyvisible --pid "$zunt_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$zunt_win" ] && break
    kill -0 "$zunt_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$zunt_win" ] || { echo "FAIL: no window on $DISPLAY"; cat "$work/stderr"; exit 1; }
  # The first listing and the frame come just after the mapping.
  sleep 0.3
}

zunt_quit() {
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
  xdotool key ctrl+q
  local _
  for _ in $(seq 1 50); do kill -0 "$zunt_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$zunt_pid" 2>/dev/null; then echo "FAIL: Ctrl+Q did not end zunt"; exit 1; fi
  zunt_pid=""
}

# Waits until a window of that title is shown (1) or gone (0); one just shown is given a
# moment to take the focus.
zunt_wait_window() {
  local _
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
      [ "$2" = 1 ] && sleep 0.3 && return 0
    else
      [ "$2" = 0 ] && return 0
    fi
    sleep 0.1
  done
  echo "FAIL: window '$1' $([ "$2" = 1 ] && echo 'never shown' || echo 'still shown')"
  exit 1
}

# Selects lines first to last (counted from 0) with the arrow keys.
zunt_select_lines() {
  local _
  xdotool key Home
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  for _ in $(seq "$(($1 + 1))" "$2"); do xdotool key shift+Down; done
}

# Puts the recorder program of the tests on PATH (as $work/bin/recorder) and a fake xdg-open
# that records its arguments through it after the word xdg-open.
zunt_recorder() {
  export ZUNT_RECORDS="$work/records"
  mkdir -p "$ZUNT_RECORDS"
  cp "$e2e_root/tests/e2e/recorder.sh" "$work/bin/recorder"
  printf '#!/bin/sh\nexec recorder xdg-open "$@"\n' >"$work/bin/xdg-open"
  chmod +x "$work/bin/recorder" "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
}

# Waits for this many runs of the recorder, then checks what they received (each run's
# arguments joined by "|", the runs sorted, since they run side by side) and clears them.
# A moment more lets a run too many show up.
zunt_expect_runs() {
  local count=$1 expected=$2 what=$3 got="" _ f
  for _ in $(seq 1 100); do
    [ "$(find "$ZUNT_RECORDS" -name 'run.*' ! -name '*.part' | wc -l)" -ge "$count" ] && break
    sleep 0.1
  done
  sleep 0.3
  got=$(for f in "$ZUNT_RECORDS"/run.*; do
    if [ -e "$f" ] && [[ "$f" != *.part ]]; then paste -sd'|' "$f"; fi
  done | LC_ALL=C sort)
  if [ "$got" != "$expected" ]; then
    printf 'FAIL: %s: the recorder got\n%s\nand not\n%s\n' "$what" "$got" "$expected"
    exit 1
  fi
  rm -f "$ZUNT_RECORDS"/run.*
}

# Has the zunt started next load the box probe (the plugin file $1, in a folder "generic"),
# which writes each message box it shows to $ZUNT_E2E_BOXES.
zunt_box_probe() {
  QT_PLUGIN_PATH="$(dirname "$(dirname "$1")")"
  export QT_PLUGIN_PATH QT_QPA_GENERIC_PLUGINS=zuntboxprobe ZUNT_E2E_BOXES="$work/boxes"
  mkdir -p "$ZUNT_E2E_BOXES"
}

# Waits for the box titled $1, which stays open, and prints its text as the probe wrote it.
zunt_box_text() {
  zunt_wait_window "$1" 1
  local boxes=("$ZUNT_E2E_BOXES"/box.[0-9][0-9][0-9][0-9])
  local newest="${boxes[-1]}"
  if [ ! -f "$newest" ] || [ "$(head -n 1 "$newest")" != "$1" ]; then
    echo "(the probe wrote no box titled $1)"
    return 0
  fi
  tail -n +2 "$newest"
  rm -f "${boxes[@]}"
}

# Prints the id of a shown window of zunt's whose title is exactly $1; fails when there is none.
zunt_shown_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$zunt_pid" 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null || true)" = "$1" ] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits for zunt's window titled $1, activates it and prints its id.
zunt_wait_dialog() {
  local _ id
  for _ in $(seq 1 50); do
    if id=$(zunt_shown_window "$1"); then
      xdotool windowactivate --sync "$id" 2>/dev/null || true
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: no window titled '$1'" >&2
  return 1
}

# Waits until zunt's window titled $1 is gone.
zunt_wait_dialog_gone() {
  local _
  for _ in $(seq 1 50); do
    zunt_shown_window "$1" >/dev/null || return 0
    sleep 0.1
  done
  echo "FAIL: the window titled '$1' is still open"
  exit 1
}

# Waits until the shell test $1 holds, else fails with $2 through the script's own fail.
zunt_wait_for() {
  local _
  for _ in $(seq 1 100); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "$2"
}

# The main window's title, which is its caption.
zunt_title() { xdotool getwindowname "$zunt_win"; }

# Gives the main window the keyboard, also under a manager without the window-manager hints.
zunt_focus() {
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
}
