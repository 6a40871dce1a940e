# SPDX-License-Identifier: GPL-3.0-or-later
"""Cappuccetto Rosso: one scene per part, each in its own place and light."""
from drawing import Cerchio, Cuore, Gruppo as G, Percorso, Rettangolo
from characters import Cacciatore, Cappuccetto, Lupo, LupoCorre, Mamma, Nonna, TestaCanide
from scenery import (Albero, Armadio, Cespuglio, Cielo, Collina, Coperta, Casetta, FinestraInterna, Letto, LineeMoto,
                     Nuvola, Parete, Pino, Prato, Sentiero, Sole, SoleTramonto, Tavolo, Terreno, Torta)


def Scena1():
    """At home in the morning: the mother hands the basket to the girl."""
    out = Cielo("#aee3ff") + Sole(690, 95, 50) + Nuvola(420, 90, 1.0) + Nuvola(120, 170, 0.7)
    out += Collina(650, 470, 330, 120, "#9be07a") + Terreno(430, "#7ccf55")
    out += Casetta(170, 470, 1.25, muro="#ffe7a8", tetto="#3f7fe0", porta="#e06c3a", porta_aperta=True)
    out += Prato([(40, 560), (330, 540), (760, 560), (720, 590)])
    out += G(Mamma(look=1, braccio_dx="porge"), 420, 560, 1.3)
    out += G(Cappuccetto(look=-1, braccio_sx="giu", braccio_dx="cestino"), 600, 560, 1.4, flip=True)
    return out


def Scena2():
    """In the wood the wolf meets the girl and asks where she is going."""
    out = Cielo("#bff0d0")
    for x, s in ((40, 1.3), (200, 1.0), (520, 1.1), (700, 1.4), (800, 1.0)):
        out += Pino(x, 420, s, "#2f8f4e")
    out += Albero(330, 420, 1.1, "#3e9a3a") + Albero(620, 430, 0.9, "#57b04a")
    out += Terreno(420, "#6cc24a", 8)
    out += Sentiero([(330, 420), (240, 600)], [(420, 420), (560, 600)], "#e8c07d")
    out += Cespuglio(80, 590, 1.3, fiori="#ff5d8f") + Cespuglio(760, 600, 1.2, fiori="#ffd23f")
    out += Prato([(200, 470), (640, 480), (690, 500)])
    for x, y in ((140, 520), (650, 540)):
        out += Rettangolo(x - 6, y - 20, 12, 20, "#fff1c1", sw=3) + Percorso(f"M{x - 20},{y - 18} Q{x},{y - 45} {x + 20},{y - 18} Z", "#e0302f", sw=3)
        out += Cerchio(x - 6, y - 28, 3, "#ffffff", sw=0) + Cerchio(x + 7, y - 24, 3, "#ffffff", sw=0)
    out += G(Cappuccetto(look=1, braccio_sx="avanti", braccio_dx="cestino", bocca="aperto"), 250, 570, 1.35)
    out += G(Lupo(braccia="parla"), 540, 575, 1.3, flip=True)
    return out


def Scena3():
    """The wolf, alone, knocks at the door of the grandmother's cottage."""
    out = Cielo("#ffe8a3") + Sole(90, 85, 45, volto=False) + Nuvola(620, 70, 0.8)
    out += Collina(200, 430, 300, 90, "#b7e07a") + Terreno(420, "#8fd06a")
    out += Albero(760, 430, 1.0, "#3e9a3a", frutti="#e0302f")
    volto = G(Cerchio(0, 0, 16, "#ffd5b0") + Percorso("M-20,-2 Q-22,-28 0,-26 Q22,-28 20,-2 Q14,-14 0,-14 Q-14,-14 -20,-2 Z", "#ffffff", sw=3)
              + Cerchio(-6, 0, 2.5, "#2b1a10", sw=0) + Cerchio(6, 0, 2.5, "#2b1a10", sw=0)
              + Percorso("M-6,8 Q0,12 6,8", sw=2.5), 67, -82)
    out += Casetta(545, 500, 1.5, muro="#fff1c1", tetto="#e04e39", porta="#9c5b2e", finestra_volto=volto)
    out += Sentiero([(500, 500), (420, 600)], [(545, 500), (640, 600)], "#e8c07d")
    out += Prato([(700, 560), (740, 590), (250, 540)])
    out += G(Lupo(braccia="bussa", bocca="chiusa"), 400, 565, 1.25)
    # the knock: little burst marks on the door beside the raised paw
    for dx, dy, ex, ey in ((0, -8, 24, -26), (4, 10, 34, 10), (0, 28, 24, 46)):
        out += Percorso(f"M{505 + dx},{345 + dy} L{505 + ex},{345 + ey}", sw=6)
    return out


