# SPDX-License-Identifier: GPL-3.0-or-later
"""Places and things: sky, ground, trees, sun and moon, houses and furniture.

Coordinates are those of an 800 x 600 picture; objects stand on (x, y) = the middle of
their base, so that scenes place them on a ground line.
"""
import math

from drawing import (OL, SW, Arto, Cerchio, Cuore, Ellisse, Gruppo, Linea, Occhi, Percorso, Poligono,
                     Rettangolo, Sorriso, Stella, _n)

VERDE = "#6cc24a"
VERDE_SCURO = "#3e9a3a"
MARRONE = "#8a5a33"
CIELO = "#8fd3ff"


def Blob(cerchi, fill):
    """Overlapping circles with one outline around their union (a cloud, a tree crown)."""
    under = "".join(Cerchio(x, y, r, fill, sw=SW * 2) for x, y, r in cerchi)
    over = "".join(Cerchio(x, y, r, fill, sw=0) for x, y, r in cerchi)
    return under + over


def Cielo(colore=CIELO, w=800, h=600):
    return Rettangolo(-10, -10, w + 20, h + 20, colore, sw=0)


def Terreno(y, colore=VERDE, onda=12, w=800, h=600):
    d = f"M-20,{y} " + " ".join(
        f"Q{_n(x + 50)},{_n(y - onda if (x // 100) % 2 == 0 else y + onda)} {x + 100},{y}" for x in range(-20, w + 20, 100))
    d += f" L{w + 100},{h + 20} L-20,{h + 20} Z"
    return Percorso(d, colore)


def Collina(cx, cy, rx, ry, colore="#8fd86b"):
    return Ellisse(cx, cy, rx, ry, colore)


def Sole(x, y, r=50, volto=True, colore="#ffd23f"):
    raggi = []
    for i in range(12):
        a = math.radians(i * 30)
        a1, a2 = a - 0.13, a + 0.13
        raggi.append(Poligono([(x + (r + 8) * math.cos(a1), y + (r + 8) * math.sin(a1)),
                               (x + (r + 30) * math.cos(a), y + (r + 30) * math.sin(a)),
                               (x + (r + 8) * math.cos(a2), y + (r + 8) * math.sin(a2))], "#ffb703", sw=3))
    out = "".join(raggi) + Cerchio(x, y, r, colore)
    if volto:
        out += Occhi(x, y - r * 0.12, r * 0.3, r * 0.09) + Sorriso(x, y + r * 0.22, r * 0.3)
        out += Cerchio(x - r * 0.5, y + r * 0.15, r * 0.12, "#ff9f43", sw=0) + Cerchio(x + r * 0.5, y + r * 0.15, r * 0.12, "#ff9f43", sw=0)
    return out


def SoleTramonto(x, y, r=70):
    return Cerchio(x, y, r, "#ff8c42")


def Luna(x, y, r=45, volto=True):
    # A crescent: the outer circle less a circle shifted to the right.
    d = (f"M{_n(x)},{_n(y - r)} A{r},{r} 0 0 0 {_n(x)},{_n(y + r)} "
         f"A{_n(r * 1.25)},{_n(r * 1.25)} 0 0 1 {_n(x)},{_n(y - r)} Z")
    out = Percorso(d, "#fff3a8")
    if volto:
        out += Cerchio(x - r * 0.62, y - r * 0.15, r * 0.09, OL, sw=0)
        out += Percorso(f"M{_n(x - r * 0.82)},{_n(y + r * 0.22)} q{_n(r * 0.12)},{_n(r * 0.15)} {_n(r * 0.3)},{_n(r * 0.05)}", sw=3)
    return out


def Stelle(posti, r=12):
    return "".join(Stella(x, y, r * k, "#fff3a8", sw=3) for x, y, k in posti)


def Nuvola(x, y, s=1.0, colore="#ffffff"):
    c = [(-45, 0, 30), (-10, -18, 38), (32, -5, 32), (60, 8, 22), (5, 12, 28), (-30, 14, 24)]
    return Gruppo(Blob(c, colore), x, y, s)


