# SPDX-License-Identifier: GPL-3.0-or-later
"""SVG building blocks for the picture-book style: flat fills, one thick dark outline.

Every shape inherits stroke colour, width and round joins from the root group that
Documento() writes, so a picture only states fills; Gruppo() scales the outline with
its content, which keeps near and far figures in proportion.
"""
import math
import os
import subprocess

OL = "#2b1a10"  # outline colour, a warm near-black that reads softer than pure black
SW = 5


def _n(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def _a(fill, sw=None, extra=""):
    s = f' fill="{fill}"'
    if sw is not None:
        s += ' stroke="none"' if sw == 0 else f' stroke-width="{_n(sw)}"'
    return s + (" " + extra if extra else "")


def Percorso(d, fill="none", sw=None, extra=""):
    return f'<path d="{d}"{_a(fill, sw, extra)}/>'


def Cerchio(cx, cy, r, fill, sw=None, extra=""):
    return f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(r)}"{_a(fill, sw, extra)}/>'


def Ellisse(cx, cy, rx, ry, fill, sw=None, extra=""):
    return f'<ellipse cx="{_n(cx)}" cy="{_n(cy)}" rx="{_n(rx)}" ry="{_n(ry)}"{_a(fill, sw, extra)}/>'


def Rettangolo(x, y, w, h, fill, sw=None, r=0, extra=""):
    rr = f' rx="{_n(r)}"' if r else ""
    return f'<rect x="{_n(x)}" y="{_n(y)}" width="{_n(w)}" height="{_n(h)}"{rr}{_a(fill, sw, extra)}/>'


def Poligono(punti, fill, sw=None, extra=""):
    p = " ".join(f"{_n(x)},{_n(y)}" for x, y in punti)
    return f'<polygon points="{p}"{_a(fill, sw, extra)}/>'


def Linea(punti, sw=SW, colore=OL):
    p = " ".join(f"{_n(x)},{_n(y)}" for x, y in punti)
    return f'<polyline points="{p}" fill="none" stroke="{colore}" stroke-width="{_n(sw)}"/>'


def Arto(punti, colore, w=12):
    """A limb: a coloured band with the outline around it, so arms and legs need no path."""
    return Linea(punti, w + 2 * SW, OL) + Linea(punti, w, colore)


def Gruppo(contenuto, x=0, y=0, s=1.0, flip=False, rot=0):
    if isinstance(contenuto, (list, tuple)):
        contenuto = "".join(contenuto)
    t = f"translate({_n(x)},{_n(y)})"
    if rot:
        t += f" rotate({_n(rot)})"
    if s != 1 or flip:
        t += f" scale({_n(-s if flip else s)},{_n(s)})"
    return f'<g transform="{t}">{contenuto}</g>'


def Documento(w, h, contenuto, sfondo=None):
    if isinstance(contenuto, (list, tuple)):
        contenuto = "".join(contenuto)
    bg = f'<rect x="0" y="0" width="{w}" height="{h}" fill="{sfondo}"/>' if sfondo else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{bg}<g stroke="{OL}" stroke-width="{SW}" stroke-linejoin="round" stroke-linecap="round">'
            f"{contenuto}</g></svg>\n")


# Faces: dot eyes with a glint, read well down to tile size.
def Occhi(cx, cy, dx, r=5, look=0, chiusi=False):
    if chiusi:
        return "".join(Percorso(f"M{_n(x - r * 1.4)},{_n(cy)} q{_n(r * 1.4)},{_n(r * 1.3)} {_n(r * 2.8)},0", sw=3)
                       for x in (cx - dx, cx + dx))
    out = []
    for x in (cx - dx, cx + dx):
        out.append(Cerchio(x + look * r * 0.5, cy, r, OL, sw=0))
        out.append(Cerchio(x + look * r * 0.5 - r * 0.35, cy - r * 0.35, r * 0.35, "#ffffff", sw=0))
    return "".join(out)


def Sorriso(cx, cy, w, aperto=False, triste=False, sw=3.5):
    if triste:
        return Percorso(f"M{_n(cx - w)},{_n(cy + w * 0.35)} Q{_n(cx)},{_n(cy - w * 0.45)} {_n(cx + w)},{_n(cy + w * 0.35)}", sw=sw)
    if aperto:
        return Percorso(f"M{_n(cx - w)},{_n(cy)} Q{_n(cx)},{_n(cy + w * 1.5)} {_n(cx + w)},{_n(cy)} Z", "#b8323c", sw=sw)
    return Percorso(f"M{_n(cx - w)},{_n(cy)} Q{_n(cx)},{_n(cy + w * 0.8)} {_n(cx + w)},{_n(cy)}", sw=sw)


def Guance(cx, cy, dx, r=6, colore="#ff8fa3"):
    return Cerchio(cx - dx, cy, r, colore, sw=0, extra='opacity="0.8"') + Cerchio(cx + dx, cy, r, colore, sw=0, extra='opacity="0.8"')


def Stella(cx, cy, r, fill="#ffd23f", punte=5, sw=None, rot=-90):
    pts = []
    for i in range(punte * 2):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(rot + i * 180 / punte)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return Poligono(pts, fill, sw)


def Cuore(cx, cy, s, fill="#ff4d6d", sw=None):
    d = (f"M{_n(cx)},{_n(cy + s * 0.9)} C{_n(cx - s * 1.6)},{_n(cy - s * 0.2)} {_n(cx - s * 0.7)},{_n(cy - s * 1.3)} {_n(cx)},{_n(cy - s * 0.45)} "
         f"C{_n(cx + s * 0.7)},{_n(cy - s * 1.3)} {_n(cx + s * 1.6)},{_n(cy - s * 0.2)} {_n(cx)},{_n(cy + s * 0.9)} Z")
    return Percorso(d, fill, sw)


def Zeta(x, y, s=1.0, colore="#ffffff"):
    """Sleep letters, drawn as shapes so that no font is needed."""
    out = []
    for i, k in enumerate((1.0, 0.75, 0.55)):
        a = s * k * 22
        x0, y0 = x + i * s * 26, y - i * s * 30
        d = f"M{_n(x0)},{_n(y0)} h{_n(a)} l{_n(-a)},{_n(a)} h{_n(a)}"
        out.append(Percorso(d, sw=s * k * 11, extra=f'stroke="{OL}"'))
        out.append(Percorso(d, sw=s * k * 5, extra=f'stroke="{colore}"'))
    return "".join(out)


def Rendi(svg_path, out_path, w, h, qualita=85, colori=None):
    """Render an SVG to JPEG or (palette) PNG at exactly w x h, without metadata."""
    png = out_path + ".tmp.png"
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, svg_path], check=True)
    if out_path.endswith(".jpg"):
        cmd = ["convert", png, "-background", "white", "-alpha", "remove", "-alpha", "off",
               "-strip", "-sampling-factor", "4:2:0", "-quality", str(qualita), out_path]
    else:
        cmd = ["convert", png, "-strip"]
        if colori:
            cmd += ["-dither", "None", "-colors", str(colori)]
        cmd += ["-define", "png:exclude-chunks=date,time", ("PNG8:" if colori else "PNG32:") + out_path]
    subprocess.run(cmd, check=True)
    os.remove(png)
