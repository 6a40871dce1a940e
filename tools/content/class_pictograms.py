# SPDX-License-Identifier: GPL-3.0-or-later
"""The class list's pictures: friendly animals and things a child picks as their own mark on the
"Chi gioca?" cards, so that a child who cannot read yet finds their card. Drawn on a 64 board in
the picture-book style of the menu's pictograms, each unlike the others in shape and colour."""
from drawing import OL, Cerchio, Cuore, Ellisse, Occhi, Percorso, Poligono, Rettangolo, Sorriso, Stella

LATO = 128


def _muso(colore, orecchie, naso="#3a2a20", guance=True):
    """A round animal face with the given ears drawn behind it."""
    out = orecchie
    out += Cerchio(32, 35, 22, colore)
    out += Occhi(32, 31, 8, r=3.5)
    out += Ellisse(32, 40, 4, 3, naso, sw=0)
    out += Sorriso(32, 44, 6, sw=3)
    if guance:
        out += Cerchio(17, 42, 3.5, "#ff8fa3", sw=0) + Cerchio(47, 42, 3.5, "#ff8fa3", sw=0)
    return out


def Gatto():
    return _muso("#ffb347", Poligono([(12, 26), (16, 4), (30, 16)], "#ffb347") + Poligono([(52, 26), (48, 4), (34, 16)], "#ffb347"),
                 naso="#ff6f91")


def Cane():
    return _muso("#c98a4b", Ellisse(12, 28, 7, 15, "#8a5a33") + Ellisse(52, 28, 7, 15, "#8a5a33"))


def Coniglio():
    return _muso("#f5f5f5", Ellisse(23, 12, 5, 14, "#f5f5f5") + Ellisse(41, 12, 5, 14, "#f5f5f5"), naso="#ff8fab")


def Orso():
    return _muso("#a0522d", Cerchio(14, 16, 8, "#a0522d") + Cerchio(50, 16, 8, "#a0522d"))


def Volpe():
    orecchie = Poligono([(10, 30), (14, 4), (30, 18)], "#ff7a1a") + Poligono([(54, 30), (50, 4), (34, 18)], "#ff7a1a")
    out = _muso("#ff7a1a", orecchie, guance=False)
    out += Percorso("M14,42 Q32,62 50,42 Q32,50 14,42 Z", "#ffffff", sw=2.5)
    return out


def Leone():
    criniera = "".join(Cerchio(32 + 21 * dx, 35 + 21 * dy, 8, "#d9822b", sw=2.5)
                       for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)))
    return _muso("#ffd23f", criniera)


def Panda():
    out = _muso("#ffffff", Cerchio(14, 16, 8, OL, sw=0) + Cerchio(50, 16, 8, OL, sw=0))
    out += Ellisse(24, 31, 6, 5, OL, sw=0, extra='opacity="0.85"') + Ellisse(40, 31, 6, 5, OL, sw=0, extra='opacity="0.85"')
    out += Cerchio(24, 31, 2, "#ffffff", sw=0) + Cerchio(40, 31, 2, "#ffffff", sw=0)
    return out


def Topo():
    return _muso("#b8b8c8", Cerchio(12, 18, 11, "#b8b8c8") + Cerchio(52, 18, 11, "#b8b8c8"), naso="#ff6f91")


def Rana():
    out = Cerchio(20, 16, 9, "#57b04a") + Cerchio(44, 16, 9, "#57b04a")
    out += Ellisse(32, 38, 26, 19, "#57b04a")
    out += Occhi(32, 15, 12, r=4)
    out += Sorriso(32, 40, 14, sw=3)
    return out


def Maiale():
    out = _muso("#ffa8c5", Poligono([(12, 22), (14, 6), (26, 14)], "#ff8fb5") + Poligono([(52, 22), (50, 6), (38, 14)], "#ff8fb5"),
                naso="#ffa8c5", guance=False)
    out += Ellisse(32, 42, 8, 6, "#ff8fb5", sw=2.5) + Cerchio(29, 42, 1.6, OL, sw=0) + Cerchio(35, 42, 1.6, OL, sw=0)
    return out


def Pulcino():
    out = Cerchio(32, 36, 22, "#ffe14d")
    out += Percorso("M28,14 Q30,6 34,12 Q36,6 38,14", sw=3)
    out += Occhi(32, 31, 8, r=3.5)
    out += Poligono([(26, 39), (38, 39), (32, 47)], "#ff8c42", sw=2.5)
    return out


def Pinguino():
    out = Ellisse(32, 34, 22, 27, "#2b2d42")
    out += Ellisse(32, 38, 15, 20, "#ffffff", sw=0)
    out += Occhi(32, 24, 7, r=3)
    out += Poligono([(27, 30), (37, 30), (32, 37)], "#ff8c42", sw=2)
    return out


