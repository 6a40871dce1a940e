# SPDX-License-Identifier: GPL-3.0-or-later
"""Puzzle pictures: busy, colourful scenes where every part of the picture holds its own
shape or colour, so that pieces cut anywhere can be told apart by a child."""
import math

from drawing import OL, Arto, Cerchio, Cuore, Ellisse, Gruppo as G, Occhi, Percorso, Poligono, Rettangolo, Sorriso, Stella, Guance
from characters import Gallina, Maialino
from scenery import (Albero, Blob, Cielo, Collina, Coriandoli, Fienile, Fiore, Nuvola, Prato, Sole, Staccionata,
                     Terreno, Pino)


def Mucca():
    out = Arto([(-50, -50), (-52, -4)], "#ffffff", 14) + Arto([(40, -50), (42, -4)], "#ffffff", 14)
    out += Arto([(-30, -50), (-30, -4)], "#ffffff", 14) + Arto([(60, -50), (62, -4)], "#ffffff", 14)
    for x in (-52, -30, 42, 62):
        out += Rettangolo(x - 9, -10, 18, 10, OL, sw=0)
    out += Percorso("M-80,-90 Q-110,-60 -96,-30", sw=5)
    out += Rettangolo(-85, -120, 170, 80, "#ffffff", r=36)
    out += Percorso("M-50,-118 Q-30,-90 -60,-70 Q-80,-90 -70,-118 Z", OL, sw=0)
    out += Ellisse(20, -80, 22, 16, OL, sw=0) + Ellisse(-10, -55, 12, 8, OL, sw=0)
    out += Ellisse(-8, -38, 16, 10, "#ffb3c6", sw=4)
    cap = Poligono([(-30, -40), (-42, -62), (-22, -46)], "#f4e1c1", sw=4) + Poligono([(30, -40), (42, -62), (22, -46)], "#f4e1c1", sw=4)
    cap += Ellisse(-40, -22, 16, 9, "#ffffff") + Ellisse(40, -22, 16, 9, "#ffffff")
    cap += Ellisse(0, -8, 34, 40, "#ffffff")
    cap += Ellisse(0, 14, 26, 18, "#ffb3c6") + Cerchio(-9, 14, 4, OL, sw=0) + Cerchio(9, 14, 4, OL, sw=0)
    cap += Occhi(0, -18, 12, 5)
    out += G(cap, 100, -110)
    return out


def Fattoria():
    out = Cielo("#8fd3ff") + Sole(90, 90, 52) + Nuvola(330, 80, 1.0) + Nuvola(560, 150, 0.7)
    for x, y in ((620, 60), (680, 90), (740, 50)):
        out += Percorso(f"M{x - 18},{y} q9,-12 18,0 q9,-12 18,0", sw=5)
    out += Collina(640, 330, 300, 90, "#a3e27c") + Terreno(330, "#7ccf55", 10)
    out += Fienile(170, 380, 1.2)
    out += Albero(400, 370, 0.9, "#3e9a3a", frutti="#e0302f")
    out += Staccionata(300, 820, 390, "#f4e1c1", 45)
    out += G(Mucca(), 620, 460, 1.15)
    for x in (40, 95):
        out += Arto([(x, 600), (x, 470)], "#3e9a3a", 6)
        for i in range(10):
            a = math.radians(i * 36)
            out += Ellisse(x + 22 * math.cos(a), 460 + 22 * math.sin(a), 12, 7, "#ffd23f", sw=3,
                           extra=f'transform="rotate({i * 36} {x + 22 * math.cos(a):.1f} {460 + 22 * math.sin(a):.1f})"')
        out += Cerchio(x, 460, 15, "#8a5a33", sw=4)
    out += G(Maialino(tuta="#b388ff", braccia="saluta", bocca="aperto"), 330, 585, 1.0)
    out += G(Gallina(ride=True), 500, 590, 0.9)
    out += Percorso("M600,560 Q700,545 800,560 L800,610 L600,610 Z", "#6b9fe0")
    out += Ellisse(720, 590, 60, 14, "#6b9fe0", sw=0)
    out += Prato([(200, 590), (260, 560), (420, 580), (760, 590)])
    return out


def Pesce(x, y, s=1.0, colore="#ff8c42", righe="#ffd23f", flip=False):
    out = Poligono([(-40, 0), (-62, -20), (-62, 20)], colore)
    out += Ellisse(0, 0, 44, 28, colore)
    out += Percorso("M-10,-26 Q0,0 -10,26", sw=8, extra=f'stroke="{righe}"') + Percorso("M10,-26 Q20,0 10,26", sw=8, extra=f'stroke="{righe}"')
    out += Ellisse(0, 0, 44, 28, "none")
    out += Cerchio(26, -6, 6, "#ffffff", sw=3) + Cerchio(27, -6, 3, OL, sw=0)
    return G(out, x, y, s, flip=flip)


