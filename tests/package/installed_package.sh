#!/usr/bin/env bash
# Makes the Debian package of a build tree, unpacks it into a scratch root (dpkg -x) and checks
# its control fields, its layout and its menu entry (package_lint.sh runs the validators); then
# an ordinary user starts the unpacked program from that entry under Xvfb, twice: what the first
# start saved, the second shows.
# Usage: installed_package.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
cleanup() {
  [ -n "${zunt_pid:-}" ] && kill "$zunt_pid" 2>/dev/null || true
  declare -F xsession_stop >/dev/null && xsession_stop
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/zunt_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single zunt_*.deb: ${debs[*]}"
deb="${debs[0]}"

# Control fields: the Qt 6 libraries it links, xdg-open, a face for the Japanese texts, and
# Qt's translations for its dialogs.
[ "$(dpkg-deb -f "$deb" Package)" = zunt ] || fail "package name"
depends="$(dpkg-deb -f "$deb" Depends)"
for need in libqt6core6 libqt6gui6 libqt6widgets6 xdg-utils fonts-ipafont-gothic; do
  grep -Eq "(^|[ ,|])$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -Eq "(^|[ ,|])qt6-translations-l10n( |,|$)" <<<"$recommends" ||
  fail "Recommends lacks Qt's translations: $recommends"

# Layout: exactly these files, all under /usr.
fs="$work/root"
dpkg-deb -x "$deb" "$fs"
expected="./usr/bin/zunt
./usr/lib/zunt/zunt-ui.so
./usr/share/applications/zunt.desktop
./usr/share/doc/zunt/changelog.Debian.gz
./usr/share/doc/zunt/copyright
./usr/share/icons/hicolor/48x48/apps/zunt.png
./usr/share/icons/hicolor/scalable/apps/zunt.svg
./usr/share/man/man1/zunt.1.gz
./usr/share/metainfo/org.example.zunt.metainfo.xml"
actual="$(cd "$fs" && find . ! -type d | sort)"
[ "$actual" = "$expected" ] || { diff <(echo "$expected") <(echo "$actual") || true; fail "layout"; }
[ -x "$fs/usr/bin/zunt" ] || fail "the program is not executable"
for binary in "$fs/usr/bin/zunt" "$fs/usr/lib/zunt/zunt-ui.so"; do
  ! ldd "$binary" | grep -q "not found" || fail "unresolved libraries: $(ldd "$binary")"
done
# A PNG's size stands in its IHDR chunk, bytes 16 to 23.
png_size="$(od -An -tu1 -j16 -N8 "$fs/usr/share/icons/hicolor/48x48/apps/zunt.png" | tr -s ' ')"
[ "$png_size" = " 0 0 0 48 0 0 0 48" ] || fail "the PNG icon is not 48x48:$png_size"
grep -q "<svg" "$fs/usr/share/icons/hicolor/scalable/apps/zunt.svg" || fail "the SVG icon"

entry="$fs/usr/share/applications/zunt.desktop"
for line in "Exec=zunt %f" "Icon=zunt" "MimeType=inode/directory;" "Type=Application"; do
  grep -qx "$line" "$entry" || fail "$line not in the menu entry"
done
grep -Eq "^Categories=.*FileManager;" "$entry" || fail "no FileManager category"
echo "PASS: $(basename "$deb"): control fields, layout, menu entry"

# Starting from the menu entry, as an installed program is started.
launcher=()
if command -v dex >/dev/null; then
  launcher=(dex "$entry")
elif command -v gtk-launch >/dev/null; then
  launcher=(gtk-launch zunt)  # finds the entry through XDG_DATA_DIRS
else
  echo "SKIP: neither gtk-launch nor dex is installed to start the menu entry"
  exit 0
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done

# An ordinary user, for whom /usr/bin takes no new file: as root, "nobody" (65534); otherwise
# the user, with the unpacked bin folder made read-only.
home="$work/home"
mkdir -p "$home" "$work/start 日本"
as_user=()
user="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit 0; }
  chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  user="uid 65534"
else
  chmod a-w "$fs/usr/bin"
fi

source "$root/tools/xsession.sh"
xsession_start openbox

# Starts the entry in the start folder; sets zunt_win and zunt_pid.
start_from_entry() {
  (cd "$work/start 日本" &&
    env -u XDG_CONFIG_HOME HOME="$home" PATH="$fs/usr/bin:$PATH" \
      XDG_DATA_DIRS="$fs/usr/share:/usr/share" "${as_user[@]}" "${launcher[@]}") \
    >"$work/launch.log" 2>&1 || { cat "$work/launch.log"; fail "${launcher[*]}"; }
  zunt_win=""
  for _ in $(seq 1 100); do
    zunt_win=$(xdotool search --onlyvisible --class '^zunt$' 2>/dev/null | head -n 1 || true)
    [ -n "$zunt_win" ] && break
    sleep 0.1
  done
  [ -n "$zunt_win" ] || { cat "$work/launch.log"; fail "no zunt window from ${launcher[*]}"; }
  zunt_pid=$(xdotool getwindowpid "$zunt_win")
  [ "$(readlink "/proc/$zunt_pid/exe")" = "$fs/usr/bin/zunt" ] || fail "another program started"
  sleep 0.3
}

quit_zunt() {
  xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
  xdotool key ctrl+q
  for _ in $(seq 1 50); do kill -0 "$zunt_pid" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$zunt_pid" 2>/dev/null || fail "Ctrl+Q did not end zunt"
  zunt_pid=""
}

# Waits until the window's title is the given text.
expect_title() {
  local title=""
  for _ in $(seq 1 30); do
    title=$(xdotool getwindowname "$zunt_win")
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  fail "title '$title', expected '$1'"
}

start_from_entry
expect_title "start 日本"
# Alt+P shows the full path in the title: a setting that the next start must bring back.
xdotool windowactivate --sync "$zunt_win" 2>/dev/null || xdotool windowfocus --sync "$zunt_win"
xdotool key alt+p
full="C:${work//\//\\}\\start 日本\\"
expect_title "$full"
quit_zunt

ini="$home/.config/zunt/zunt.ini"
[ -f "$ini" ] || fail "no settings in ~/.config/zunt: $(find "$home" "$fs/usr/bin")"
[ ! -e "$fs/usr/bin/zunt.ini" ] || fail "settings written beside the installed program"
[ "$(stat -c %a "$home/.config/zunt")" = 700 ] || fail "~/.config/zunt is not the user's alone"
grep -q $'^IsFullpath=1\r$' "$ini" || fail "the full-path view was not saved"

start_from_entry
expect_title "$full"
quit_zunt
echo "PASS: started by ${launcher[0]} as $user; settings kept in ~/.config/zunt/zunt.ini across two starts"
