# Sourced by scripts that need an X server: starts Xvfb on a free display (and, on request, a
# window manager with a key-free test configuration: openbox, xfwm4 or twm) and stops them on
# exit.
# Usage: source tools/xsession.sh; xsession_start [openbox|xfwm4|twm|icewm|kwin_x11]
xsession_pids=()

xsession_stop() {
  local pid
  # Each window manager leads a process group of its own (xfwm4 comes with a session bus).
  for pid in "${xsession_pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  for pid in "${xsession_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  xsession_pids=()
}

xsession_start() {
  local wm="${1:-}" n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  # -noreset: a client connecting just as the last one leaves must not meet a resetting server.
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xsession_pids+=($!)
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
  done
  local here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  case "$wm" in
    openbox)
      setsid openbox --config-file "$here/openbox-rc.xml" >/dev/null 2>&1 &
      xsession_pids+=($!)
      xsession_wait_ewmh
      ;;
    xfwm4)
      # xfwm4 reads its settings over a session bus of its own; no compositor, no session.
      NO_AT_BRIDGE=1 GIO_USE_VFS=local setsid dbus-run-session -- \
        xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
      xsession_pids+=($!)
      xsession_wait_ewmh
      ;;
    icewm | kwin_x11)
      # Local checks only (not installed by the project's setup): KWin without compositing.
      NO_AT_BRIDGE=1 KWIN_COMPOSE=N setsid dbus-run-session -- "$wm" >/dev/null 2>&1 &
      xsession_pids+=($!)
      xsession_wait_ewmh
      sleep 1
      ;;
    twm)
      # No window-manager hints at all: it is running once it has made its own windows.
      setsid twm -f "$here/twmrc" >/dev/null 2>&1 &
      xsession_pids+=($!)
      for i in $(seq 1 100); do
        [ "$(xwininfo -root -children 2>/dev/null | grep -c '^ *0x')" -gt 3 ] && break
        sleep 0.05
      done
      sleep 0.3
      ;;
  esac
  if [ -n "$wm" ] && ! kill -0 "${xsession_pids[-1]}" 2>/dev/null; then
    echo "FAIL: $wm did not start on $DISPLAY" >&2
    return 1
  fi
}

# Waits until the window manager names its check window, and a moment more: the check window
# comes before it takes on new windows.
xsession_wait_ewmh() {
  local i
  for i in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  sleep 0.3
}