def Mare():
    out = Cielo("#9fdcff") + Sole(90, 90, 48) + Nuvola(420, 70, 0.8) + Nuvola(560, 160, 0.5)
    for x, y in ((260, 60), (320, 90), (760, 50)):
        out += Percorso(f"M{x - 18},{y} q9,-12 18,0 q9,-12 18,0", sw=5)
    # the lighthouse on its rock
    out += Percorso("M580,300 Q600,230 680,235 Q760,230 800,300 Z", "#9a8c7a")
    out += Poligono([(650, 245), (665, 110), (705, 110), (720, 245)], "#ffffff")
    for yy in (215, 160):
        out += Poligono([(652 + (245 - yy) * 0.08, yy), (718 - (245 - yy) * 0.08, yy),
                         (720 - (245 - yy + 28) * 0.08, yy - 28), (650 + (245 - yy + 28) * 0.08, yy - 28)], "#e0302f")
    out += Rettangolo(660, 80, 50, 32, "#ffe27a") + Poligono([(652, 82), (685, 55), (718, 82)], "#e0302f")
    # the sea, with a sailing boat on it
    out += Rettangolo(-10, 270, 820, 350, "#2f8fe0")
    out += Percorso("M-10,270 " + " ".join(f"q25,-14 50,0" for _ in range(17)), "none", sw=5)
    out += Rettangolo(-10, 420, 820, 200, "#1f6fc0", sw=0) + Percorso("M-10,420 " + " ".join("q25,12 50,0" for _ in range(17)), sw=4,
                                                                          extra='stroke="#8fd3ff"')
    out += Percorso("M150,270 L350,270 L320,320 L180,320 Z", "#e0492f") + Rettangolo(170, 285, 160, 10, "#ffffff", sw=0)
    out += Arto([(250, 270), (250, 120)], "#8a5a33", 6)
    out += Poligono([(256, 125), (256, 260), (340, 260)], "#ffffff") + Poligono([(244, 140), (244, 260), (175, 260)], "#ffd23f")
    out += Poligono([(250, 120), (280, 110), (250, 100)], "#ff5d8f", sw=3)
    out += Pesce(100, 380, 1.0) + Pesce(480, 360, 0.9, "#ffd23f", "#3f7fe0", flip=True) + Pesce(700, 400, 0.8, "#ff5d8f", "#ffffff")
    out += Pesce(300, 470, 0.8, "#7ae582", "#ff8c42", flip=True)
    # octopus
    polpo = "".join(Arto([(x * 0.5, -10), (x, 30), (x * 1.3, 50)], "#b388ff", 12) for x in (-40, -20, 0, 20, 40))
    polpo += Ellisse(0, -30, 45, 40, "#b388ff") + Occhi(0, -30, 14, 6) + Sorriso(0, -12, 10)
    out += G(polpo, 560, 480, 1.0)
    # sandy bottom
    out += Percorso("M-10,540 Q200,510 400,540 Q600,565 810,530 L810,610 L-10,610 Z", "#f6d98a")
    out += Stella(110, 570, 26, "#ff8c42", sw=4) + Stella(720, 565, 22, "#ff5d8f", sw=4)
    granchio = Ellisse(0, 0, 34, 20, "#e0302f") + Arto([(-28, -8), (-48, -30)], "#e0302f", 8) + Arto([(28, -8), (48, -30)], "#e0302f", 8)
    granchio += Cerchio(-50, -36, 10, "#e0302f", sw=4) + Cerchio(50, -36, 10, "#e0302f", sw=4) + Occhi(0, -6, 10, 4) + Sorriso(0, 6, 8)
    out += G(granchio, 330, 575, 1.0)
    out += Percorso("M450,590 Q470,555 490,590 Z", "#ffb3c6", sw=4) + Percorso("M600,590 Q620,560 640,590 Z", "#ffffff", sw=4)
    for x in (20, 780):
        out += Percorso(f"M{x},600 Q{x - 20},560 {x},520 Q{x + 20},480 {x},440", sw=10, extra='stroke="#2b1a10"')
        out += Percorso(f"M{x},600 Q{x - 20},560 {x},520 Q{x + 20},480 {x},440", sw=5, extra='stroke="#3e9a3a"')
    return out


