# SPDX-License-Identifier: GPL-3.0-or-later
"""The pictures built into the program: splash scene, icon, the two feedback faces and the menu's
pictograms; the splash, the faces and the pictograms also drawn large, for zoomed screens."""
from drawing import OL, Arto, Cerchio, Documento, Ellisse, Gruppo as G, Occhi, Percorso, Poligono, Rettangolo, Sorriso, Stella
from class_pictograms import LATO as LATO_CLASSE, PITTOGRAMMI_CLASSE
from menu_pictograms import LATO, PITTOGRAMMI
from portraits import _libro
from scenery import Blob, Collina, Nuvola


def _torre(x, base, h, w, muro, tetto):
    out = Rettangolo(x - w / 2, base - h, w, h, muro)
    out += Poligono([(x - w / 2 - 8, base - h), (x, base - h - w * 1.2), (x + w / 2 + 8, base - h)], tetto)
    out += Arto([(x, base - h - w * 1.2), (x, base - h - w * 1.2 - 24)], "#8a5a33", 3)
    out += Poligono([(x, base - h - w * 1.2 - 24), (x + 22, base - h - w * 1.2 - 18), (x, base - h - w * 1.2 - 12)], "#ffd23f", sw=3)
    out += Percorso(f"M{x - 8},{base - h * 0.45} L{x - 8},{base - h * 0.62} Q{x},{base - h * 0.72} {x + 8},{base - h * 0.62} L{x + 8},{base - h * 0.45} Z", "#3a2a20", sw=3)
    return out


def Splash():
    """A storybook open in front of a fairy-tale castle under an evening sky full of stars (410 x 250, halved)."""
    out = Rettangolo(-5, -5, 420, 260, "#5b4bc4", sw=0)
    out += Rettangolo(-5, 120, 420, 140, "#8a6cf0", sw=0, extra='opacity="0.5"')
    for x, y, r, c in ((30, 30, 12, "#ffd23f"), (90, 70, 8, "#ffffff"), (330, 30, 10, "#ffffff"), (385, 80, 13, "#ffd23f"),
                       (150, 28, 7, "#ff8fab"), (270, 70, 8, "#7ae582")):
        out += Stella(x, y, r, c, sw=3)
    d = "M340,16 A26,26 0 0 0 340,68 A32,32 0 0 1 340,16 Z"
    out += Percorso(d, "#fff3a8")
    out += Collina(205, 250, 260, 90, "#57b04a")
    out += _torre(140, 180, 80, 34, "#ffd6e0", "#e0302f") + _torre(270, 180, 80, 34, "#ffd6e0", "#e0302f")
    out += Rettangolo(160, 120, 90, 60, "#ffe9a8")
    for i in range(4):
        out += Rettangolo(162 + i * 23, 110, 16, 12, "#ffe9a8", sw=3)
    out += _torre(205, 120, 42, 34, "#c7e8ff", "#3f7fe0")
    out += Percorso("M190,180 L190,150 Q205,136 220,150 L220,180 Z", "#8a5a33", sw=4)
    out += _libro(205, 238, 0.95, "#e0302f")
    for x, y in ((150, 196), (262, 194), (205, 180)):
        out += Stella(x, y, 9, "#ffd23f", sw=3)
    return G(out, 0, 0, 0.5)


def Icona():
    """The program's mark on a 128 board: an open book under a golden star, on a rounded blue tile."""
    out = Rettangolo(4, 4, 120, 120, "#3f7fe0", r=26, sw=6)
    out += Cerchio(64, 64, 44, "#5b9bff", sw=0)
    out += Stella(64, 40, 24, "#ffd23f", sw=5)
    out += Stella(26, 30, 8, "#ffffff", sw=3) + Stella(102, 34, 8, "#ffffff", sw=3)
    book = Percorso("M-52,6 L-52,-34 Q-26,-44 0,-30 Q26,-44 52,-34 L52,6 Q26,-4 0,10 Q-26,-4 -52,6 Z", "#e0302f", sw=5)
    book += Percorso("M-46,0 L-46,-34 Q-22,-42 0,-30 L0,4 Q-22,-6 -46,0 Z", "#fffbea", sw=4)
    book += Percorso("M46,0 L46,-34 Q22,-42 0,-30 L0,4 Q22,-6 46,0 Z", "#fffbea", sw=4)
    out += G(book, 64, 100)
    return out


