#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the seed corpus in fuzz/corpus/ again from nothing but ImageMagick and Python.
set -eu
qui=$(cd "$(dirname "$0")" && pwd)
fiabe="$qui/corpus/tale_reader"
disegni="$qui/corpus/picture"
archivi="$qui/corpus/tale_archive"
foto="$qui/corpus/heif"
mkdir -p "$fiabe" "$disegni" "$archivi" "$foto"

python3 - "$fiabe" <<'PY'
import sys, os
d = sys.argv[1]
righe = [b"Il lupo e la volpe", b"Nonna Ada", b"C'era una volta", b"un lupo",
         b"che viveva", b"nel bosco", b"con una volpe", b"e vissero felici"]
def scrivi(nome, dati):
    open(os.path.join(d, nome), "wb").write(dati)
scrivi("crlf.txt", b"\r\n".join(righe) + b"\r\n")
scrivi("lf.txt", b"\n".join(righe) + b"\n")
scrivi("cr.txt", b"\r".join(righe))
scrivi("mixed_ends.txt", b"\r\n".join(righe[:3]) + b"\n\r" + b"\r".join(righe[3:]))
utf8 = [r.replace(b"volpe", "volpe perché città".encode()) for r in righe]
scrivi("utf8.txt", b"\n".join(utf8) + b"\n")
scrivi("utf8_bom.txt", b"\xef\xbb\xbf" + b"\r\n".join(utf8) + b"\r\n")
scrivi("cp1252.txt", b"\r\n".join(r.replace(b"volpe", b"volpe perch\xe9 \x80 \x93") for r in righe))
scrivi("seven_lines.txt", b"\r\n".join(righe[:7]) + b"\r\n")
scrivi("after_eighth.txt", b"\r\n".join(righe) + b"\r\n" + "più".encode() + b"\xff\xfe\r\n")
scrivi("binary.bin", bytes(range(256)) * 2)
testo = "\r\n".join(r.decode() for r in utf8) + "\r\n"
scrivi("utf16le.txt", b"\xff\xfe" + testo.encode("utf-16-le"))
scrivi("utf16be.txt", b"\xfe\xff" + testo.encode("utf-16-be"))
PY

cd "$disegni"
convert -size 64x48 gradient:red-blue -quality 80 small.jpg
convert -size 64x48 gradient:red-blue -quality 80 -interlace JPEG progressive.jpg
convert -size 64x48 gradient:red-blue -sampling-factor 1x1 -quality 80 gray_444.jpg
convert -size 48x32 plasma:fractal -colorspace CMYK cmyk.jpg
convert -size 64x48 gradient:red-blue small.png
convert -size 64x48 gradient:red-blue -interlace PNG -define png:color-type=6 interlaced_alpha.png
convert -size 64x48 gradient:red-blue -colors 16 small.gif
convert -delay 10 -size 32x24 xc:red xc:blue xc:green -loop 0 animated.gif
convert -size 64x48 gradient:red-blue BMP3:small.bmp
convert -size 32x24 gradient:red-blue -colors 8 BMP3:palette_rle.bmp
convert -size 32x32 gradient:red-blue small.ico
convert -size 16x16 gradient:red-blue small.ppm

