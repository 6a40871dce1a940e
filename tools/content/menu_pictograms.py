# SPDX-License-Identifier: GPL-3.0-or-later
"""The menu's pictograms, shown beside each caption where reading aloud is on: what each button
opens, for a child who cannot read its caption. Drawn on a 64 board in the picture-book style of
the sample pictures, and rendered larger so that they stay sharp on a dense display."""
from drawing import OL, Cerchio, Gruppo as G, Percorso, Poligono, Rettangolo, Stella
from portraits import _libro

LATO = 72


def _cifra(n, x, y, s):
    """The digits 1 to 3 as strokes, so that no font is needed."""
    tratti = {
        1: "M-4,-8 L2,-13 L2,13",
        2: "M-7,-7 Q-6,-14 1,-14 Q8,-14 8,-7 Q8,-2 -7,13 L9,13",
        3: "M-7,-11 Q0,-17 7,-11 Q10,-4 0,-1 Q11,2 7,10 Q0,17 -8,10",
    }
    return G(Percorso(tratti[n], sw=4.5), x, y, s)


def Fiaba():
    """A closed storybook, the tale chooser's."""
    out = Rettangolo(14, 8, 38, 48, "#e0302f", r=4)
    out += Rettangolo(46, 10, 6, 44, "#fffbea", sw=3)
    out += Rettangolo(10, 8, 8, 48, "#a81f24", r=3)
    out += Stella(32, 26, 9, "#ffd23f", sw=3)
    out += Percorso("M22,42 L42,42", sw=3)
    return out


def Leggi():
    """An open book, the reading screen's."""
    return _libro(32, 46, 0.27, "#3f7fe0")


def _quadro(x, y):
    """A small landscape picture, a tile of the picture games."""
    out = Rettangolo(x, y, 26, 22, "#8fd3ff", r=3)
    out += Percorso(f"M{x + 2},{y + 20} L{x + 10},{y + 10} L{x + 17},{y + 16} L{x + 21},{y + 13} L{x + 25},{y + 20} Z",
                    "#57b04a", sw=2.5)
    out += Cerchio(x + 19, y + 7, 3.5, "#ffd23f", sw=2)
    return out


def _righe(x, y, n=3):
    """A card with lines of words, a tile of the sentence games."""
    out = Rettangolo(x, y, 26, 8 + n * 6, "#ffffff", r=3)
    for i in range(n):
        out += Percorso(f"M{x + 5},{y + 7 + i * 6} L{x + 21 - (i % 2) * 5},{y + 7 + i * 6}", sw=2.5)
    return out


def _freccia():
    """The bent arrow from the tile above to the box it is matched with."""
    out = Percorso("M16,31 Q16,46 26,46", sw=4)
    return out + Poligono([(25, 40), (33, 46), (25, 52)], OL, sw=0)


def AbbinaImmagini():
    """A picture carried over to its words, "abbina le immagini alle parole"."""
    return _quadro(3, 6) + _freccia() + _righe(34, 34)


def AbbinaParole():
    """Words carried over to their picture, "abbina le parole alle immagini"."""
    return _righe(3, 6) + _freccia() + _quadro(35, 36)


def _in_fila(tessera):
    """Three tiles in a row, numbered, with the arrow of their order under them."""
    out = ""
    for i in range(3):
        x = 2 + i * 21
        out += tessera(x, 10 + (i % 2) * 3)
        out += Cerchio(x + 9, 40 + (i % 2) * 3, 7, "#ffffff", sw=2.5)
        out += _cifra(i + 1, x + 9, 40 + (i % 2) * 3, 0.38)
    out += Percorso("M6,58 L54,58", sw=3)
    out += Poligono([(52, 54), (59, 58), (52, 62)], OL, sw=0)
    return out


def OrdinaImmagini():
    """Three pictures in order, "riordina le immagini"."""
    def quadretto(x, y):
        out = Rettangolo(x, y, 18, 22, "#8fd3ff", r=2.5, sw=3)
        out += Percorso(f"M{x + 2},{y + 20} L{x + 8},{y + 11} L{x + 16},{y + 20} Z", "#57b04a", sw=2)
        return out + Cerchio(x + 13, y + 6, 2.5, "#ffd23f", sw=1.5)
    return _in_fila(quadretto)


def OrdinaTesto():
    """Three sentences in order, "riordina il testo"."""
    def foglietto(x, y):
        out = Rettangolo(x, y, 18, 22, "#fffbea", r=2.5, sw=3)
        for i in range(3):
            out += Percorso(f"M{x + 4},{y + 6 + i * 5} L{x + 14 - (i % 2) * 3},{y + 6 + i * 5}", sw=2)
        return out
    return _in_fila(foglietto)


def Puzzle():
    """A puzzle piece, the picture puzzle's."""
    d = ("M12,20 L24,20 Q22,10 32,10 Q42,10 40,20 L52,20 L52,32 Q62,30 62,40 Q62,50 52,48 L52,58 "
         "L40,58 Q42,48 32,48 Q22,48 24,58 L12,58 L12,46 Q2,48 2,38 Q2,28 12,30 Z")
    return Percorso(d, "#b15cff") + Cerchio(32, 36, 5, "#ffd23f", sw=2.5)


def Carattere():
    """Big letters, the font chooser's."""
    a = "M6,54 L20,10 L34,54 M11,40 L29,40"
    b = "M38,20 L38,54 M38,36 Q44,28 52,30 Q60,34 58,44 Q56,54 46,54 Q40,54 38,50"
    out = Percorso(a, sw=11) + Percorso(a, sw=5, extra='stroke="#e0302f"')
    out += Percorso(b, sw=10) + Percorso(b, sw=4.5, extra='stroke="#3f7fe0"')
    return out


def Informazioni():
    """A speech balloon with an i, the about box's."""
    out = Percorso("M8,12 Q8,6 14,6 L50,6 Q56,6 56,12 L56,40 Q56,46 50,46 L26,46 L14,58 L16,46 L14,46 Q8,46 8,40 Z", "#ffffff")
    out += Cerchio(32, 15, 4, OL, sw=0)
    out += Percorso("M32,24 L32,39", sw=6)
    return out


def Esci():
    """An open door with the way out beside it, the end of the program."""
    out = Rettangolo(8, 6, 32, 52, "#8a5a33", r=2)
    out += Poligono([(12, 10), (28, 14), (28, 58), (12, 54)], "#c98a4b", sw=3)
    out += Cerchio(24, 36, 2.5, "#ffd23f", sw=1.5)
    out += Percorso("M38,32 L58,32", sw=5)
    out += Poligono([(52, 24), (62, 32), (52, 40)], OL, sw=0)
    return out


PITTOGRAMMI = {
    "fiaba": Fiaba,
    "leggi": Leggi,
    "abbina_immagini": AbbinaImmagini,
    "abbina_parole": AbbinaParole,
    "ordina_immagini": OrdinaImmagini,
    "ordina_testo": OrdinaTesto,
    "puzzle": Puzzle,
    "carattere": Carattere,
    "informazioni": Informazioni,
    "esci": Esci,
}