def Albero(x, y, s=1.0, chioma=VERDE_SCURO, frutti=None):
    tronco = Percorso("M-14,0 L-10,-90 L10,-90 L14,0 Z", MARRONE)
    c = [(0, -150, 55), (-45, -115, 40), (45, -115, 40), (-30, -175, 38), (30, -178, 38), (0, -105, 40)]
    out = tronco + Blob(c, chioma)
    if frutti:
        for fx, fy in ((-30, -130), (25, -150), (5, -175), (40, -105), (-10, -110)):
            out += Cerchio(fx, fy, 8, frutti, sw=3)
    return Gruppo(out, x, y, s)


def Pino(x, y, s=1.0, colore="#2f8f4e", neve=False):
    out = Rettangolo(-10, -30, 20, 30, MARRONE)
    for i, (w, top, bot) in enumerate(((70, -110, -25), (55, -160, -80), (40, -200, -130))):
        out += Poligono([(-w, bot), (0, top), (w, bot)], colore)
        if neve:
            out += Poligono([(-w * 0.45, top + (bot - top) * 0.45), (0, top), (w * 0.45, top + (bot - top) * 0.45),
                             (w * 0.2, top + (bot - top) * 0.55), (-w * 0.1, top + (bot - top) * 0.42)], "#ffffff", sw=3)
    return Gruppo(out, x, y, s)


def Cespuglio(x, y, s=1.0, colore="#4fb345", fiori=None):
    c = [(-35, -20, 26), (0, -32, 32), (35, -20, 26), (-15, -10, 22), (18, -8, 22)]
    out = Blob(c, colore) + Percorso("M-62,0 L62,0", sw=SW)
    if fiori:
        for fx, fy in ((-30, -30), (5, -45), (30, -25)):
            out += Cerchio(fx, fy, 6, fiori, sw=3)
    return Gruppo(out, x, y, s)


def Fiore(x, y, s=1.0, colore="#ff5d8f", centro="#ffd23f"):
    out = Arto([(0, 0), (0, -38)], VERDE, 4)
    out += Ellisse(9, -18, 9, 5, VERDE, sw=3)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out += Cerchio(11 * math.cos(a), -48 + 11 * math.sin(a), 8, colore, sw=3)
    out += Cerchio(0, -48, 7, centro, sw=3)
    return Gruppo(out, x, y, s)


def Prato(fiori, s=0.9):
    colori = ("#ff5d8f", "#ffd23f", "#ffffff", "#b388ff", "#ff8c42")
    return "".join(Fiore(x, y, s, colori[i % len(colori)]) for i, (x, y) in enumerate(fiori))


def Erba(x, y, s=1.0, colore=VERDE_SCURO):
    return Gruppo(Percorso("M-12,0 L-8,-18 L-3,-4 L2,-24 L6,-4 L12,-16 L14,0", colore, sw=3), x, y, s)


def Sentiero(punti_sx, punti_dx, colore="#e8c07d"):
    pts = list(punti_sx) + list(reversed(punti_dx))
    d = "M" + " L".join(f"{_n(a)},{_n(b)}" for a, b in pts) + " Z"
    return Percorso(d, colore)


def Casetta(x, y, s=1.0, muro="#fff1c1", tetto="#e04e39", porta="#9c5b2e", tende="#ff8fab",
            porta_aperta=False, finestra_volto=None):
    """The little cottage (grandmother's, the mother's): base 240 wide, roof to -250."""
    out = Rettangolo(70, -245, 30, 60, "#b5523b")  # chimney
    out += Rettangolo(-110, -150, 220, 150, muro)
    out += Poligono([(-135, -145), (0, -250), (135, -145)], tetto)
    out += Percorso("M-120,-150 L120,-150", sw=SW)
    if porta_aperta:
        out += Rettangolo(-35, -100, 50, 100, "#3a2a20")
        out += Percorso("M-35,0 L-60,-10 L-60,-92 L-35,-100 Z", porta)
    else:
        out += Percorso("M-35,0 L-35,-80 Q-10,-108 15,-80 L15,0 Z", porta)
        out += Cerchio(5, -42, 5, "#ffd23f", sw=3)
    # window with curtains, optionally with a face looking out
    out += Rettangolo(40, -115, 55, 50, "#bfe8ff")
    if finestra_volto:
        out += finestra_volto
    out += Percorso("M40,-115 Q52,-95 43,-65 L40,-65 Z", tende, sw=3) + Percorso("M95,-115 Q83,-95 92,-65 L95,-65 Z", tende, sw=3)
    out += Percorso("M67.5,-115 L67.5,-65 M40,-90 L95,-90", sw=4)
    out += Rettangolo(34, -68, 67, 9, "#c98b55", sw=4)
    out += Rettangolo(-95, -120, 40, 36, "#bfe8ff") + Percorso("M-75,-120 L-75,-84 M-95,-102 L-55,-102", sw=4)
    return Gruppo(out, x, y, s)


