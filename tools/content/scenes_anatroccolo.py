# SPDX-License-Identifier: GPL-3.0-or-later
"""Il brutto anatroccolo: the seasons turn from summer through winter to spring."""
from drawing import Cerchio, Cuore, Gruppo as G, Percorso, Rettangolo
from characters import Anatra, Anatroccolo, Cigno, CignoVola, Gallina
from scenery import (Albero, Canne, Cespuglio, Cielo, Collina, Erba, Fienile, FiocchiNeve, Nido, Nuvola, Pino, Prato,
                     Sentiero, Sole, Stagno, Staccionata, Terreno, Uovo)

GRIGIO = "#9a948e"


def Scena1():
    """By the pond the mother duck watches her eggs hatch: yellow ducklings and one big grey one."""
    out = Cielo("#aee3ff") + Sole(700, 90, 46) + Nuvola(300, 80, 0.8)
    out += Terreno(380, "#7ccf55", 8)
    out += Stagno(600, 470, 240, 70)
    out += Canne(760, 470, 1.0) + Canne(40, 420, 0.9)
    out += Nido(280, 560, 1.6)
    out += G(Anatra(seduta=True, look=2), 250, 572, 1.45)
    # the front rim of the nest, over the sitting duck
    out += Percorso("M104,544 Q280,640 456,544 Q280,596 104,544 Z", "#b07a45")
    out += Uovo(150, 555, 1.0, rotto=True) + Uovo(400, 560, 1.0, rotto=True) + Uovo(470, 585, 1.4, rotto=True)
    out += G(Anatroccolo(), 90, 590, 1.1) + G(Anatroccolo(ride=True), 360, 590, 1.1, flip=True)
    out += G(Anatroccolo(colore=GRIGIO, brutto=True, look=-2), 620, 590, 1.8, flip=True)
    return out


def Scena2():
    """In the farmyard the hen and the yellow ducklings laugh; the grey duckling stands alone, sad."""
    out = Cielo("#ffd9e6") + Nuvola(620, 70, 0.8) + Sole(420, 100, 42)
    out += Terreno(400, "#9bd05a", 6)
    out += Albero(720, 420, 1.0, "#3e9a3a", frutti="#ffd23f")
    out += Fienile(170, 450, 1.3)
    out += Staccionata(330, 810, 450, "#f4e1c1", 55)
    out += Sentiero([(300, 600), (330, 450)], [(800, 600), (800, 450)], "#e8c68e")
    out += G(Gallina(ride=True), 330, 575, 1.5)
    out += G(Anatroccolo(ride=True), 450, 580, 1.3) + G(Anatroccolo(ride=True), 540, 560, 1.2)
    out += G(Anatroccolo(colore=GRIGIO, brutto=True, triste=True, look=-2), 700, 585, 1.9, flip=True)
    # laughing marks around the heads of those who tease him
    for x, y in ((400, 415), (500, 480), (590, 460)):
        out += Percorso(f"M{x},{y} l12,-14 M{x + 6},{y + 10} l18,-4 M{x - 6},{y - 6} l2,-18", sw=4)
    out += Erba(60, 590, 1.4) + Erba(780, 600, 1.2)
    return out


def Scena3():
    """In autumn the grey duckling walks away alone along a long road across the fields."""
    out = Cielo("#ffe3c2") + Sole(120, 110, 40, volto=False, colore="#ffc14d")
    out += Collina(600, 420, 380, 140, "#d9c064") + Collina(150, 430, 300, 110, "#b8d46a")
    out += Terreno(420, "#a9c95a", 10)
    out += Sentiero([(250, 600), (560, 330)], [(620, 600), (600, 330)], "#e8c07d")
    out += Albero(120, 470, 0.9, "#ff8c42") + Albero(720, 440, 0.8, "#e0492f") + Albero(420, 380, 0.45, "#ffb703")
    for x, y, c in ((80, 300, "#ff8c42"), (160, 360, "#e0492f"), (700, 300, "#ffb703"), (760, 360, "#ff8c42")):
        out += G(Percorso("M0,-10 Q12,0 0,10 Q-12,0 0,-10 Z", c, sw=3), x, y, 1.2, rot=30)
    out += G(Anatroccolo(colore=GRIGIO, brutto=True, triste=True), 430, 560, 2.0)
    out += Erba(60, 590, 1.3) + Erba(760, 585, 1.3)
    return out