def Torre(x, y_base, h, w, muro, tetto, bandiera):
    out = Rettangolo(x - w / 2, y_base - h, w, h, muro)
    for i in range(3):
        out += Rettangolo(x - w / 2 + i * w / 3 + 4, y_base - h - 16, w / 3 - 8, 18, muro, sw=4)
    out += Poligono([(x - w / 2 - 10, y_base - h - 14), (x, y_base - h - 14 - w * 1.1), (x + w / 2 + 10, y_base - h - 14)], tetto)
    top = y_base - h - 14 - w * 1.1
    out += Arto([(x, top), (x, top - 40)], "#8a5a33", 4) + Poligono([(x, top - 40), (x + 36, top - 30), (x, top - 20)], bandiera, sw=4)
    out += Percorso(f"M{x - 12},{y_base - h * 0.55} L{x - 12},{y_base - h * 0.7} Q{x},{y_base - h * 0.8} {x + 12},{y_base - h * 0.7} L{x + 12},{y_base - h * 0.55} Z",
                    "#3a2a20", sw=4)
    return out


def Castello():
    out = Cielo("#b4e4ff") + Sole(735, 215, 40)
    colori = ("#ff5d5d", "#ff9f43", "#ffd23f", "#7ae582", "#4cc9f0", "#8a6cf0")
    for i, c in enumerate(colori):
        r = 230 - i * 22
        out += Percorso(f"M{-100 + (230 - r)},{330} A{r},{r} 0 0 1 {360 - (230 - r)},{330}", sw=24, extra=f'stroke="{OL}"')
        out += Percorso(f"M{-100 + (230 - r)},{330} A{r},{r} 0 0 1 {360 - (230 - r)},{330}", sw=14, extra=f'stroke="{c}"')
    out += Nuvola(-40, 330, 1.2) + Nuvola(360, 320, 1.0)
    # hot-air balloon
    out += Percorso("M600,220 L590,250 M660,220 L670,250", sw=4) + Rettangolo(585, 250, 90, 40, "#c98b55", r=6)
    out += Percorso("M630,230 Q540,180 560,110 Q580,50 630,50 Q680,50 700,110 Q720,180 630,230 Z", "#ff5d8f")
    out += Percorso("M630,230 Q600,150 630,50 Q660,150 630,230 Z", "#ffd23f", sw=4)
    out += Terreno(440, "#7ccf55", 10)
    out += Torre(220, 470, 210, 70, "#ffd6e0", "#8a6cf0", "#ffd23f") + Torre(580, 470, 210, 70, "#ffd6e0", "#8a6cf0", "#4cc9f0")
    out += Rettangolo(260, 330, 280, 140, "#ffe9a8")
    for i in range(7):
        out += Rettangolo(262 + i * 40, 312, 28, 20, "#ffe9a8", sw=4)
    out += Torre(400, 330, 120, 80, "#c7e8ff", "#e0302f", "#ff5d8f")
    out += Percorso("M360,470 L360,400 Q400,360 440,400 L440,470 Z", "#8a5a33")
    for xx in (373, 387, 400, 413, 427):
        out += Percorso(f"M{xx},{470 if abs(xx - 400) < 30 else 470} L{xx},{395 if abs(xx - 400) < 20 else 405}", sw=3)
    out += Rettangolo(290, 370, 30, 40, "#4cc9f0") + Rettangolo(480, 370, 30, 40, "#4cc9f0")
    out += Percorso("M-10,500 Q400,470 810,500 L810,545 Q400,515 -10,545 Z", "#3fa9f5")
    out += Rettangolo(355, 470, 90, 60, "#c98b55")
    out += Percorso("M355,485 L445,485 M355,500 L445,500 M355,515 L445,515", sw=3)
    out += Ellisse(150, 515, 34, 10, "#7ae582", sw=4)
    rana = Ellisse(0, -14, 22, 16, "#57b04a") + Cerchio(-10, -30, 9, "#57b04a", sw=4) + Cerchio(10, -30, 9, "#57b04a", sw=4)
    rana += Cerchio(-10, -30, 3.5, OL, sw=0) + Cerchio(10, -30, 3.5, OL, sw=0) + Sorriso(0, -14, 10)
    out += G(rana, 150, 512, 1.0)
    out += Albero(60, 480, 0.8, "#3e9a3a", frutti="#ffd23f") + Pino(760, 470, 0.8, "#2f8f4e")
    for x, y, c in ((520, 580, "#ff8c42"), (700, 560, "#b388ff")):
        ali = Ellisse(-12, -10, 14, 18, c, sw=4) + Ellisse(12, -10, 14, 18, c, sw=4) + Ellisse(0, -8, 4, 14, OL, sw=0)
        out += G(ali, x, y, 1.2)
    out += Prato([(30, 600), (110, 590), (250, 600), (330, 585), (420, 600), (610, 595), (780, 600)])
    return out