def Scena4():
    """In the bedroom: the wolf in grandmother's bonnet lies in her bed; the girl is frightened."""
    out = Parete("#d9c2f0", "#ffffff", y_pavimento=450)
    out += FinestraInterna(430, 70, 150, 120, "#aee3ff", dentro=Albero(505, 190, 0.45, "#3e9a3a"), tende="#ffd23f")
    out += Armadio(95, 480, 1.05)
    out += Letto(380, 520, 1.45, "#7ec8e3")
    out += Coperta(380, 520, 1.45, "#ff8fab")
    out += G(TestaCanide(bocca="aperta", cuffia=True), 250, 322, 1.55)
    out += G(Cappuccetto(look=-1, braccio_sx="bocca", braccio_dx="cestino", paura=True), 680, 570, 1.3, flip=True)
    return out


def Scena5():
    """At sunset the hunter arrives and the wolf runs away into the wood."""
    out = Cielo("#ffb870") + SoleTramonto(620, 330, 90) + Nuvola(190, 110, 0.9, "#ffd9a8") + Nuvola(430, 70, 0.7, "#ffd9a8")
    out += Collina(620, 440, 360, 110, "#d88a4a") + Collina(120, 450, 300, 90, "#c9783e")
    for x, s in ((30, 1.1), (120, 0.8), (760, 1.2)):
        out += Pino(x, 440, s, "#3a7a4a")
    out += Terreno(430, "#8bbf4a", 10)
    out += G(LupoCorre(spaventato=True), 250, 540, 1.3, flip=True)
    out += LineeMoto(420, 455, 1.2, verso=1)
    out += G(Cacciatore(look=-1, braccio_dx="fucile", arrabbiato=True), 620, 585, 1.35, flip=True)
    out += Cespuglio(430, 600, 1.0)
    return out


def Scena6():
    """Back home: the wardrobe stands open, and grandmother, the hunter and the girl share the cake."""
    out = Parete("#ffe08a", "#ff8c42", y_pavimento=450)
    out += FinestraInterna(560, 60, 140, 110, "#aee3ff", dentro=Cerchio(655, 110, 24, "#ffd23f"), tende="#ff5d8f")
    # the open wardrobe: a rail with a dress and a shawl on hangers, and room where grandmother was
    appesi = Percorso("M-55,-215 L55,-215", sw=6)
    appesi += Percorso("M-30,-215 L-30,-205 M-48,-190 L-30,-205 L-12,-190", sw=4)
    appesi += Percorso("M-46,-192 L-14,-192 L-6,-110 L-54,-110 Z", "#9b6cd6", sw=4)
    appesi += Percorso("M25,-215 L25,-205 M8,-190 L25,-205 L42,-190", sw=4)
    appesi += Percorso("M10,-192 L40,-192 L25,-150 Z", "#ff8fab", sw=4)
    out += Armadio(95, 480, 1.0, aperto=True, dentro=appesi)
    out += G(Nonna(look=1, braccia="su", cuffia=False), 255, 560, 1.3)
    out += G(Cappuccetto(look=0, braccio_sx="saluta", braccio_dx="saluta", bocca="aperto"), 450, 500, 1.2)
    out += G(Cacciatore(look=-1, braccio_dx="giu"), 660, 520, 1.15, flip=True)
    out += Tavolo(540, 580, 1.15, "#ff6b6b")
    out += Torta(480, 430, 1.1)
    for x, y, s in ((370, 110, 16), (430, 70, 12), (300, 60, 13)):
        out += Cuore(x, y, s)
    return out


SCENE = [Scena1, Scena2, Scena3, Scena4, Scena5, Scena6]