def Gufo():
    out = Poligono([(12, 18), (16, 4), (26, 14)], "#8a5a33") + Poligono([(52, 18), (48, 4), (38, 14)], "#8a5a33")
    out += Ellisse(32, 36, 22, 24, "#a0522d")
    out += Cerchio(23, 28, 9, "#fff3c4", sw=2.5) + Cerchio(41, 28, 9, "#fff3c4", sw=2.5)
    out += Cerchio(23, 28, 4, OL, sw=0) + Cerchio(41, 28, 4, OL, sw=0)
    out += Poligono([(28, 36), (36, 36), (32, 44)], "#ffd23f", sw=2)
    return out


def Pesce():
    out = Poligono([(46, 32), (60, 20), (60, 44)], "#ff8c42")
    out += Ellisse(30, 32, 22, 15, "#4cc9f0")
    out += Cerchio(18, 29, 3.5, OL, sw=0)
    out += Percorso("M30,20 Q36,32 30,44", sw=2.5)
    return out


def Tartaruga():
    out = Cerchio(54, 36, 7, "#7ae582")
    out += Ellisse(16, 48, 5, 4, "#7ae582") + Ellisse(46, 48, 5, 4, "#7ae582")
    out += Percorso("M6,44 Q10,16 32,16 Q54,16 52,44 Z", "#2f9e44")
    out += Percorso("M18,44 L24,28 L40,28 L44,44 M24,28 L32,18 L40,28", sw=2.5)
    out += Cerchio(56, 34, 1.8, OL, sw=0)
    return out


def Farfalla():
    out = Ellisse(20, 22, 14, 12, "#b15cff") + Ellisse(44, 22, 14, 12, "#b15cff")
    out += Ellisse(22, 44, 10, 9, "#ff8fab") + Ellisse(42, 44, 10, 9, "#ff8fab")
    out += Ellisse(32, 33, 4, 18, "#2b2d42")
    out += Percorso("M30,16 Q26,6 22,6 M34,16 Q38,6 42,6", sw=2.5)
    return out


def Coccinella():
    out = Cerchio(32, 16, 9, "#2b2d42")
    out += Cerchio(32, 38, 22, "#e0302f")
    out += Percorso("M32,16 L32,60", sw=3)
    for x, y in ((22, 30), (42, 30), (20, 46), (44, 46), (32, 52)):
        out += Cerchio(x, y, 4, OL, sw=0)
    return out


def Chiocciola():
    out = Percorso("M4,54 Q4,44 16,44 L54,44 Q60,44 60,54 Z", "#ffd6a5")
    out += Cerchio(30, 30, 17, "#ff8c42")
    out += Percorso("M30,30 m-4,0 a4,4 0 1,1 8,0 a8,8 0 1,1 -16,0 a12,12 0 1,1 24,0", sw=3)
    out += Percorso("M54,44 L56,30 M58,44 L62,32", sw=2.5)
    return out


def Balena():
    out = Percorso("M4,40 Q4,18 30,18 Q54,18 54,36 L62,26 L60,44 Q54,54 30,54 Q4,54 4,40 Z", "#3f7fe0")
    out += Cerchio(18, 34, 3, OL, sw=0)
    out += Percorso("M30,18 Q28,8 22,6 M30,18 Q32,8 38,6", sw=3, extra='stroke="#4cc9f0"')
    out += Sorriso(18, 44, 6, sw=2.5)
    return out


def Sole():
    out = "".join(Percorso(f"M{32 + 20 * dx:.1f},{32 + 20 * dy:.1f} L{32 + 29 * dx:.1f},{32 + 29 * dy:.1f}", sw=4.5)
                  for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)))
    out += Cerchio(32, 32, 16, "#ffd23f")
    out += Occhi(32, 29, 6, r=2.5) + Sorriso(32, 36, 6, sw=2.5)
    return out


def Luna():
    return Percorso("M40,6 A26,26 0 1 0 58,46 A22,22 0 1 1 40,6 Z", "#fff3a8") + Stella(50, 18, 6, "#ffd23f", sw=2)


def Stellina():
    return Stella(32, 34, 28, "#ffd23f", sw=3.5) + Occhi(32, 32, 6, r=2.5) + Sorriso(32, 39, 5, sw=2.5)


def Fiore():
    out = Percorso("M32,40 L32,62", sw=4, extra='stroke="#2f9e44"')
    out += "".join(Cerchio(32 + 13 * dx, 26 + 13 * dy, 9, "#ff8fab")
                   for dx, dy in ((1, 0), (0.31, 0.95), (-0.81, 0.59), (-0.81, -0.59), (0.31, -0.95)))
    out += Cerchio(32, 26, 8, "#ffd23f")
    return out


def Albero():
    out = Rettangolo(27, 38, 10, 22, "#8a5a33")
    out += Cerchio(32, 26, 20, "#57b04a")
    out += Cerchio(24, 22, 3.5, "#e0302f", sw=2) + Cerchio(40, 30, 3.5, "#e0302f", sw=2) + Cerchio(32, 14, 3.5, "#e0302f", sw=2)
    return out


