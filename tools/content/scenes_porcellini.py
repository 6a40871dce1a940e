# SPDX-License-Identifier: GPL-3.0-or-later
"""I tre porcellini: the brothers' overalls keep their colours (straw yellow, wood orange, brick blue)."""
from drawing import Cerchio, Gruppo as G, Percorso, Rettangolo, Stella
from characters import Lupo, LupoCorre, Maialino
from scenery import (Albero, CasaLegno, CasaMattoni, CasaPaglia, Casetta, Cespuglio, Cielo, Collina, Coriandoli,
                     Erba, LineeVento, Luna, Mattoni, Nuvola, Pino, Prato, Sentiero, Sole, Stelle, Terreno, Blob)

GIALLO, ARANCIO, BLU = "#ffd23f", "#ff8c42", "#3f7fe0"


def _nota(x, y, s=1.0, colore="#ff5d8f"):
    out = Percorso("M10,-40 L10,0 M10,-40 L26,-32", sw=5)
    out += G(Cerchio(0, 0, 9, colore, sw=4), 2, 0)
    return G(out, x, y, s)


def _fagotto(x, y, s=1.0, colore="#ff5d8f"):
    return G(Percorso("M0,0 L30,-40", sw=5) + Cerchio(34, -46, 14, colore, sw=4) + Cerchio(30, -50, 3, "#ffffff", sw=0), x, y, s)


def Scena1():
    """Morning: the three little pigs wave goodbye to their mother and set off."""
    out = Cielo("#ffd9e6") + Sole(700, 120, 48) + Nuvola(300, 80, 0.8)
    out += Collina(600, 450, 380, 140, "#a3e27c") + Collina(100, 460, 260, 90, "#8fd86b")
    out += Terreno(440, "#7ccf55")
    out += Sentiero([(300, 600), (560, 440)], [(520, 600), (640, 440)], "#f0d08a")
    out += Casetta(120, 480, 1.05, muro="#ffc2d4", tetto="#b5523b", porta="#8a5a33", porta_aperta=True)
    out += G(Maialino(tuta="#ff5d8f", braccia="saluta", mamma=True, look=1), 230, 560, 1.55)
    out += G(Maialino(tuta=GIALLO, braccia="saluta", look=-1, bocca="aperto"), 420, 560, 1.2, flip=True)
    out += G(Maialino(tuta=ARANCIO, braccia="saluta", look=-1, bocca="aperto"), 560, 535, 1.1, flip=True)
    out += G(Maialino(tuta=BLU, braccia="saluta", look=-1, bocca="aperto"), 690, 510, 1.0, flip=True)
    out += Prato([(40, 580), (350, 590), (760, 580)])
    return out


def Scena2():
    """In a wheat field the first little pig has built a straw hut and plays the flute."""
    out = Cielo("#aee3ff") + Sole(90, 80, 42, volto=False) + Nuvola(620, 80, 0.9)
    out += Terreno(400, "#f2d16b", 14)
    for x in range(20, 800, 45):
        out += Percorso(f"M{x},420 l-6,-28 M{x},420 l6,-30 M{x},420 l0,-34", sw=4, extra='stroke="#c9952c"')
    out += CasaPaglia(250, 510, 1.5)
    out += G(Maialino(tuta=GIALLO, braccia="flauto", oggetto="flauto"), 560, 570, 1.65)
    for x, y, c in ((640, 250, "#ff5d8f"), (690, 200, "#3f7fe0"), (740, 260, "#8a4fd6")):
        out += _nota(x, y, 1.2, c)
    out += Erba(80, 580, 1.5) + Erba(720, 590, 1.5)
    return out


