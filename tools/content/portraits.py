# SPDX-License-Identifier: GPL-3.0-or-later
"""Drawn author portraits and emblems for the author panel, 134 x 170 pixels.

Drawn on a 268 x 340 board and halved, so the outline comes out about 2.5 px thick,
the same weight as the tale pictures at tile size.
"""
from drawing import OL, Arto, Cerchio, Cuore, Ellisse, Gruppo as G, Occhi, Guance, Percorso, Poligono, Rettangolo, Sorriso, Stella

PELLE = "#ffd5b0"


def _cornice(sfondo, contenuto):
    out = Rettangolo(0, 0, 268, 340, sfondo, sw=0)
    out += contenuto
    # a dark frame with rounded inner corners that reaches the picture's edges, so no corner shows the backdrop
    x0, y0, x1, y1, r = 10, 10, 258, 330, 18
    dentro = (f"M{x0 + r},{y0} H{x1 - r} A{r},{r} 0 0 1 {x1},{y0 + r} V{y1 - r} A{r},{r} 0 0 1 {x1 - r},{y1} "
              f"H{x0 + r} A{r},{r} 0 0 1 {x0},{y1 - r} V{y0 + r} A{r},{r} 0 0 1 {x0 + r},{y0} Z")
    out += Percorso(f"M-2,-2 H270 V342 H-2 Z {dentro}", OL, sw=0, extra='fill-rule="evenodd"')
    return G(out, 0, 0, 0.5)


def _libro(x, y, s=1.0, copertina="#e0302f"):
    out = Percorso("M-110,10 L-110,-70 Q-55,-90 0,-62 Q55,-90 110,-70 L110,10 Q55,-10 0,18 Q-55,-10 -110,10 Z", copertina)
    out += Percorso("M-100,0 L-100,-72 Q-50,-88 0,-62 L0,10 Q-50,-14 -100,0 Z", "#fffbea")
    out += Percorso("M100,0 L100,-72 Q50,-88 0,-62 L0,10 Q50,-14 100,0 Z", "#fffbea")
    for i in range(4):
        out += Percorso(f"M-82,{-52 + i * 14} Q-48,{-62 + i * 14} -16,{-46 + i * 14}", sw=3, extra='stroke="#c9b58a"')
        out += Percorso(f"M16,{-46 + i * 14} Q48,{-62 + i * 14} 82,{-52 + i * 14}", sw=3, extra='stroke="#c9b58a"')
    return G(out, x, y, s)


def Perrault():
    """A gentleman of the French court: long curly wig, lace collar, a quill in hand."""
    out = Percorso("M30,340 Q40,250 134,240 Q228,250 238,340 Z", "#3f5fb5")
    out += Percorso("M104,246 L134,300 L164,246 Z", "#ffffff")
    ric = [(70, 120, 34), (64, 170, 34), (70, 220, 32), (198, 120, 34), (204, 170, 34), (198, 220, 32), (96, 84, 34), (134, 72, 36), (172, 84, 34)]
    out += "".join(Cerchio(x, y, r, "#8a4b22", sw=10) for x, y, r in ric) + "".join(Cerchio(x, y, r, "#8a4b22", sw=0) for x, y, r in ric)
    out += Ellisse(134, 150, 52, 62, PELLE)
    out += Percorso("M86,120 Q100,84 134,88 Q168,84 182,120 Q160,100 134,104 Q108,100 86,120 Z", "#8a4b22")
    out += Occhi(134, 146, 20, 6) + Guance(134, 168, 32, 8) + Sorriso(134, 180, 16)
    out += Percorso("M134,150 Q140,164 132,166", sw=4)
    out += Arto([(200, 330), (230, 240)], "#ffffff", 6) + Percorso("M230,240 Q262,200 244,160 Q226,210 222,246 Z", "#ffffff", sw=4)
    return _cornice("#ffe9a8", out)


def Esopo():
    """The old Greek storyteller: bald head, laurel wreath, a big white beard and a smile."""
    out = Percorso("M26,340 Q36,250 134,246 Q232,250 242,340 Z", "#f4e1c1")
    out += Percorso("M26,322 L242,322", sw=14, extra=f'stroke="{OL}"') + Percorso("M26,322 L242,322", sw=7, extra='stroke="#3f7fe0"')
    out += Ellisse(134, 150, 60, 70, PELLE)
    out += Ellisse(74, 156, 12, 18, PELLE) + Ellisse(194, 156, 12, 18, PELLE)
    barba = [(134, 228, 52), (96, 206, 34), (172, 206, 34), (112, 246, 30), (156, 246, 30), (134, 262, 26)]
    out += "".join(Cerchio(x, y, r, "#ffffff", sw=10) for x, y, r in barba) + "".join(Cerchio(x, y, r, "#ffffff", sw=0) for x, y, r in barba)
    out += Percorso("M100,188 Q134,172 168,188 Q150,200 134,194 Q118,200 100,188 Z", "#ffffff", sw=4)
    out += Percorso("M116,206 Q134,220 152,206", sw=4)
    out += Occhi(134, 148, 22, 6) + Guance(134, 172, 34, 8)
    out += Percorso("M100,126 Q112,118 124,126 M144,126 Q156,118 168,126", sw=6, extra='stroke="#ffffff"')
    out += Ellisse(134, 172, 12, 10, "#f4a582", sw=4)
    for i in range(7):
        for lato in (-1, 1):
            x = 134 + lato * (20 + i * 8.5)
            y = 96 + i * i * 1.6
            out += Ellisse(x, y, 11, 6, "#57b04a", sw=3, extra=f'transform="rotate({lato * (20 + i * 12)} {x:.1f} {y:.1f})"')
    return _cornice("#bfe6ff", out)


