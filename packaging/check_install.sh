#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks the layout and the desktop files.
# Usage: check_install.sh BUILD_DIR APP_ID TOOL_ID
set -euo pipefail
build=$1 id=$2 tool_id=$3
. "$(dirname "$0")/layout_checks.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"
check_layout "$prefix" "$id" "$tool_id"
echo "PASS: cmake --install lays out lib/valdorsa with the data, the bin link, the desktop entry, metainfo and icons"
