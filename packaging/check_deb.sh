#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of a build, unpacks it into an empty root and checks it there.
# Usage: check_deb.sh BUILD_DIR APP_ID TOOL_ID
set -euo pipefail
build=$1 id=$2 tool_id=$3
. "$(dirname "$0")/layout_checks.sh"
need dpkg-deb dpkg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = valdorsa ] || fail "package name $(field Package)"
depends=$(field Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libheif1 qt6-translations-l10n \
           fonts-dejavu-core fonts-liberation fonts-comic-neue; do
  [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "Depends lacks $dep: $depends"
done
echo "Depends: $depends"
# The voice is recommended, never required: the program runs without it.
recommends=$(field Recommends)
for rec in qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng; do
  [[ ", $recommends," == *", $rec,"* ]] || fail "Recommends lacks $rec: $recommends"
  [[ ", $depends," != *", $rec"[\ ,]* ]] || fail "Depends requires $rec"
done
echo "Recommends: $recommends"

# Every path of the package lies under /usr.
if dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./$' | grep -v '^\./usr/'; then
  fail "the package installs outside /usr"
fi

# Debian's own checks of a package: no error and no warning.
need lintian lintian
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' ||
  true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"

mkdir "$work/root"
dpkg -x "$deb" "$work/root"
check_layout "$work/root/usr" "$id" "$tool_id"
echo "PASS: the package unpacks into an empty root with the full layout"