def CasaPaglia(x, y, s=1.0, rotta=False):
    """Straw hut: yellow walls with straw strokes and a shaggy thatch."""
    out = Rettangolo(-95, -130, 190, 130, "#f6d04d")
    for i in range(-85, 95, 18):
        out += Percorso(f"M{i},-122 l4,110", sw=3, extra='stroke="#c9952c"')
    out += Percorso("M-25,0 L-25,-75 Q0,-100 25,-75 L25,0 Z", "#c9952c")
    fr = " ".join(f"L{_n(-125 + i * 25)},{-118 if i % 2 else -128}" for i in range(11))
    out += Percorso(f"M-125,-128 L0,-235 L125,-128 {fr} Z", "#e9b53b")
    for i in range(-90, 100, 30):
        out += Percorso(f"M{_n(i * 0.3)},-215 L{i},-132", sw=3, extra='stroke="#b9832a"')
    out += Rettangolo(45, -100, 35, 30, "#bfe8ff")
    return Gruppo(out, x, y, s)


def CasaLegno(x, y, s=1.0):
    out = Rettangolo(-95, -135, 190, 135, "#c7834a")
    for yy in range(-115, 0, 22):
        out += Percorso(f"M-95,{yy} L95,{yy}", sw=3)
    for xx, yy in ((-70, -125), (40, -103), (-20, -37), (70, -59), (-60, -15)):
        out += Cerchio(xx, yy, 3, OL, sw=0)
    out += Rettangolo(-25, -85, 50, 85, "#8a5a33")
    out += Percorso("M-25,-85 L25,0 M25,-85 L-25,0", sw=3)
    out += Poligono([(-120, -130), (0, -225), (120, -130)], "#9c5b2e")
    for i in range(1, 5):
        out += Percorso(f"M{_n(-120 + i * 24)},{_n(-130 - i * 19)} L{_n(120 - i * 24)},{_n(-130 - i * 19)}", sw=3)
    out += Rettangolo(45, -110, 35, 35, "#bfe8ff") + Percorso("M62.5,-110 L62.5,-75", sw=3)
    return Gruppo(out, x, y, s)


def Mattoni(x0, y0, w, h, righe_h=20, mattone_w=40):
    """Brick courses inside a box, each row offset by half a brick."""
    out = ""
    r = 0
    yy = y0 + h
    while yy > y0 + 0.5:
        top = max(y0, yy - righe_h)
        out += Percorso(f"M{_n(x0)},{_n(top)} L{_n(x0 + w)},{_n(top)}", sw=3, extra='stroke="#7a2a1c"')
        off = (mattone_w / 2) if r % 2 else 0
        xx = x0 + off + mattone_w
        while xx < x0 + w - 2:
            out += Percorso(f"M{_n(xx)},{_n(top)} L{_n(xx)},{_n(yy)}", sw=3, extra='stroke="#7a2a1c"')
            xx += mattone_w
        yy -= righe_h
        r += 1
    return out