def Faccia(felice):
    """A round yellow face on a 64 board; the two share everything but eyes and mouth."""
    out = Cerchio(32, 32, 28, "#ffd23f", sw=4)
    if felice:
        out += Percorso("M16,25 Q22,16 28,25 M36,25 Q42,16 48,25", sw=4)
        out += Percorso("M15,36 Q32,36 49,36 Q46,54 32,54 Q18,54 15,36 Z", "#b8323c", sw=3.5)
        out += Percorso("M24,48 Q32,43 40,48 Q32,54 24,48 Z", "#ff8fab", sw=0)
        out += Cerchio(13, 36, 4, "#ff8c42", sw=0) + Cerchio(51, 36, 4, "#ff8c42", sw=0)
    else:
        out += Cerchio(22, 26, 4, OL, sw=0) + Cerchio(42, 26, 4, OL, sw=0)
        out += Percorso("M15,18 L26,15 M49,18 L38,15", sw=3.5)
        out += Percorso("M19,48 Q32,36 45,48", sw=4)
        out += Percorso("M46,30 Q50,38 46,41 Q42,38 46,30 Z", "#4cc9f0", sw=2.5)
    return out


# Eight times the design's pixels: the splash's box, enlarged 4.44 times on a dense display, still
# shows the large splash drawn down, never blown up. In a palette, which the scene's flat colours
# fill without loss to the eye, so that a zoomed start decodes a quarter of the bytes.
SPLASH_GRANDE = (205 * 8, 125 * 8)
COLORI_SPLASH_GRANDE = 256
# Drawn down to the icon size of their buttons at any zoom.
LATO_GRANDE = 512


def Lavori():
    yield "assets/splash.jpg", lambda: Documento(205, 125, Splash()), 205, 125, None
    w, h = SPLASH_GRANDE
    yield "assets/splash_large.png", lambda: Documento(w, h, G(Splash(), 0, 0, 8.0)), w, h, COLORI_SPLASH_GRANDE
    yield "assets/icon48.png", lambda: Documento(48, 48, G(Icona(), 0, 0, 0.375)), 48, 48, 256
    yield "assets/app_icon_256.png", lambda: Documento(256, 256, G(Icona(), 0, 0, 2.0)), 256, 256, None
    yield "assets/app_icon.svg", lambda: Documento(256, 256, G(Icona(), 0, 0, 2.0)), 256, 256, None
    yield "assets/face_happy.png", lambda: Documento(32, 32, G(Faccia(True), 0, 0, 0.5)), 32, 32, 16
    yield "assets/face_sad.png", lambda: Documento(32, 32, G(Faccia(False), 0, 0, 0.5)), 32, 32, 16
    # The same faces drawn large, for screens zoomed beyond the small ones' pixels.
    yield "assets/face_happy_512.png", lambda: Documento(512, 512, G(Faccia(True), 0, 0, 8.0)), 512, 512, None
    yield "assets/face_sad_512.png", lambda: Documento(512, 512, G(Faccia(False), 0, 0, 8.0)), 512, 512, None
    for nome, f in PITTOGRAMMI.items():
        yield f"assets/menu_{nome}.png", lambda f=f: Documento(LATO, LATO, G(f(), 0, 0, LATO / 64)), LATO, LATO, None
        yield (f"assets/menu_{nome}_512.png", lambda f=f: Documento(LATO_GRANDE, LATO_GRANDE, G(f(), 0, 0, LATO_GRANDE / 64)),
               LATO_GRANDE, LATO_GRANDE, None)
    for nome, f in PITTOGRAMMI_CLASSE.items():
        yield (f"assets/classe/{nome}.png", lambda f=f: Documento(LATO_CLASSE, LATO_CLASSE, G(f(), 0, 0, LATO_CLASSE / 64)),
               LATO_CLASSE, LATO_CLASSE, None)
