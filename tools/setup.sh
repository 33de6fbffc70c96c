#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing zunt need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libx11-dev libxcb1-dev libx11-xcb-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth openbox xfwm4 twm xdotool x11-utils imagemagick
  libfontconfig-dev fonts-ipafont-gothic xdg-utils liblnk-utils
  trash-cli libglib2.0-bin gvfs dbus-daemon
  dpkg-dev desktop-file-utils appstream-util librsvg2-bin dex
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
