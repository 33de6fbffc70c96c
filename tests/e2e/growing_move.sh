#!/usr/bin/env bash
# F8 moves a log file that another process keeps appending to, by name, to a folder on
# /dev/shm (another file system). Whatever the timing, no record is lost: each one appended
# ends up in the moved file or in the source, which zunt keeps (and says so) when the file
# changed while it was moved.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/zunt_window.sh"
zunt_setup "$1" openbox
dest=""
appender=""
cleanup() {
  [ -n "$appender" ] && kill "$appender" 2>/dev/null || true
  [ -n "$dest" ] && rm -rf "$dest"
  zunt_cleanup
}
trap cleanup EXIT
shown="$work/w"
mkdir -p "$shown" "$work/home"
export HOME="$work/home"
if ! dest=$(mktemp -d /dev/shm/zunt-e2e-XXXXXX 2>/dev/null); then
  echo "SKIP: no /dev/shm"
  exit 0
fi
if [ "$(stat -c %d "$dest")" = "$(stat -c %d "$shown")" ]; then
  echo "SKIP: /dev/shm is on the same file system as $shown"
  exit 0
fi
log="$shown/grow.log"
# Large enough that its copy takes a while: the appends land during it.
head -c $((64 << 20)) /dev/zero | tr '\0' '.' >"$log"
records=1500

fail() {
  echo "FAIL: $1"
  ls -la "$shown" "$dest" || true
  exit 1
}

zunt_start "$shown"
zunt_focus
# Lines: <..> grow.log and the drives; grow.log becomes current.
xdotool key Down
# Appends by name, each record on its own; the last one written is noted.
(
  for i in $(seq 1 "$records"); do
    printf 'record %05d\n' "$i" >>"$log"
    echo "$i" >"$work/written"
    sleep 0.003
  done
) &
appender=$!
sleep 0.2
xdotool key F8
zunt_wait_window "移動" 1
xdotool type --delay 5 "$dest"
xdotool key Return
zunt_wait_window "移動" 0

# The move ends with the file at the destination, or with a report that the source was kept.
told=0
for _ in $(seq 1 300); do
  if xdotool search --onlyvisible --name "^ｴﾗｰ\$" >/dev/null 2>&1; then
    told=1
    sleep 0.3
    xdotool key Return
    zunt_wait_window "ｴﾗｰ" 0
    break
  fi
  if [ -f "$dest/grow.log" ] && ! kill -0 "$appender" 2>/dev/null; then break; fi
  sleep 0.1
done
wait "$appender" || true
appender=""
[ "$(cat "$work/written")" = "$records" ] || fail "the appender stopped at $(cat "$work/written")"

# Every record, and the whole of what the file held before, is in one place at least.
places=()
for f in "$dest/grow.log" "$log"; do [ -f "$f" ] && places+=("$f"); done
[ "${#places[@]}" -gt 0 ] || fail "the file is nowhere"
found=$(cat "${places[@]}" | grep -o 'record [0-9]*' | sort -u | wc -l)
[ "$found" = "$records" ] || fail "$((records - found)) of $records records lost (told: $told)"
dots=0
for f in "${places[@]}"; do
  n=$(head -c $((64 << 20)) "$f" | tr -cd '.' | wc -c)
  [ "$n" -gt "$dots" ] && dots=$n
done
[ "$dots" = $((64 << 20)) ] || fail "the file's first 64 MiB are not whole in either place"
echo "in the end: ${places[*]}"
if [ "$told" = 1 ]; then
  [ -f "$log" ] || fail "zunt said it kept the source, which is gone"
  outcome="the source was kept and zunt said so"
else
  outcome="the file arrived whole"
fi
zunt_quit
echo "PASS: F8 on a growing file lost none of $records records ($outcome)"