def Scena3():
    """In a clearing of the wood the second little pig nails his wooden house together."""
    out = Cielo("#a0e7e5") + Nuvola(150, 70, 0.8) + Nuvola(640, 100, 0.7)
    for x, s in ((20, 1.2), (110, 0.9), (700, 1.1), (790, 1.3)):
        out += Pino(x, 430, s, "#2f8f4e")
    out += Terreno(420, "#79c850", 8)
    out += CasaLegno(300, 520, 1.55)
    out += G(Maialino(tuta=ARANCIO, braccia="martello", oggetto="martello", bocca="aperto", look=-1), 610, 570, 1.6, flip=True)
    for i, (x, y) in enumerate(((700, 545), (725, 560), (745, 540))):
        out += G(Rettangolo(-40, -8, 80, 16, "#c7834a", sw=4), x, y, 1.0, rot=-10 + 8 * i)
    out += Prato([(60, 560), (480, 590), (130, 590)])
    return out


def Scena4():
    """On a hot afternoon the third little pig lays bricks, one by one, for his strong house."""
    out = Cielo("#ffe8a3") + Sole(700, 90, 50)
    out += Collina(200, 430, 320, 100, "#b7e07a") + Terreno(420, "#8fd06a")
    out += CasaMattoni(260, 520, 1.55, altezza=0.62)
    # a pile of bricks beside him
    for row, n in ((0, 4), (1, 3), (2, 2)):
        for i in range(n):
            out += Rettangolo(560 + i * 44 + row * 22, 555 - row * 22 - 22, 44, 22, "#d2533c", sw=4)
    out += G(Maialino(tuta=BLU, braccia="martello", oggetto="cazzuola", look=-1), 500, 575, 1.55, flip=True)
    out += Nuvola(150, 90, 0.8) + Nuvola(420, 150, 0.6)
    out += Prato([(40, 580), (760, 580)])
    return out


def Scena5():
    """Under a stormy sky the wolf blows: straw and planks fly away, two little pigs run."""
    out = Cielo("#9fb4c7")
    out += Nuvola(140, 90, 1.1, "#6f8398") + Nuvola(560, 70, 1.3, "#7d90a4") + Nuvola(760, 150, 0.8, "#6f8398")
    out += Terreno(430, "#86b85a", 10)
    out += G(Lupo(braccia="su", bocca="soffia"), 160, 580, 1.3)
    out += LineeVento(260, 330, 1.1)
    # flying straw and planks
    for x, y, r in ((460, 240, 20), (520, 300, -30), (600, 220, 50), (480, 360, 10), (650, 320, -15)):
        out += G(Percorso("M-40,0 l80,0 M-36,6 l70,-4 M-34,-6 l66,4", sw=6, extra='stroke="#e9b53b"'), x, y, 1.0, rot=r)
    for x, y, r in ((700, 230, 35), (560, 150, -20), (740, 380, 70)):
        out += G(Rettangolo(-45, -9, 90, 18, "#c7834a", sw=4), x, y, 1.0, rot=r)
    out += G(Maialino(tuta=GIALLO, braccia="corre", paura=True), 520, 570, 1.2)
    out += G(Maialino(tuta=ARANCIO, braccia="corre", paura=True), 680, 580, 1.2)
    out += Erba(380, 590, 1.4) + Erba(780, 600, 1.3)
    return out


def Scena6():
    """At night the brick house stands firm: the wolf runs away and the three little pigs dance."""
    out = Cielo("#2d3a6b") + Luna(700, 90, 46)
    out += Stelle([(80, 60, 1), (200, 120, 0.8), (330, 50, 1.1), (560, 130, 0.8), (460, 70, 0.7), (780, 230, 0.8)])
    out += Collina(600, 450, 360, 110, "#3f7a4a") + Terreno(430, "#4f9a4a", 8)
    out += CasaMattoni(230, 500, 1.5, fumo=True, luce=True)
    out += G(LupoCorre(spaventato=True), 600, 395, 0.95)
    out += G(Maialino(tuta=GIALLO, braccia="su", bocca="aperto"), 410, 590, 1.12)
    out += G(Maialino(tuta=ARANCIO, braccia="su", bocca="aperto"), 545, 592, 1.12)
    out += G(Maialino(tuta=BLU, braccia="su", bocca="aperto"), 680, 590, 1.12)
    out += Coriandoli([(400, 200), (470, 250), (540, 180), (620, 230), (330, 280), (760, 300), (420, 320)])
    return out


SCENE = [Scena1, Scena2, Scena3, Scena4, Scena5, Scena6]
