#!/usr/bin/env bash
# Makes the Debian package of a build tree and checks it as a distribution would: lintian finds
# no error, the copyright file is machine-readable and holds the licence of LICENSE, the changelog
# is that of the package's version, and the menu entry and the AppStream data pass their
# validators. A validator that is not installed is skipped with a line saying so.
# Usage: package_lint.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
fail() { echo "FAIL: $*"; exit 1; }
skipped=()
have() { command -v "$1" >/dev/null || { skipped+=("$1"); false; }; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/zunt_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single zunt_*.deb: ${debs[*]}"
deb="${debs[0]}"
version="$(dpkg-deb -f "$deb" Version)"
upstream="${version%-*}"
[ "$upstream" != "$version" ] || fail "version $version has no Debian revision"
fs="$work/root"
dpkg-deb -x "$deb" "$fs"
doc="$fs/usr/share/doc/zunt"

# Copyright: the machine-readable format, whose licence paragraph is LICENSE's text word for
# word (a continuation line of one "." is a blank line).
copyright="$doc/copyright"
[ -f "$copyright" ] || fail "no usr/share/doc/zunt/copyright"
[ "$(head -n 1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format"
grep -qx "Copyright: 2026 the zunt developers" "$copyright" || fail "copyright holder"
licence_text="$(awk '/^License: Expat$/ { n++; next } n == 2 && /^ / { print }' "$copyright" |
  sed 's/^ //; s/^\.$//')"
[ -n "$licence_text" ] || fail "copyright holds no stand-alone Expat licence paragraph"
diff <(tail -n +5 "$root/LICENSE") <(echo "$licence_text") || fail "copyright's licence differs from LICENSE"

# Changelog: compressed without a name or a time stamp (gzip's flag byte and MTIME), its first
# entry the package's version.
changelog="$doc/changelog.Debian.gz"
[ -f "$changelog" ] || fail "no usr/share/doc/zunt/changelog.Debian.gz"
header="$(od -An -tu1 -j3 -N5 "$changelog" | tr -s ' ')"
[ "$header" = " 0 0 0 0 0" ] || fail "changelog.Debian.gz keeps a name or a time stamp:$header"
first="$(gzip -dc "$changelog" | head -n 1)"
[[ "$first" == "zunt ($version) "* ]] || fail "changelog's first entry '$first', version $version"

# AppStream: one file, named after its component id, naming this version, the MIT licence and
# the installed menu entry.
metainfo=("$fs"/usr/share/metainfo/*.xml)
[ ${#metainfo[@]} -eq 1 ] || fail "not one AppStream file: ${metainfo[*]}"
metainfo="${metainfo[0]}"
id="$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$metainfo")"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$(basename "$metainfo") for id '$id'"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "project_license is not MIT"
grep -q "<release version=\"$upstream\" date=\"[0-9-]*\"" "$metainfo" ||
  fail "no release $upstream in the AppStream data"
desktop_id="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
entry="$fs/usr/share/applications/$desktop_id"
[ -f "$entry" ] || fail "the launchable $desktop_id is not installed"

if have desktop-file-validate; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
if have appstreamcli; then
  appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net --strict "$fs" || fail "appstreamcli validate-tree"
fi
if have appstream-util; then
  appstream-util validate --nonet "$metainfo" || fail "appstream-util validate"
fi
if have lintian; then
  # Errors fail; warnings are shown for whoever reads the log.
  lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
fi
echo "PASS: $(basename "$deb"): copyright, changelog, AppStream data and menu entry${skipped[*]:+; not installed, skipped: ${skipped[*]}}"
