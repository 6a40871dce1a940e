# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of an installed tree, shared by the install test and the package test.
# Usage: check_layout ROOT APP_ID, where ROOT holds bin/, lib/ and share/.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2)"
}

check_layout() {
  local root=$1 id=$2 tool_id=$3
  local home=$root/lib/valdorsa
  [ -x "$home/valdorsa" ] && [ ! -L "$home/valdorsa" ] || fail "no executable at lib/valdorsa/valdorsa"
  file_type=$(head -c 4 "$home/valdorsa" | od -An -c | tr -d ' ')
  [ "$file_type" = '177ELF' ] || fail "lib/valdorsa/valdorsa is not an ELF file"
  # Without its module the program runs, but gives the alert for every sound.
  [ -f "$home/moduli/libvaldorsa_suono.so" ] || fail "no sound module lib/valdorsa/moduli/libvaldorsa_suono.so"
  [ "$(head -c 4 "$home/moduli/libvaldorsa_suono.so" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    fail "lib/valdorsa/moduli/libvaldorsa_suono.so is not an ELF file"
  for sub in TESTI immagini fotografie suoni; do
    [ -d "$home/$sub" ] || fail "no data folder $sub beside the executable"
  done
  ls "$home"/TESTI/*.TXT >/dev/null 2>&1 || fail "no tale in lib/valdorsa/TESTI"
  for cue in si1 si2 si3 si4 no; do
    [ -f "$home/suoni/$cue.wav" ] || fail "no sound $cue.wav"
  done
  [ -f "$home/fotografie/valdorsa2.jpg" ] || fail "no fallback author photo"

  # A relative link, so the tree works wherever it is unpacked.
  [ -L "$root/bin/valdorsa" ] || fail "bin/valdorsa is not a symbolic link"
  [ "$(readlink "$root/bin/valdorsa")" = "../lib/valdorsa/valdorsa" ] ||
    fail "bin/valdorsa points to $(readlink "$root/bin/valdorsa")"
  [ "$(readlink -f "$root/bin/valdorsa")" = "$(readlink -f "$home/valdorsa")" ] ||
    fail "bin/valdorsa does not resolve to the executable"

  [ -x "$home/valdorsa-autore" ] && [ ! -L "$home/valdorsa-autore" ] || fail "no tool at lib/valdorsa/valdorsa-autore"
  [ "$(readlink "$root/bin/valdorsa-autore")" = "../lib/valdorsa/valdorsa-autore" ] ||
    fail "bin/valdorsa-autore is not a link to ../lib/valdorsa/valdorsa-autore"
  check_data_folder_order "$root" "$home"

  [ -f "$root/share/doc/valdorsa/copyright" ] || fail "no copyright file in share/doc/valdorsa"
  gzip -t "$root/share/doc/valdorsa/changelog.gz" || fail "no compressed changelog in share/doc/valdorsa"
  for page in valdorsa valdorsa-autore; do
    zcat "$root/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "no manual page $page.1.gz"
  done

  local desktop=$root/share/applications/$id.desktop
  local metainfo=$root/share/metainfo/$id.metainfo.xml
  [ -f "$desktop" ] || fail "no desktop entry $id.desktop"
  [ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
  need desktop-file-validate desktop-file-utils
  need appstreamcli appstream
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"
  grep -qx 'Icon=valdorsa' "$desktop" || fail "the desktop entry does not name the icon valdorsa"
  # The tool's own entry, which also opens a tale shared as one file.
  local tool=$root/share/applications/$tool_id.desktop
  local tool_metainfo=$root/share/metainfo/$tool_id.metainfo.xml
  local mime=$root/share/mime/packages/valdorsa.xml
  [ -f "$tool" ] || fail "no desktop entry $tool_id.desktop for the tool"
  [ -f "$tool_metainfo" ] || fail "no metainfo $tool_id.metainfo.xml for the tool"
  desktop-file-validate "$tool" || fail "desktop-file-validate rejects $tool"
  appstreamcli validate --no-net --explain "$tool_metainfo" || fail "appstreamcli rejects $tool_metainfo"
  grep -qx 'MimeType=application/x-valdorsa-fiaba;' "$tool" && grep -qx 'Exec=valdorsa-autore --apri %f' "$tool" ||
    fail "$tool_id.desktop does not open application/x-valdorsa-fiaba with valdorsa-autore --apri"
  grep -qx 'Icon=valdorsa-autore' "$tool" || fail "the tool's desktop entry does not name the icon valdorsa-autore"
  grep -q '<launchable type="desktop-id">'"$tool_id"'.desktop</launchable>' "$tool_metainfo" ||
    fail "the tool's metainfo does not launch $tool_id.desktop"
  [ -f "$root/share/icons/hicolor/256x256/apps/valdorsa-autore.png" ] || fail "no icon valdorsa-autore.png for the tool"
  for placeholder in example.org org.example example.com; do
    if grep -rl "$placeholder" "$root/share/applications" "$root/share/metainfo" "$root/share/doc/valdorsa"; then
      fail "a placeholder $placeholder is left in the files above"
    fi
  done
  [ -f "$mime" ] || fail "no MIME type share/mime/packages/valdorsa.xml"
  python3 - "$mime" <<'PY' || fail "share/mime/packages/valdorsa.xml does not give *.fiaba the type application/x-valdorsa-fiaba"
import sys, xml.etree.ElementTree as et
ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
tipi = {t.get("type"): [g.get("pattern") for g in t.iter(ns + "glob")] for t in et.parse(sys.argv[1]).iter(ns + "mime-type")}
sys.exit(0 if tipi.get("application/x-valdorsa-fiaba") == ["*.fiaba"] else 1)
PY
  grep -q '^Categories=.*Education;' "$desktop" && grep -q '^Categories=.*KidsGame;' "$desktop" ||
    fail "the desktop entry is not in Education and KidsGame"
  grep -q '<content_rating type="oars-1' "$metainfo" || fail "no OARS rating"
  grep -q '<launchable type="desktop-id">'"$id"'.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"

  local png=$root/share/icons/hicolor/256x256/apps/valdorsa.png
  local svg=$root/share/icons/hicolor/scalable/apps/valdorsa.svg
  if [ -f "$png" ]; then
    # Width and height are the 4-byte words at offsets 16 and 20 of a PNG.
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$size" = "256x256" ] || fail "the 256x256 icon is $size"
  else
    echo "note: no 256x256 icon installed"
  fi
  if [ -f "$svg" ]; then
    grep -q '<svg' "$svg" || fail "the scalable icon is not SVG"
  else
    echo "note: no scalable icon installed"
  fi
}

# The installed tool, started through its link, takes a teacher's own folder before the sample
# folder beside the executable, which nobody but an administrator can write; without one it takes
# the sample folder, and finds it sound. The program finds its folder by the same code.
check_data_folder_order() {
  local root=$1 home=$2 user out
  user=$(mktemp -d)
  mkdir -p "$user/share/valdorsa" "$user/empty"
  cp -r "$home"/TESTI "$home"/immagini "$home"/fotografie "$home"/suoni "$user/share/valdorsa/"
  out=$(env -u VALDORSA_CARTELLA XDG_DATA_HOME="$user/share" XDG_DATA_DIRS="$user/none" \
        "$root/bin/valdorsa-autore" --controlla 2>&1) || { rm -rf "$user"; fail "the check of the user's folder failed: $out"; }
  grep -qF "\"$user/share/valdorsa\" (la cartella personale)" <<<"$out" ||
    { rm -rf "$user"; fail "the installed tool did not take the user's folder first: $out"; }
  out=$(env -u VALDORSA_CARTELLA XDG_DATA_HOME="$user/empty" XDG_DATA_DIRS="$user/none" \
        "$root/bin/valdorsa-autore" --controlla 2>&1) || { rm -rf "$user"; fail "the check of the sample folder failed: $out"; }
  grep -qF "\"$(readlink -f "$home")\" (la cartella del programma)" <<<"$out" ||
    { rm -rf "$user"; fail "without a user's folder the installed tool did not take the one beside it: $out"; }
  rm -rf "$user"
}