def Andersen():
    """The Danish teller of tales: tall hat, wavy hair and side-whiskers, a red bow tie."""
    out = Percorso("M30,340 Q40,252 134,246 Q228,252 238,340 Z", "#2f6f54")
    out += Percorso("M110,250 L134,290 L158,250 Z", "#ffffff")
    out += Poligono([(134, 266), (110, 254), (110, 280)], "#e0302f", sw=4) + Poligono([(134, 266), (158, 254), (158, 280)], "#e0302f", sw=4)
    out += Ellisse(134, 160, 54, 66, PELLE)
    out += Percorso("M80,150 Q70,110 96,100 L172,100 Q198,110 188,150 Q178,124 168,126 Q150,112 134,122 Q118,112 100,126 Q90,124 80,150 Z", "#7a4a25")
    out += Percorso("M78,150 Q70,176 86,196 L92,170 Z M190,150 Q198,176 182,196 L176,170 Z", "#7a4a25", sw=4)
    out += Rettangolo(88, 20, 92, 80, "#2b2b3a", r=6) + Rettangolo(62, 92, 144, 16, "#2b2b3a", r=8)
    out += Rettangolo(88, 76, 92, 12, "#e0302f", sw=0)
    out += Occhi(134, 154, 20, 6) + Guance(134, 180, 32, 8)
    out += Percorso("M134,152 Q148,176 130,180", "#f4c29a", sw=4) + Sorriso(134, 196, 14)
    out += Stella(36, 230, 14, "#ffd23f", sw=4) + Stella(232, 222, 16, "#ffffff", sw=4) + Stella(222, 42, 12, "#ffd23f", sw=4)
    return _cornice("#d8f5c9", out)


def Tradizione():
    """Told by everyone, written by no one: a scroll of tales, a quill and an inkpot by the hearth."""
    out = Percorso("M0,240 Q134,200 268,240 L268,340 L0,340 Z", "#c98b55", sw=0)
    out += Percorso("M0,240 Q134,200 268,240", sw=5)
    out += Rettangolo(60, 70, 148, 190, "#fffbea", r=10)
    out += Ellisse(134, 70, 78, 16, "#f4e1c1") + Ellisse(134, 260, 78, 16, "#f4e1c1")
    for i in range(6):
        out += Percorso(f"M82,{106 + i * 24} L{186 - (i % 2) * 30},{106 + i * 24}", sw=5, extra='stroke="#c9b58a"')
    out += Cuore(134, 228, 12)
    out += Rettangolo(176, 262, 56, 46, "#3f7fe0", r=10) + Rettangolo(190, 250, 28, 16, "#3f7fe0", r=4)
    out += Percorso("M204,256 Q240,160 250,100 Q226,150 194,250 Z", "#ffffff", sw=4)
    out += Percorso("M204,256 Q228,180 246,112", sw=3)
    out += Stella(50, 50, 18, "#ffd23f", sw=4) + Stella(228, 50, 14, "#ffd23f", sw=4) + Stella(36, 290, 14, "#ffd23f", sw=4)
    return _cornice("#ffd9b8", out)


def Valdorsa():
    """The program's own emblem, shown when a tale has no photo: an open storybook with stars."""
    out = _libro(134, 250, 1.1)
    out += Stella(134, 100, 34, "#ffd23f", sw=5) + Stella(64, 140, 20, "#ff8fab", sw=4) + Stella(204, 140, 20, "#7ae582", sw=4)
    out += Stella(90, 64, 12, "#ffffff", sw=3) + Stella(184, 60, 14, "#4cc9f0", sw=3)
    for x, y in ((110, 180), (160, 186), (134, 160)):
        out += Cerchio(x, y, 5, "#ffffff", sw=0)
    return _cornice("#6f5bd6", out)


RITRATTI = {
    "CAPPUCCETTO": Perrault,
    "PORCELLINI": Tradizione,
    "LEPRE": Esopo,
    "ANATROCCOLO": Andersen,
    "valdorsa2": Valdorsa,
}
