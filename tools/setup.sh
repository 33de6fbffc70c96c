#!/usr/bin/env bash
# Installs the Debian 12 packages that zunt needs for one purpose, as root or through sudo.
# Usage: setup.sh [run|package|test|all]
#   run      build the program and start it, under Xvfb when there is no display (run.sh)
#   package  build the program and make its Debian package (package.sh)
#   test     everything the test suite calls, the two sets above included (test.sh)
#   all      the same as test; the default
set -euo pipefail

# Compiling zunt and its icon.
build=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libx11-dev libxcb1-dev libx11-xcb-dev libfontconfig-dev
  librsvg2-bin
)
# Running it: a face for its Japanese texts, Qt's own Japanese dialogs, xdg-open for documents;
# run.sh starts it under Xvfb and openbox when there is no display and takes a screenshot.
run=(
  fonts-ipafont-gothic qt6-translations-l10n xdg-utils
  xvfb xauth openbox xdotool x11-utils imagemagick
)
# cpack's DEB generator: dpkg-shlibdeps for the library dependencies, file to find what to strip.
package=(dpkg-dev file)
# The tests: GoogleTest and benchmarks, clang for the sanitizer and fuzz builds, more window
# managers and a Wayland compositor's X11 bridge, the trash and its services, shortcut files
# read by a second reader, a GTK program that takes drops, and the validators of the package
# and its metadata.
test=(
  git googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xfwm4 twm dex weston xwayland
  trash-cli libglib2.0-bin gvfs dbus-daemon
  liblnk-utils python3-gi gir1.2-gtk-3.0
  desktop-file-utils appstream appstream-util lintian
)

case "${1:-all}" in
  run) packages=("${build[@]}" "${run[@]}") ;;
  package) packages=("${build[@]}" "${package[@]}") ;;
  test | all) packages=("${build[@]}" "${run[@]}" "${package[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [run|package|test|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo." >&2
    exit 1
  }
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
