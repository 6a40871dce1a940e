#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates all sample content from nothing but these scripts: the tale files, their pictures,
# the author portraits, the puzzle pictures, the sound cues and the design assets, then checks them.
# Installs the Debian packages listed in tools/content-packages.txt when some are missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

mapfile -t packages < <(grep -v '^\s*\(#\|$\)' "$root/tools/content-packages.txt")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Start from empty folders so that a renamed tale leaves no stale pictures behind.
for d in TESTI immagini fotografie suoni; do
  rm -rf "${root:?}/data/$d"
  mkdir -p "$root/data/$d"
done

python3 -B "$here/tales.py" "$root/data/TESTI"
python3 -B "$here/make_pictures.py" "$root"
bash "$here/make_sounds.sh" "$root/data/suoni"
python3 -B "$here/check_content.py" "$root"