def Scena4():
    """Winter: snow everywhere, the pond is frozen and the duckling shivers among the reeds."""
    out = Cielo("#c9d6e3")
    out += Collina(620, 420, 360, 120, "#ffffff") + Collina(130, 430, 280, 90, "#f4f8fc")
    out += Pino(60, 420, 1.0, "#3f7a5a", neve=True) + Pino(730, 400, 0.8, "#3f7a5a", neve=True)
    out += Terreno(420, "#ffffff", 8)
    out += Stagno(430, 510, 300, 70, ghiaccio=True)
    out += Canne(150, 520, 1.2, "#8a9a6a") + Canne(680, 530, 1.0, "#8a9a6a")
    out += G(Anatroccolo(colore=GRIGIO, brutto=True, triste=True), 400, 540, 1.9)
    for dx in (-70, 80):
        out += Percorso(f"M{400 + dx},440 q-8,10 0,20 q8,10 0,20", sw=4)
    out += FiocchiNeve([(x, y, r) for x, y, r in ((60, 80, 7), (170, 150, 5), (260, 60, 6), (330, 200, 8), (470, 90, 6),
                                                   (560, 170, 7), (650, 60, 5), (740, 140, 8), (120, 270, 6), (600, 300, 5),
                                                   (760, 280, 6), (300, 330, 5), (500, 250, 4))])
    return out


def Scena5():
    """Spring by the lake: white swans fly across the blue sky and the grey duckling looks up at them."""
    out = Cielo("#8fd3ff") + Nuvola(690, 80, 0.7)
    out += G(CignoVola(), 170, 170, 1.0) + G(CignoVola(), 390, 120, 0.85) + G(CignoVola(), 560, 200, 0.95)
    out += Collina(650, 420, 330, 90, "#9be07a") + Terreno(410, "#7ccf55", 8)
    out += Albero(720, 440, 0.8, "#57b04a", frutti="#ffb3c6") + Albero(80, 430, 0.7, "#57b04a", frutti="#ffffff")
    out += Stagno(420, 500, 330, 60)
    out += Prato([(70, 590), (140, 575), (700, 590), (760, 570), (620, 600)])
    out += G(Anatroccolo(colore=GRIGIO, brutto=True, look=1), 250, 600, 2.1)
    out += Canne(520, 590, 0.8)
    return out


def Scena6():
    """On the lake he sees his own reflection: a beautiful white swan, welcomed by the others."""
    out = Cielo("#bde9ff") + Sole(680, 90, 48)
    out += Collina(150, 380, 300, 70, "#9be07a") + Collina(650, 380, 300, 70, "#8fd86b")
    out += Rettangolo(-10, 360, 820, 260, "#4fb3f0")
    out += Percorso("M-10,360 L810,360", sw=5)
    # the reflection first, squashed upside down under the water line of the swan
    out += f'<g opacity="0.45" transform="translate(380,478) scale(1.35,-0.95)">{Cigno(felice=True)}</g>'
    out += G(Cigno(felice=True), 380, 478, 1.35)
    out += G(Cigno(), 130, 420, 0.85) + G(Cigno(), 690, 430, 0.85, flip=True)
    for x, y in ((80, 560), (300, 580), (600, 560), (720, 590)):
        out += Percorso(f"M{x - 30},{y} q30,-12 60,0", sw=4, extra='stroke="#ffffff"')
    out += Cuore(300, 170, 18) + Cuore(360, 120, 14) + Cuore(540, 150, 16)
    return out


SCENE = [Scena1, Scena2, Scena3, Scena4, Scena5, Scena6]