python3 - <<'PY'
import struct, zlib
jpeg = open("small.jpg", "rb").read()
# Cut inside the entropy-coded data, so that the header is whole and the pixels are not.
scan = jpeg.find(b"\xff\xda")
open("truncated.jpg", "wb").write(jpeg[: scan + (len(jpeg) - scan) // 2])

# An Exif block saying "turn a quarter right" (orientation 6), set right after the start marker.
tiff = b"MM\x00\x2a\x00\x00\x00\x08" + struct.pack(">HHHIHHI", 1, 0x0112, 3, 1, 6, 0, 0)
exif = b"Exif\x00\x00" + tiff
open("exif_rotated.jpg", "wb").write(jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(exif) + 2) + exif + jpeg[2:])

def con_sof(dati, alto, largo):
    # The frame header (SOF0 or SOF2) holds precision, then height, then width.
    for marca in (b"\xff\xc0", b"\xff\xc2"):
        i = dati.find(marca)
        if i >= 0:
            return dati[: i + 5] + struct.pack(">HH", alto, largo) + dati[i + 9 :]
    raise SystemExit("no frame header")
open("huge_header.jpg", "wb").write(con_sof(jpeg, 65000, 65000))
open("large_header.jpg", "wb").write(con_sof(jpeg, 9000, 12000))
open("huge_header_progressive.jpg", "wb").write(con_sof(open("progressive.jpg", "rb").read(), 20000, 20000))

png = open("small.png", "rb").read()
ihdr = png[12:29]
nuovo = ihdr[:4] + struct.pack(">II", 60000, 60000) + ihdr[12:]
open("huge_header.png", "wb").write(png[:12] + nuovo + struct.pack(">I", zlib.crc32(nuovo)) + png[33:])

gif = open("small.gif", "rb").read()
open("huge_header.gif", "wb").write(gif[:6] + struct.pack("<HH", 65535, 65535) + gif[10:])

bmp = open("small.bmp", "rb").read()
open("huge_header.bmp", "wb").write(bmp[:18] + struct.pack("<ii", 60000, -60000) + bmp[26:])
PY

# Tale archives, from the small JPEG above: a sound one, one with its photo missing, and one
# each of the entries an importer must refuse.
python3 - "$archivi" "$disegni/small.jpg" <<'PY'
import sys, os, zipfile, stat
d, jpeg = sys.argv[1], open(sys.argv[2], "rb").read()
fiaba = b"Il lupo\r\nNonna Ada\r\nUno\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei\r\n"
def voci(foto=True):
    v = [("TESTI/lupo.TXT", fiaba, zipfile.ZIP_DEFLATED)]
    v += [("immagini/lupo%d.jpg" % k, jpeg, zipfile.ZIP_STORED) for k in range(1, 7)]
    if foto:
        v.append(("fotografie/lupo.jpg", jpeg, zipfile.ZIP_STORED))
    return v
def scrivi(nome, v, modo=None):
    with zipfile.ZipFile(os.path.join(d, nome), "w") as z:
        for n, dati, metodo in v:
            info = zipfile.ZipInfo(n, (2026, 1, 1, 0, 0, 0))
            info.compress_type = metodo
            info.create_system = 3
            info.external_attr = (modo if modo and n.endswith("1.jpg") else stat.S_IFREG | 0o644) << 16
            z.writestr(info, dati)
scrivi("sound.fiaba", voci())
scrivi("no_photo.fiaba", voci(False))
scrivi("link.fiaba", voci(), stat.S_IFLNK | 0o777)
scrivi("dotdot.fiaba", voci() + [("immagini/../../x", b"x", zipfile.ZIP_STORED)])
scrivi("extra_name.fiaba", voci() + [("immagini/mare.jpg", jpeg, zipfile.ZIP_STORED)])
scan = jpeg.find(b"\xff\xda")
scrivi("cut_picture.fiaba", [(n, jpeg[: scan + (len(jpeg) - scan) // 2] if n.endswith("3.jpg") else dati, m)
                             for n, dati, m in voci()])
PY

# Phone photos, through ImageMagick's HEIC delegate (libheif's encoders).
cd "$foto"
convert -size 64x48 gradient:red-blue -quality 60 small.heic
convert -size 48x64 gradient:red-blue -quality 60 -orient RightTop rotated.heic
convert -size 32x24 gradient:red-blue -quality 60 small.avif
convert -size 32x24 gradient:red-blue -alpha set -channel A -evaluate set 50% -quality 60 alpha.heic
python3 - <<'PY'
import struct
heic = open("small.heic", "rb").read()
# Every "ispe" box (the grid's and the tiles') claiming 60000 x 60000, the pixels unchanged.
enorme = bytearray(heic)
i = heic.find(b"ispe")
while i >= 0:
    enorme[i + 8 : i + 16] = struct.pack(">II", 60000, 60000)
    i = heic.find(b"ispe", i + 16)
open("huge_claim.heic", "wb").write(enorme)
open("truncated.heic", "wb").write(heic[: len(heic) * 2 // 3])
PY
# huge_extent.heic is a finding of fuzz_heif kept as it was: alpha.heic with one byte of the
# "iloc" box changed, so that the grid's data in "idat" claims about 117 MB.