def Mela():
    out = Percorso("M32,18 Q46,8 54,22 Q62,40 46,56 Q38,62 32,56 Q26,62 18,56 Q2,40 10,22 Q18,8 32,18 Z", "#e0302f")
    out += Percorso("M32,18 Q32,10 36,4", sw=3.5)
    out += Percorso("M34,12 Q44,4 50,10 Q42,16 34,12 Z", "#57b04a", sw=2.5)
    return out


def Fragola():
    out = Percorso("M10,20 Q32,12 54,20 Q54,44 32,60 Q10,44 10,20 Z", "#ff4d6d")
    out += Poligono([(18, 20), (26, 8), (32, 18), (38, 8), (46, 20)], "#57b04a", sw=2.5)
    for x, y in ((22, 30), (32, 28), (42, 30), (26, 40), (38, 40), (32, 50)):
        out += Ellisse(x, y, 1.5, 2.2, "#ffe14d", sw=0)
    return out


def Palloncino():
    out = Percorso("M32,46 Q30,54 34,62", sw=2.5)
    out += Ellisse(32, 24, 18, 21, "#3f7fe0")
    out += Poligono([(29, 46), (35, 46), (32, 42)], "#3f7fe0", sw=2)
    out += Ellisse(25, 16, 4, 6, "#ffffff", sw=0, extra='opacity="0.6"')
    return out


def Palla():
    out = Cerchio(32, 32, 26, "#ffffff")
    out += Percorso("M6,32 Q32,22 58,32 Q32,42 6,32 Z", "#e0302f", sw=2.5)
    out += Percorso("M32,6 Q22,32 32,58 Q42,32 32,6 Z", "#3f7fe0", sw=2.5)
    return out


def Macchina():
    out = Percorso("M6,44 L6,32 L16,30 L24,18 L44,18 L52,30 L60,32 L60,44 Z", "#e0302f")
    out += Poligono([(27, 22), (42, 22), (47, 30), (22, 30)], "#c7e8ff", sw=2.5)
    out += Cerchio(18, 46, 7, "#2b2d42") + Cerchio(48, 46, 7, "#2b2d42")
    out += Cerchio(18, 46, 2.5, "#ffffff", sw=0) + Cerchio(48, 46, 2.5, "#ffffff", sw=0)
    return out


def Barca():
    out = Percorso("M4,42 L60,42 L50,56 L14,56 Z", "#8a5a33")
    out += Percorso("M32,42 L32,6", sw=3.5)
    out += Poligono([(34, 8), (56, 36), (34, 36)], "#ffffff", sw=3)
    out += Poligono([(30, 14), (30, 36), (12, 36)], "#ffd23f", sw=3)
    return out


def Razzo():
    out = Poligono([(20, 44), (12, 58), (26, 52)], "#e0302f") + Poligono([(44, 44), (52, 58), (38, 52)], "#e0302f")
    out += Percorso("M32,4 Q48,18 44,50 L20,50 Q16,18 32,4 Z", "#e9ecef")
    out += Cerchio(32, 26, 6, "#4cc9f0", sw=3)
    out += Poligono([(26, 52), (38, 52), (32, 62)], "#ff8c42", sw=2)
    return out


def Casetta():
    out = Rettangolo(12, 28, 40, 30, "#ffd6a5")
    out += Poligono([(6, 30), (32, 6), (58, 30)], "#e0302f")
    out += Rettangolo(27, 40, 10, 18, "#8a5a33", r=2)
    out += Rettangolo(16, 34, 8, 8, "#c7e8ff", sw=2.5) + Rettangolo(40, 34, 8, 8, "#c7e8ff", sw=2.5)
    return out


def Cuoricino():
    return Cuore(32, 30, 22, "#ff4d6d", sw=3.5)


def Arcobaleno():
    out = ""
    for i, colore in enumerate(("#e0302f", "#ff8c42", "#ffd23f", "#57b04a", "#3f7fe0", "#b15cff")):
        r = 28 - i * 4
        out += Percorso(f"M{32 - r},50 A{r},{r} 0 0 1 {32 + r},50", sw=4.5, extra=f'stroke="{colore}"')
    out += Ellisse(10, 52, 9, 5, "#ffffff", sw=2.5) + Ellisse(54, 52, 9, 5, "#ffffff", sw=2.5)
    return out


PITTOGRAMMI_CLASSE = {
    "gatto": Gatto, "cane": Cane, "coniglio": Coniglio, "orso": Orso, "volpe": Volpe, "leone": Leone,
    "panda": Panda, "topo": Topo, "rana": Rana, "maiale": Maiale, "pulcino": Pulcino, "pinguino": Pinguino,
    "gufo": Gufo, "pesce": Pesce, "tartaruga": Tartaruga, "farfalla": Farfalla, "coccinella": Coccinella,
    "chiocciola": Chiocciola, "balena": Balena, "sole": Sole, "luna": Luna, "stella": Stellina,
    "fiore": Fiore, "albero": Albero, "mela": Mela, "fragola": Fragola, "palloncino": Palloncino,
    "palla": Palla, "macchina": Macchina, "barca": Barca, "razzo": Razzo, "casetta": Casetta,
    "cuore": Cuoricino, "arcobaleno": Arcobaleno,
}
