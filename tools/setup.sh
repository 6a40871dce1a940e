#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program and its tests need, then configures and builds
# the given preset (default: "default"). Works as root or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
mapfile -t packages < <(grep -v '^\s*\(#\|$\)' tools/debian-packages.txt)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
