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
