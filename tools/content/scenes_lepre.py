# SPDX-License-Identifier: GPL-3.0-or-later
"""La lepre e la tartaruga: one meadow seen at six moments of the race."""
from drawing import Cerchio, Gruppo as G, Percorso, Rettangolo, Zeta
from characters import Anatroccolo, Lepre, LepreCorre, LepreDorme, Tartaruga, Volpe
from scenery import (Albero, Cespuglio, Cielo, Collina, Coriandoli, Erba, LineeMoto, Luna, Nuvola, Pino, Prato,
                     Sasso, Sentiero, Sole, Stelle, Striscione, Terreno, Gocce)


def _uccellino(x, y, s=1.0, colore="#4cc9f0", flip=False):
    out = Percorso("M-20,0 Q-22,-26 0,-26 Q20,-26 22,-6 Q10,8 -20,0 Z", colore)
    out += Cerchio(10, -32, 12, colore) + Percorso("M20,-36 L32,-32 L20,-28 Z", "#ffb703", sw=3)
    out += Cerchio(13, -35, 2.5, "#2b1a10", sw=0) + Percorso("M-20,-10 L-34,-18 L-30,-4 Z", colore, sw=3)
    return G(out, x, y, s, flip=flip)


def Scena1():
    """In the meadow the hare laughs at the slow tortoise, who answers back."""
    out = Cielo("#aee3ff") + Sole(690, 90, 48) + Nuvola(250, 80, 0.9)
    out += Collina(150, 440, 300, 100, "#9be07a") + Collina(650, 450, 320, 90, "#8fd86b") + Terreno(430, "#7ccf55")
    out += Cespuglio(720, 470, 1.0, fiori="#ff5d8f")
    out += G(Lepre("ride"), 250, 560, 1.65)
    out += G(Tartaruga(felice=True), 500, 560, 1.45)
    out += Prato([(60, 590), (420, 590), (700, 580), (760, 560)])
    return out


def Scena2():
    """At the start line the fox raises the flag; hare and tortoise wait, friends watch."""
    out = Cielo("#ffe1f0") + Nuvola(660, 70, 0.8)
    out += Collina(400, 440, 460, 80, "#a3e27c") + Terreno(430, "#7ccf55")
    # bunting between two trees
    out += Albero(60, 450, 0.9, "#3e9a3a") + Albero(740, 450, 0.9, "#3e9a3a")
    out += Percorso("M60,300 Q400,380 740,300", sw=4)
    colori = ("#ff5d8f", "#ffd23f", "#4cc9f0", "#7ae582", "#b388ff")
    for i in range(11):
        t = (i + 0.5) / 11
        x = 60 + 680 * t
        y = (1 - t) ** 2 * 300 + 2 * (1 - t) * t * 380 + t * t * 300
        out += Percorso(f"M{x - 18:.0f},{y:.0f} L{x + 18:.0f},{y:.0f} L{x:.0f},{y + 32:.0f} Z", colori[i % 5], sw=3)
    out += Rettangolo(120, 545, 480, 12, "#ffffff", sw=4)
    out += G(Lepre("sta"), 200, 560, 1.4)
    out += G(Tartaruga(), 360, 560, 1.2)
    out += G(Volpe(), 630, 575, 1.3, flip=True)
    out += _uccellino(400, 230, 1.1, "#4cc9f0") + _uccellino(480, 200, 1.1, "#ff8c42", flip=True)
    out += G(Anatroccolo(ride=True), 70, 592, 1.2)
    return out


def Scena3():
    """The hare dashes off over the hill while the tortoise plods along far behind."""
    out = Cielo("#8fd3ff") + Sole(110, 90, 44, volto=False) + Nuvola(420, 90, 0.8)
    out += Collina(600, 430, 340, 230, "#8fd86b")
    out += Terreno(470, "#7ccf55", 8)
    # one road winding from the front up to the hilltop where the hare vanishes
    out += Percorso("M120,605 C260,500 420,420 448,252 L478,247 C480,400 430,500 450,605 Z", "#f0d08a")
    out += G(LepreCorre(), 560, 285, 1.0) + LineeMoto(450, 210, 1.1, verso=-1)
    out += Pino(760, 330, 0.7, "#2f8f4e") + Pino(300, 430, 0.6, "#2f8f4e")
    out += G(Tartaruga(passo=6), 180, 575, 1.3)
    out += Prato([(40, 590), (520, 590), (700, 570), (620, 600)])
    return out


def Scena4():
    """On a hot afternoon the hare lies down in the shade of a big tree and falls asleep."""
    out = Cielo("#fff0b3") + Sole(110, 100, 62)
    out += Collina(600, 440, 360, 80, "#b7e07a") + Terreno(430, "#8fd06a")
    out += Albero(470, 500, 1.9, "#3e9a3a")
    out += Percorso("M260,520 Q470,490 700,520 Q470,545 260,520 Z", "#5aa845", sw=0, extra='opacity="0.6"')
    out += G(LepreDorme(), 430, 550, 1.55)
    out += Zeta(560, 400, 1.6, "#ffffff")
    out += Prato([(60, 580), (120, 600), (760, 585)])
    return out


def Scena5():
    """At night under the moon the tortoise walks on past the sleeping hare."""
    out = Cielo("#243366") + Luna(120, 90, 50)
    out += Stelle([(260, 60, 1), (380, 130, 0.8), (520, 50, 1.1), (650, 110, 0.8), (760, 60, 1), (300, 200, 0.6)])
    out += Collina(600, 440, 360, 80, "#2f6a4a") + Terreno(430, "#3f8a4a")
    out += Albero(250, 470, 1.2, "#2f7a3a")
    out += G(LepreDorme(), 230, 480, 0.9) + Zeta(320, 400, 0.9, "#fff3a8")
    out += G(Tartaruga(passo=6), 500, 570, 1.5)
    out += Cespuglio(60, 600, 1.0, "#2f7a3a") + Cespuglio(760, 590, 0.8, "#2f7a3a")
    return out


def Scena6():
    """The tortoise breaks the finish tape and wins; friends cheer, the hare arrives too late."""
    out = Cielo("#b4f0ff") + Nuvola(120, 80, 0.8) + Nuvola(720, 90, 0.7)
    out += Collina(400, 440, 460, 80, "#a3e27c") + Terreno(430, "#7ccf55")
    out += Striscione(230, 570, 190, "#ff5d8f", y_terra=560, nastro=True)
    out += G(Tartaruga(medaglia=True, felice=True), 380, 560, 1.35)
    out += G(LepreCorre(stanca=True), 120, 450, 0.75) + Gocce(190, 340, 1.0)
    out += G(Volpe(bandiera=False), 690, 575, 1.15, flip=True)
    out += _uccellino(640, 170, 1.2, "#4cc9f0", flip=True) + _uccellino(720, 220, 1.0, "#ff8c42", flip=True)
    out += Coriandoli([(250, 140), (330, 110), (420, 150), (500, 105), (560, 140), (300, 300), (520, 300), (650, 260)])
    return out


SCENE = [Scena1, Scena2, Scena3, Scena4, Scena5, Scena6]