def CasaMattoni(x, y, s=1.0, altezza=1.0, fumo=False, luce=False):
    """Brick house; altezza < 1 draws it half built (walls only, up to that fraction)."""
    H = 150
    out = ""
    if altezza >= 1:
        out += Rettangolo(55, -250, 36, 80, "#b8412f") + Mattoni(55, -250, 36, 80, 16, 18)
        if fumo:
            out += Blob([(75, -270, 14), (85, -292, 17), (70, -315, 20)], "#d9d9d9")
    hh = H * min(altezza, 1)
    out += Rettangolo(-105, -hh, 210, hh, "#d2533c") + Mattoni(-105, -hh, 210, hh)
    out += Rettangolo(-105, -hh, 210, hh, "none")
    if altezza >= 1:
        out += Poligono([(-130, -H + 5), (0, -240), (130, -H + 5)], "#5a6b7d")
        out += Percorso("M-25,0 L-25,-80 Q0,-105 25,-80 L25,0 Z", "#2f6fb5")
        out += Cerchio(15, -40, 4, "#ffd23f", sw=3)
        vetro = "#ffe27a" if luce else "#bfe8ff"
        out += Rettangolo(45, -120, 40, 40, vetro) + Percorso("M65,-120 L65,-80 M45,-100 L85,-100", sw=3)
        out += Rettangolo(-85, -120, 40, 40, vetro) + Percorso("M-65,-120 L-65,-80 M-85,-100 L-45,-100", sw=3)
    return Gruppo(out, x, y, s)


def Staccionata(x0, x1, y, colore="#f4e1c1", alta=50):
    out = Rettangolo(x0, y - alta * 0.75, x1 - x0, 10, colore, sw=4) + Rettangolo(x0, y - alta * 0.35, x1 - x0, 10, colore, sw=4)
    xx = x0 + 5
    while xx < x1 - 10:
        out += Poligono([(xx, y), (xx, y - alta), (xx + 9, y - alta - 10), (xx + 18, y - alta), (xx + 18, y)], colore, sw=4)
        xx += 34
    return out


def Stagno(cx, cy, rx, ry, colore="#4fb3f0", ghiaccio=False):
    out = Ellisse(cx, cy, rx, ry, "#dff4ff" if ghiaccio else colore)
    if ghiaccio:
        out += Percorso(f"M{_n(cx - rx * 0.5)},{_n(cy - ry * 0.2)} l40,10 l-10,25 M{_n(cx + rx * 0.2)},{_n(cy - ry * 0.4)} l30,25 l35,-5", sw=3,
                        extra='stroke="#7fb8d8"')
    else:
        for dx, dy in ((-0.5, -0.2), (0.3, 0.3), (0.1, -0.45)):
            out += Percorso(f"M{_n(cx + dx * rx - 25)},{_n(cy + dy * ry)} q25,-10 50,0", sw=3, extra='stroke="#ffffff"')
    return out


def Canne(x, y, s=1.0, colore="#5a9c3a"):
    out = ""
    for dx, h, c in ((-18, 120, -6), (0, 150, 2), (16, 110, 8), (30, 135, 12)):
        out += Arto([(dx, 0), (dx + c, -h)], colore, 5)
        out += Ellisse(dx + c, -h + 8, 7, 20, "#8a5a33", sw=3)
    for dx, c in ((-25, -30), (8, 35), (35, 25)):
        out += Percorso(f"M{dx},0 Q{dx + c * 0.3},-40 {dx + c},-75 Q{dx + c * 0.5},-38 {dx + 6},0 Z", VERDE, sw=3)
    return Gruppo(out, x, y, s)


def FiocchiNeve(posti):
    out = ""
    for x, y, r in posti:
        out += Cerchio(x, y, r, "#ffffff", sw=2.5)
    return out


