#!/usr/bin/env bash
# Sets up, builds zunt as a Release build in build/package and makes its Debian package there;
# prints the package's path. Install it as root, or with sudo:
#   apt install ./build/package/zunt_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/setup.sh" package
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZUNT_TESTS=OFF -DZUNT_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ZUNT_JOBS:-2}"
rm -f "$build"/zunt_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zunt_*.deb