def Elefante():
    out = Arto([(-40, -40), (-42, 0)], "#9aa8bb", 22) + Arto([(30, -40), (32, 0)], "#9aa8bb", 22)
    out += Ellisse(-10, -75, 70, 52, "#9aa8bb")
    out += Percorso("M-80,-80 Q-96,-70 -92,-50", sw=5)
    out += Ellisse(45, -100, 30, 40, "#b8c4d6")
    out += Cerchio(70, -110, 40, "#9aa8bb")
    out += Arto([(100, -100), (125, -80), (130, -120), (122, -150)], "#9aa8bb", 18)
    out += Cerchio(74, -122, 5, OL, sw=0) + Guance(80, -100, 0.1, 7)
    out += Percorso("M-60,-100 Q-10,-140 30,-110 L30,-70 Q-10,-60 -60,-70 Z", "#ff5d8f", sw=4)
    out += Stella(-15, -92, 10, "#ffd23f", sw=3)
    return out


def Circo():
    out = Cielo("#3a2f7a")
    out += "".join(Stella(x, y, r, "#fff3a8", sw=3) for x, y, r in ((60, 60, 12), (200, 40, 9), (620, 50, 11), (740, 110, 9), (460, 30, 8)))
    # big top
    for i in range(8):
        x0 = 150 + i * 62.5
        out += Poligono([(400, 110), (x0, 330), (x0 + 62.5, 330)], "#e0302f" if i % 2 == 0 else "#ffffff", sw=4)
    out += Rettangolo(170, 330, 460, 160, "#ffd23f")
    for i in range(0, 460, 46):
        out += Rettangolo(170 + i, 330, 23, 160, "#ff8c42", sw=0)
    out += Rettangolo(170, 330, 460, 160, "none")
    out += Percorso("M340,490 L340,400 Q400,350 460,400 L460,490 Z", "#3a2a20")
    for i in range(8):
        out += Percorso(f"M{150 + i * 62.5},330 q31,30 62.5,0", "#4cc9f0", sw=4)
    out += Arto([(400, 110), (400, 60)], "#8a5a33", 5) + Poligono([(400, 60), (440, 72), (400, 84)], "#7ae582", sw=4)
    # balloons
    for x, y, c in ((60, 210, "#ff5d8f"), (110, 170, "#ffd23f"), (150, 230, "#4cc9f0"), (680, 200, "#7ae582"), (730, 250, "#ff8c42")):
        out += Percorso(f"M{x},{y + 40} q-10,40 0,90", sw=3, extra='stroke="#ffffff"')
        out += Ellisse(x, y, 28, 36, c) + Percorso(f"M{x - 6},{y + 36} L{x + 6},{y + 36} L{x},{y + 44} Z", c, sw=3)
    out += Rettangolo(-10, 490, 820, 120, "#c0392b")
    for i in range(-10, 820, 80):
        out += Rettangolo(i, 490, 40, 120, "#e67e22", sw=0)
    out += Percorso("M-10,490 L810,490", sw=5)
    out += Cerchio(150, 520, 55, "#4cc9f0") + Percorso("M95,520 Q150,560 205,520 M150,465 Q120,520 150,575", sw=4)
    out += G(Elefante(), 140, 470, 0.9)
    foca = Percorso("M-40,0 Q-70,-20 -50,-70 Q-30,-110 10,-110 Q30,-108 26,-90 Q0,-80 -10,-40 Q-8,-10 30,0 Z", "#4a5a6a")
    foca += Cerchio(14, -96, 3.5, "#ffffff", sw=0) + Ellisse(28, -96, 5, 4, OL, sw=0)
    foca += Cerchio(40, -140, 26, "#ffffff") + Percorso("M17,-150 Q40,-180 63,-150 Q40,-160 17,-150 Z", "#e0302f", sw=3)
    out += G(foca, 640, 580, 1.2)
    # clown face on a sign
    out += Rettangolo(400 - 55, 500, 110, 100, "#ffffff", r=16)
    out += Cerchio(400, 550, 36, "#ffe0c2") + Cerchio(400, 555, 9, "#e0302f", sw=3)
    out += Blob([(362, 538, 14), (438, 538, 14)], "#ff8c42") + Occhi(400, 540, 12, 4.5) + Sorriso(400, 568, 14, aperto=True)
    out += Coriandoli([(250, 80), (540, 90), (300, 150), (520, 170), (700, 330), (80, 330), (290, 560), (520, 560), (760, 470)])
    return out


PUZZLE = {
    "puzzle_fattoria": Fattoria,
    "puzzle_mare": Mare,
    "puzzle_castello": Castello,
    "puzzle_circo": Circo,
}