def Parete(colore, decoro="#ffffff", w=800, h=600, y_pavimento=440, pavimento="#c98b55"):
    out = Rettangolo(-10, -10, w + 20, y_pavimento + 10, colore, sw=0)
    for i in range(0, w + 40, 80):
        for j in range(30, y_pavimento - 20, 80):
            out += Cerchio(i + (40 if (j // 80) % 2 else 0), j, 6, decoro, sw=0, extra='opacity="0.45"')
    out += Rettangolo(-10, y_pavimento, w + 20, h - y_pavimento + 10, pavimento)
    for i in range(-10, w + 20, 90):
        out += Percorso(f"M{i},{y_pavimento} L{i - 40},{h + 10}", sw=3, extra='stroke="#8a5a33"')
    out += Rettangolo(-10, y_pavimento - 18, w + 20, 18, "#f4e1c1", sw=4)
    return out


def FinestraInterna(x, y, w=150, h=130, cielo=CIELO, dentro="", tende="#ffd23f"):
    out = Rettangolo(x, y, w, h, cielo)
    out += dentro
    out += Percorso(f"M{x + w / 2},{y} L{x + w / 2},{y + h} M{x},{y + h / 2} L{x + w},{y + h / 2}", sw=6, extra='stroke="#f4e1c1"')
    out += Rettangolo(x, y, w, h, "none", sw=SW + 2)
    out += Percorso(f"M{x - 25},{y - 10} Q{x + 10},{y + h * 0.5} {x - 5},{y + h + 15} L{x - 25},{y + h + 15} Z", tende)
    out += Percorso(f"M{x + w + 25},{y - 10} Q{x + w - 10},{y + h * 0.5} {x + w + 5},{y + h + 15} L{x + w + 25},{y + h + 15} Z", tende)
    out += Rettangolo(x - 30, y - 18, w + 60, 12, "#8a5a33", sw=4)
    return out


def Letto(x, y, s=1.0, coperta="#7ec8e3"):
    """A bed seen from the side, headboard on the left; the pillow top is at about (-95, -120)."""
    out = Rettangolo(-150, -190, 26, 190, "#9c5b2e", r=8)
    out += Rettangolo(130, -110, 22, 110, "#9c5b2e", r=8)
    out += Rettangolo(-130, -85, 270, 45, "#c98b55")
    out += Ellisse(-90, -100, 40, 20, "#ffffff")
    return Gruppo(out, x, y, s)


def Coperta(x, y, s=1.0, colore="#7ec8e3"):
    out = Percorso("M-60,-80 Q-55,-130 0,-125 L135,-120 Q145,-80 140,-40 L-60,-40 Z", colore)
    for xx in (10, 60, 110):
        out += Cerchio(xx, -90, 8, "#ffffff", sw=0, extra='opacity="0.7"')
    return Gruppo(out, x, y, s)


def Armadio(x, y, s=1.0, aperto=False, dentro=""):
    out = Rettangolo(-70, -250, 140, 250, "#b06b36", r=6)
    if aperto:
        out += Rettangolo(-60, -240, 120, 230, "#5a3a22")
        out += dentro
        out += Percorso("M-60,-240 L-110,-225 L-110,-25 L-60,-10 Z", "#c98b55")
        out += Percorso("M60,-240 L110,-225 L110,-25 L60,-10 Z", "#c98b55")
    else:
        out += Percorso("M0,-245 L0,-5", sw=SW)
        out += Cerchio(-10, -125, 6, "#ffd23f", sw=3) + Cerchio(10, -125, 6, "#ffd23f", sw=3)
        out += Rettangolo(-55, -230, 45, 80, "none", sw=3) + Rettangolo(10, -230, 45, 80, "none", sw=3)
    out += Rettangolo(-80, -262, 160, 16, "#8a5a33", sw=4)
    return Gruppo(out, x, y, s)


def Tavolo(x, y, s=1.0, tovaglia="#ff6b6b"):
    out = Rettangolo(-130, -100, 16, 100, "#8a5a33") + Rettangolo(114, -100, 16, 100, "#8a5a33")
    out += Percorso("M-150,-130 L150,-130 L160,-85 L-160,-85 Z", tovaglia)
    for xx in range(-140, 150, 40):
        out += Rettangolo(xx, -125, 20, 16, "#ffffff", sw=0, extra='opacity="0.75"')
    return Gruppo(out, x, y, s)


def Torta(x, y, s=1.0):
    out = Rettangolo(-45, -50, 90, 50, "#f7c59f", r=8)
    out += Percorso("M-45,-38 Q-35,-25 -25,-38 Q-15,-25 -5,-38 Q5,-25 15,-38 Q25,-25 35,-38 Q40,-30 45,-38 L45,-44 Q45,-52 35,-52 L-35,-52 Q-45,-52 -45,-44 Z",
                    "#ffffff", sw=3)
    for xx in (-25, 0, 25):
        out += Cerchio(xx, -58, 8, "#e0302f", sw=3)
    out += Ellisse(0, 0, 60, 8, "#ffffff", sw=3)
    return Gruppo(out, x, y, s)


def Cestino(x, y, s=1.0):
    """A wicker basket with a checked cloth; (x, y) is the middle of its handle top."""
    out = Percorso("M-22,28 Q-24,-8 0,-8 Q24,-8 22,28", sw=5)
    out += Percorso("M-30,25 L30,25 L22,55 L-22,55 Z", "#c98b55")
    out += Percorso("M-26,36 L26,36 M-24,46 L24,46", sw=3)
    out += Percorso("M-24,25 Q-10,12 0,20 Q12,10 24,25 Z", "#ffffff", sw=3)
    out += Cerchio(-8, 20, 3, "#e0302f", sw=0) + Cerchio(8, 18, 3, "#e0302f", sw=0)
    return Gruppo(out, x, y, s)


def Bandiera(x, y, s=1.0, a_scacchi=True):
    out = Arto([(0, 0), (0, -120)], "#8a5a33", 5)
    out += Rettangolo(0, -120, 70, 48, "#ffffff")
    if a_scacchi:
        for i in range(5):
            for j in range(3):
                if (i + j) % 2 == 0:
                    out += Rettangolo(i * 14, -120 + j * 16, 14, 16, OL, sw=0)
        out += Rettangolo(0, -120, 70, 48, "none")
    return Gruppo(out, x, y, s)


def Striscione(x0, x1, y_top, colore="#ff5d8f", paletti="#f4e1c1", y_terra=None, nastro=False):
    """Two poles with a banner between them: start or finish of the race."""
    out = ""
    yb = y_terra if y_terra is not None else y_top + 160
    out += Rettangolo(x0 - 8, y_top, 16, yb - y_top, paletti) + Rettangolo(x1 - 8, y_top, 16, yb - y_top, paletti)
    out += Rettangolo(x0, y_top + 5, x1 - x0, 45, colore)
    n = int((x1 - x0) // 30)
    for i in range(n):
        if i % 2 == 0:
            out += Rettangolo(x0 + i * (x1 - x0) / n, y_top + 5, (x1 - x0) / n, 22, "#ffffff", sw=0)
        else:
            out += Rettangolo(x0 + i * (x1 - x0) / n, y_top + 27, (x1 - x0) / n, 23, "#ffffff", sw=0)
    out += Rettangolo(x0, y_top + 5, x1 - x0, 45, "none")
    if nastro:
        out += Percorso(f"M{x0},{yb - 70} Q{(x0 + x1) / 2},{yb - 55} {x1},{yb - 70}", sw=12, extra='stroke="#2b1a10"')
        out += Percorso(f"M{x0},{yb - 70} Q{(x0 + x1) / 2},{yb - 55} {x1},{yb - 70}", sw=6, extra='stroke="#ff3b3b"')
    return out


def Camino(x, y, s=1.0, fuoco=True):
    out = Rettangolo(-110, -220, 220, 220, "#b8412f") + Mattoni(-110, -220, 220, 220, 22, 44)
    out += Rettangolo(-110, -220, 220, 220, "none")
    out += Rettangolo(-130, -240, 260, 24, "#8a5a33")
    out += Percorso("M-70,0 L-70,-110 Q0,-160 70,-110 L70,0 Z", "#3a2a20")
    if fuoco:
        out += Percorso("M-45,0 Q-50,-50 -20,-80 Q-20,-45 0,-40 Q-5,-90 25,-110 Q25,-60 45,-45 Q55,-20 45,0 Z", "#ff8c42", sw=4)
        out += Percorso("M-25,0 Q-25,-30 -5,-45 Q0,-25 15,-25 Q30,-15 25,0 Z", "#ffd23f", sw=3)
    return Gruppo(out, x, y, s)


def Pentola(x, y, s=1.0, vapore=True):
    out = Percorso("M-55,-70 L55,-70 L48,-5 Q0,8 -48,-5 Z", "#5a6b7d")
    out += Rettangolo(-62, -78, 124, 14, "#7a8ca0", r=5)
    out += Percorso("M-62,-60 q-18,0 -18,15 M62,-60 q18,0 18,15", sw=5)
    if vapore:
        out += Blob([(-20, -100, 14), (5, -118, 18), (-10, -145, 16), (20, -155, 13)], "#eeeeee")
    return Gruppo(out, x, y, s)


def LineeVento(x, y, s=1.0, verso=1):
    out = ""
    for i, (dy, ln) in enumerate(((-40, 120), (0, 160), (40, 110))):
        d = f"M0,{dy} q{_n(verso * ln * 0.5)},-18 {_n(verso * ln)},0 q{_n(verso * 22)},12 {_n(verso * 8)},26"
        out += Percorso(d, sw=11) + Percorso(d, sw=5, extra='stroke="#ffffff"')
    return Gruppo(out, x, y, s)


def LineeMoto(x, y, s=1.0, verso=-1, n=3):
    out = ""
    for i in range(n):
        dy = (i - (n - 1) / 2) * 26
        out += Percorso(f"M0,{_n(dy)} l{_n(verso * (70 - abs(dy)))},0", sw=7, extra='stroke="#ffffff"')
    return Gruppo(out, x, y, s)


def Gocce(x, y, s=1.0):
    out = ""
    for dx, dy in ((0, 0), (22, 14)):
        out += Percorso(f"M{dx},{dy - 12} Q{dx + 8},{dy} {dx},{dy + 4} Q{dx - 8},{dy} {dx},{dy - 12} Z", "#8fd3ff", sw=3)
    return Gruppo(out, x, y, s)


def Coriandoli(posti):
    colori = ("#ff5d8f", "#ffd23f", "#4cc9f0", "#7ae582", "#b388ff", "#ff8c42")
    out = ""
    for i, (x, y) in enumerate(posti):
        c = colori[i % len(colori)]
        if i % 3 == 0:
            out += Stella(x, y, 13, c, sw=3)
        elif i % 3 == 1:
            out += Cerchio(x, y, 7, c, sw=3)
        else:
            out += Rettangolo(x - 6, y - 6, 12, 12, c, sw=3, extra=f'transform="rotate(30 {x} {y})"')
    return out


def Nido(x, y, s=1.0):
    out = Ellisse(0, -10, 110, 28, "#b07a45")
    for i in range(-95, 100, 22):
        out += Percorso(f"M{i},-24 q12,10 26,4", sw=3)
    return Gruppo(out, x, y, s)


def Uovo(x, y, s=1.0, rotto=False, colore="#fffbea"):
    if rotto:
        out = Percorso("M-22,-4 Q-24,-26 -18,-30 L-10,-22 L-2,-32 L6,-22 L14,-32 L20,-26 Q24,-4 0,0 Q-20,0 -22,-4 Z", colore, sw=4)
    else:
        out = Percorso("M0,0 Q-24,0 -22,-30 Q-18,-58 0,-58 Q18,-58 22,-30 Q24,0 0,0 Z", colore, sw=4)
    return Gruppo(out, x, y, s)


def Fienile(x, y, s=1.0):
    out = Rettangolo(-110, -150, 220, 150, "#d6402f")
    out += Poligono([(-125, -145), (-90, -215), (90, -215), (125, -145)], "#8c2b22")
    out += Rettangolo(-45, -110, 90, 110, "#f4e1c1")
    out += Percorso("M-45,-110 L45,0 M45,-110 L-45,0", sw=5)
    out += Rettangolo(-25, -195, 50, 38, "#f4e1c1") + Percorso("M-25,-195 L25,-157 M25,-195 L-25,-157", sw=4)
    return Gruppo(out, x, y, s)


def Sasso(x, y, s=1.0, colore="#b8b8c8"):
    return Gruppo(Percorso("M-30,0 Q-35,-25 -10,-30 Q15,-38 30,-20 Q38,0 30,0 Z", colore), x, y, s)
