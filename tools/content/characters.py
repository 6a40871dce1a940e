# SPDX-License-Identifier: GPL-3.0-or-later
"""The tale characters, each a function returning an SVG group.

Each figure stands with its feet at (0, 0) in its own coordinates, facing right
(+x) where it has a profile; the scene places it with Gruppo(x, y, s, flip).
"""
from drawing import (OL, SW, Arto, Cerchio, Ellisse, Gruppo, Occhi, Guance, Percorso, Poligono, Rettangolo,
                     Sorriso, Stella, _n)
from scenery import Cestino

PELLE = "#ffd5b0"
ROSSO = "#e02f2f"


def _mano(x, y, colore=PELLE, r=7):
    return Cerchio(x, y, r, colore, sw=4)


def _braccio(spalla, pose, colore, manica=None, w=12, mano=PELLE):
    """One arm from the shoulder along the given points; returns the arm and its hand position."""
    pts = [spalla] + list(pose)
    out = Arto(pts, manica or colore, w)
    out += _mano(pts[-1][0], pts[-1][1], mano)
    return out


# ---------------------------------------------------------------- Little Red Riding Hood
def Cappuccetto(look=0, braccio_sx="giu", braccio_dx="cestino", bocca="sorriso", passo=0, paura=False):
    out = ""
    sx, dx = (-10 - passo, -10), (10 + passo, -10)
    out += Arto([(-9, -48), sx], PELLE, 11) + Arto([(9, -48), dx], PELLE, 11)
    out += Ellisse(sx[0] - 3, -5, 12, 7, "#3b2416") + Ellisse(dx[0] + 3, -5, 12, 7, "#3b2416")
    out += Percorso("M-26,-105 L-40,-42 Q0,-34 40,-42 L26,-105 Z", "#3f7fe0")
    out += Percorso("M-40,-42 Q0,-34 40,-42", sw=3)
    out += Percorso("M-24,-152 Q-60,-90 -50,-58 Q0,-48 50,-58 Q60,-90 24,-152 Z", ROSSO)
    pose = {
        "giu": [(-40, -95), (-44, -72)],
        "saluta": [(-46, -132), (-52, -160)],
        "avanti": [(-48, -112), (-70, -110)],
        "bocca": [(-30, -118), (-16, -140)],
    }
    out += _braccio((-24, -125), pose[braccio_sx], ROSSO, w=13)
    if braccio_dx == "cestino":
        out += Cestino(50, -92, 1.0)
        out += _braccio((24, -125), [(40, -100), (50, -92)], ROSSO, w=13)
    else:
        posed = {"giu": [(40, -95), (44, -72)], "saluta": [(46, -132), (52, -160)], "avanti": [(48, -112), (70, -110)],
                 "bocca": [(30, -118), (16, -140)]}
        out += _braccio((24, -125), posed[braccio_dx], ROSSO, w=13)
    out += Cerchio(0, -168, 42, ROSSO)
    out += Percorso("M-8,-128 L-22,-112 M8,-128 L22,-112", sw=4)
    out += Cerchio(0, -162, 29, PELLE)
    out += Percorso("M-28,-168 Q-22,-194 0,-192 Q22,-194 28,-168 Q14,-182 5,-172 Q0,-184 -8,-172 Q-16,-182 -28,-168 Z", "#7a4a25", sw=3)
    out += Occhi(0, -160, 10, 4.5, look)
    out += Guance(0, -150, 17, 5)
    if paura:
        out += Cerchio(0, -143, 6, "#b8323c", sw=3)
    else:
        out += Sorriso(0, -148, 9, aperto=(bocca == "aperto"))
    return out


def Mamma(look=0, braccio_dx="porge"):
    out = Arto([(-10, -50), (-11, -10)], PELLE, 11) + Arto([(10, -50), (11, -10)], PELLE, 11)
    out += Ellisse(-13, -5, 12, 7, "#6b3a1f") + Ellisse(13, -5, 12, 7, "#6b3a1f")
    out += Percorso("M-28,-165 L-48,-40 Q0,-30 48,-40 L28,-165 Z", "#2ba39b")
    out += Percorso("M-20,-130 L-30,-50 Q0,-44 30,-50 L20,-130 Z", "#ffffff", sw=4)
    out += Percorso("M-20,-130 Q0,-122 20,-130", sw=4)
    out += _braccio((-26, -160), [(-42, -125), (-44, -100)], "#2ba39b", w=13)
    pose = {"porge": [(48, -140), (72, -128)], "giu": [(42, -125), (44, -100)], "saluta": [(48, -190), (55, -215)]}
    out += _braccio((26, -160), pose[braccio_dx], "#2ba39b", w=13)
    out += Cerchio(0, -232, 20, "#7a4a25")
    out += Cerchio(0, -197, 30, PELLE)
    out += Percorso("M-30,-200 Q-30,-232 0,-230 Q30,-232 30,-200 Q20,-218 0,-214 Q-20,-218 -30,-200 Z", "#7a4a25")
    out += Occhi(0, -196, 11, 4.5, look) + Guance(0, -185, 18, 5) + Sorriso(0, -182, 10)
    return out


def Nonna(look=0, braccia="giu", cuffia=True, felice=True):
    out = Arto([(-10, -45), (-11, -10)], PELLE, 11) + Arto([(10, -45), (11, -10)], PELLE, 11)
    out += Ellisse(-13, -5, 12, 7, "#4a2f5a") + Ellisse(13, -5, 12, 7, "#4a2f5a")
    out += Percorso("M-28,-140 L-46,-38 Q0,-28 46,-38 L28,-140 Z", "#9b6cd6")
    out += Percorso("M-46,-38 Q0,-28 46,-38", sw=3)
    out += Percorso("M-34,-140 L0,-90 L34,-140 Z", "#ff8fab")
    pose = {"giu": ([(-40, -105), (-42, -82)], [(40, -105), (42, -82)]),
            "su": ([(-50, -160), (-56, -185)], [(50, -160), (56, -185)]),
            "forchetta": ([(-40, -105), (-42, -82)], [(42, -110), (60, -122)])}
    ps, pd = pose[braccia]
    out += _braccio((-26, -135), ps, "#9b6cd6", w=13) + _braccio((26, -135), pd, "#9b6cd6", w=13)
    out += Cerchio(0, -168, 30, PELLE)
    if cuffia:
        out += Percorso("M-36,-170 Q-40,-214 0,-212 Q40,-214 36,-170 Q30,-190 0,-192 Q-30,-190 -36,-170 Z", "#ffffff")
        for xx in (-30, -15, 0, 15, 30):
            out += Cerchio(xx, -199 if abs(xx) < 20 else -188, 5, "#ffffff", sw=3)
    else:
        out += Cerchio(0, -205, 15, "#d9d9e0")
        out += Percorso("M-30,-170 Q-32,-200 0,-198 Q32,-200 30,-170 Q18,-186 0,-184 Q-18,-186 -30,-170 Z", "#d9d9e0")
    out += Cerchio(-11, -167, 9, "#ffffff", sw=3, extra='fill-opacity="0.4"') + Cerchio(11, -167, 9, "#ffffff", sw=3, extra='fill-opacity="0.4"')
    out += Percorso("M-2,-167 L2,-167", sw=3)
    out += Occhi(0, -167, 11, 3.5, look) + Guance(0, -155, 19, 5)
    out += Sorriso(0, -152, 9, aperto=felice)
    return out


def Cacciatore(look=0, braccio_dx="fucile", arrabbiato=False):
    out = Arto([(-13, -70), (-15, -14)], "#7a4a25", 16) + Arto([(13, -70), (15, -14)], "#7a4a25", 16)
    out += Percorso("M-30,-25 L-4,-25 L-2,0 L-34,0 Z", "#2b1a10") + Percorso("M4,-25 L30,-25 L34,0 L2,0 Z", "#2b1a10")
    out += Percorso("M-34,-175 L-40,-62 L40,-62 L34,-175 Z", "#3a8d3f")
    out += Rettangolo(-40, -95, 80, 14, "#7a4a25") + Rettangolo(-8, -97, 16, 18, "#ffd23f", sw=3)
    out += Percorso("M0,-175 L0,-97", sw=3)
    if braccio_dx == "fucile":
        out += Arto([(60, -60), (20, -230)], "#7a8ca0", 7)
        out += Percorso("M48,-92 L70,-40 L56,-30 L40,-80 Z", "#8a5a33")
        out += _braccio((30, -165), [(46, -130), (44, -105)], "#3a8d3f", w=15)
    elif braccio_dx == "giu":
        out += _braccio((30, -165), [(46, -125), (48, -100)], "#3a8d3f", w=15)
    else:
        out += _braccio((30, -165), [(62, -150), (92, -160)], "#3a8d3f", w=15)
    out += _braccio((-30, -165), [(-46, -125), (-48, -100)], "#3a8d3f", w=15)
    out += Cerchio(0, -205, 30, PELLE)
    out += Percorso("M-28,-205 Q-34,-150 0,-148 Q34,-150 28,-205 Q20,-182 0,-186 Q-20,-182 -28,-205 Z", "#8a4b22")
    out += Percorso("M-14,-184 Q0,-192 14,-184", "#8a4b22", sw=4)
    out += Occhi(0, -207, 11, 4.5, look)
    if arrabbiato:
        out += Percorso("M-20,-222 L-4,-216 M20,-222 L4,-216", sw=4)
    out += Ellisse(0, -197, 7, 6, "#f4a582", sw=3)
    out += Percorso("M-42,-228 Q0,-240 42,-228 L30,-238 Q0,-285 -30,-238 Z", "#2f6f34")
    out += Percorso("M-30,-236 Q0,-246 30,-236", sw=4, extra='stroke="#e0302f"')
    out += Percorso("M16,-248 Q30,-282 52,-290 Q50,-262 24,-242 Z", "#e0302f", sw=3.5)
    return out


# ---------------------------------------------------------------- wolf and fox
def TestaCanide(pelo="#8d96a6", chiaro="#dfe3ea", occhio="#ffe14d", bocca="chiusa", cuffia=False, furbo=True,
                muso_lungo=56):
    """A dog-family head in profile facing right, centred at (0, 0)."""
    L = muso_lungo
    out = ""
    out += Poligono([(-24, -18), (-30, -66), (-2, -30)], pelo) + Poligono([(-20, -24), (-24, -52), (-8, -30)], "#ff9fb0", sw=0)
    out += Poligono([(-6, -26), (4, -70), (20, -26)], pelo) + Poligono([(0, -30), (5, -56), (14, -30)], "#ff9fb0", sw=0)
    out += Percorso("M-30,8 L-40,14 L-30,18 L-38,28 L-22,26 L-18,34", pelo)
    out += Cerchio(0, 0, 32, pelo)
    if bocca == "aperta":
        out += Percorso(f"M14,-18 Q{L * 0.7},-22 {L + 22},-12 Q{L + 26},-2 {L + 16},2 L20,6 Z", pelo)
        out += Percorso(f"M20,10 L{L + 10},14 Q{L + 6},34 30,30 Z", "#b8323c")
        out += Poligono([(34, 6), (40, 16), (46, 6)], "#ffffff", sw=2.5) + Poligono([(54, 7), (60, 17), (66, 8)], "#ffffff", sw=2.5)
        out += Poligono([(40, 29), (45, 20), (50, 29)], "#ffffff", sw=2.5)
    elif bocca == "soffia":
        out += Percorso(f"M14,-18 Q{L * 0.7},-22 {L + 18},-10 Q{L + 24},4 {L + 12},12 Q{L * 0.6},22 16,20 Z", pelo)
        out += Cerchio(20, 10, 16, pelo, sw=4)
        out += Ellisse(L + 20, 6, 7, 9, "#b8323c", sw=4)
    else:
        out += Percorso(f"M14,-18 Q{L * 0.7},-22 {L + 18},-10 Q{L + 24},4 {L + 12},12 Q{L * 0.6},22 16,20 Z", pelo)
        out += Percorso(f"M26,14 Q{L * 0.7},16 {L + 8},10", sw=3)
    out += Ellisse(L + 18, -10, 8, 6.5, OL, sw=0)
    out += Percorso("M-12,14 Q6,30 22,18 Q10,10 -4,6 Z", chiaro, sw=3)
    out += Ellisse(12, -10, 7, 8, occhio, sw=3) + Cerchio(14, -10, 3.5, OL, sw=0)
    if furbo:
        out += Percorso("M2,-22 L24,-16", sw=4)
    if cuffia:
        out += Percorso("M-42,6 Q-48,-62 4,-56 Q38,-52 34,-14 Q20,-30 0,-30 Q-24,-30 -30,12 Z", "#ffffff")
        for xx, yy in ((-40, 4), (-42, -18), (-36, -40), (-20, -56), (2, -58), (22, -50), (34, -32)):
            out += Cerchio(xx, yy, 6, "#ffffff", sw=3)
        out += Percorso("M-28,14 Q-10,30 10,24", sw=4, extra='stroke="#ff8fab"')
    return out


LUPO = "#8d96a6"


def Lupo(braccia="giu", bocca="chiusa", cuffia=False, look_su=False):
    """The wolf standing upright like a person, as in picture books."""
    out = Percorso("M-28,-70 Q-80,-80 -86,-130 Q-70,-112 -60,-116 Q-64,-98 -34,-92 Z", LUPO)
    out += Percorso("M-78,-118 Q-84,-128 -86,-130 Q-74,-122 -70,-124 Z", "#ffffff", sw=3)
    out += Arto([(-13, -60), (-17, -12)], LUPO, 17) + Arto([(13, -60), (17, -12)], LUPO, 17)
    out += Ellisse(-22, -6, 18, 8, "#6b7382") + Ellisse(24, -6, 18, 8, "#6b7382")
    out += Ellisse(0, -100, 40, 56, LUPO)
    out += Ellisse(8, -95, 22, 38, "#dfe3ea", sw=3)
    pose = {
        "giu": ([(-44, -110), (-46, -78)], [(40, -110), (44, -78)]),
        "parla": ([(-44, -110), (-46, -78)], [(50, -130), (72, -140)]),
        "bussa": ([(-44, -110), (-46, -78)], [(52, -150), (70, -175)]),
        "su": ([(-50, -170), (-58, -200)], [(50, -170), (58, -200)]),
        "artigli": ([(-30, -120), (10, -150)], [(50, -130), (80, -140)]),
    }
    ps, pd = pose[braccia]
    out += _braccio((-26, -135), ps, LUPO, w=15, mano="#6b7382")
    out += _braccio((26, -135), pd, LUPO, w=15, mano="#6b7382")
    out += Gruppo(TestaCanide(LUPO, bocca=bocca, cuffia=cuffia), 8, -180, 1.0, rot=(-12 if look_su else 0))
    return out


def LupoCorre(spaventato=True, caldo=False):
    """The wolf running on four legs to the right, tail streaming behind."""
    out = Percorso("M-70,-70 Q-120,-70 -150,-100 Q-120,-96 -112,-104 Q-110,-84 -72,-86 Z", LUPO)
    out += Arto([(-50, -55), (-90, -20)], LUPO, 16) + Arto([(45, -55), (90, -30)], LUPO, 16)
    out += Arto([(-40, -55), (-55, -5)], LUPO, 16) + Arto([(40, -55), (60, -5)], LUPO, 16)
    out += Ellisse(0, -70, 80, 34, LUPO)
    out += Ellisse(10, -52, 50, 14, "#dfe3ea", sw=3)
    out += Gruppo(TestaCanide(LUPO, bocca="aperta" if spaventato else "chiusa", furbo=not spaventato), 82, -100)
    if spaventato:
        out += Percorso("M86,-126 L100,-120", sw=4)
    if caldo:
        for dx in (-90, -70, -50):
            out += Percorso(f"M{dx},-100 Q{dx - 10},-125 {dx + 4},-140 Q{dx + 6},-120 {dx + 14},-128 Q{dx + 18},-106 {dx},-100 Z", "#ff8c42", sw=3)
    return out


def Volpe(bandiera=True, bocca="aperta"):
    VO = "#f28c28"
    out = Percorso("M-22,-50 Q-90,-40 -96,-100 Q-70,-80 -40,-88 Z", VO)
    out += Percorso("M-96,-100 Q-92,-78 -80,-70 Q-88,-90 -82,-96 Z", "#ffffff", sw=3)
    out += Arto([(-10, -45), (-12, -10)], VO, 13) + Arto([(10, -45), (12, -10)], VO, 13)
    out += Ellisse(-16, -5, 13, 7, OL, sw=0) + Ellisse(16, -5, 13, 7, OL, sw=0)
    out += Ellisse(0, -78, 30, 42, VO) + Ellisse(6, -74, 16, 28, "#ffffff", sw=3)
    out += _braccio((-20, -105), [(-34, -82), (-36, -62)], VO, w=12, mano=OL)
    if bandiera:
        out += Arto([(28, -120), (40, -140), (46, -176)], VO, 12)
        out += Arto([(46, -130), (46, -250)], "#8a5a33", 6)
        out += Rettangolo(46, -250, 80, 54, "#ffffff")
        for i in range(5):
            for j in range(3):
                if (i + j) % 2 == 0:
                    out += Rettangolo(46 + i * 16, -250 + j * 18, 16, 18, OL, sw=0)
        out += Rettangolo(46, -250, 80, 54, "none")
        out += _mano(46, -176, OL)
    out += Gruppo(TestaCanide(VO, chiaro="#ffffff", occhio="#5a3a1a", bocca=bocca, furbo=False, muso_lungo=40), 4, -140, 0.85)
    return out


# ---------------------------------------------------------------- pigs
ROSA = "#ffb3c6"


def Maialino(tuta="#3f7fe0", braccia="giu", oggetto=None, look=0, bocca="sorriso", mamma=False, paura=False):
    out = ""
    out += Percorso("M28,-60 q18,-4 14,-16 q-4,-8 -10,0 q-4,8 8,8", sw=4)
    out += Arto([(-13, -34), (-14, -8)], ROSA, 14) + Arto([(13, -34), (14, -8)], ROSA, 14)
    out += Ellisse(-15, -5, 11, 6, "#6b3a3a") + Ellisse(15, -5, 11, 6, "#6b3a3a")
    out += Ellisse(0, -58, 33, 32, ROSA)
    out += Percorso("M-32,-58 Q-30,-26 0,-26 Q30,-26 32,-58 Z", tuta)
    out += Percorso("M-18,-58 L-20,-84 M18,-58 L20,-84", sw=7, extra=f'stroke="{OL}"') + Percorso("M-18,-58 L-20,-84 M18,-58 L20,-84", sw=3, extra=f'stroke="{tuta}"')
    if mamma:
        out += Percorso("M-26,-72 L26,-72 L22,-28 Q0,-22 -22,-28 Z", "#ffffff", sw=4)
        out += Percorso("M-26,-72 Q-30,-84 -22,-88 M26,-72 Q30,-84 22,-88", sw=3)
    pose = {
        "giu": ([(-38, -60), (-42, -44)], [(38, -60), (42, -44)]),
        "su": ([(-44, -92), (-52, -118)], [(44, -92), (52, -118)]),
        "saluta": ([(-38, -60), (-42, -44)], [(46, -96), (54, -122)]),
        "flauto": ([(-20, -82), (-6, -96)], [(24, -82), (18, -98)]),
        "martello": ([(-38, -60), (-42, -44)], [(46, -92), (56, -110)]),
        "mattone": ([(-34, -52), (-18, -44)], [(34, -52), (18, -44)]),
        "corre": ([(-40, -90), (-54, -106)], [(40, -58), (54, -50)]),
    }
    ps, pd = pose[braccia]
    bracci = _braccio((-26, -74), ps, ROSA, w=12, mano=ROSA) + _braccio((26, -74), pd, ROSA, w=12, mano=ROSA)
    if oggetto == "mattone":
        bracci = Rettangolo(-30, -58, 60, 26, "#d2533c") + Percorso("M0,-58 L0,-32 M-30,-45 L30,-45", sw=3) + bracci
    out += bracci
    # head
    out += Poligono([(-30, -126), (-40, -160), (-10, -140)], ROSA) + Poligono([(30, -126), (40, -160), (10, -140)], ROSA)
    out += Cerchio(0, -112, 34, ROSA)
    out += Occhi(0, -122, 13, 4.5, look)
    out += Guance(0, -104, 24, 6)
    out += Ellisse(0, -104, 14, 10, "#ff8fab", sw=4) + Ellisse(-5, -104, 2.5, 4, OL, sw=0) + Ellisse(5, -104, 2.5, 4, OL, sw=0)
    if paura:
        out += Ellisse(0, -86, 6, 5, "#b8323c", sw=3)
        out += Percorso("M-22,-133 L-8,-139 M22,-133 L8,-139", sw=3)
    elif bocca == "aperto":
        out += Sorriso(0, -91, 10, aperto=True)
    else:
        out += Sorriso(0, -90, 9)
    if mamma:
        out += Percorso("M-36,-118 Q-40,-150 0,-150 Q40,-150 36,-118 Q20,-138 0,-136 Q-20,-138 -36,-118 Z", "#ff5d8f")
        for xx, yy in ((-20, -140), (0, -145), (20, -140)):
            out += Cerchio(xx, yy, 3.5, "#ffffff", sw=0)
        out += Poligono([(34, -124), (54, -112), (46, -132)], "#ff5d8f", sw=4)
    if oggetto == "flauto":
        out += Arto([(-8, -94), (40, -66)], "#c98b55", 6)
        for t in (0.45, 0.65, 0.85):
            out += Cerchio(-8 + 48 * t, -94 + 28 * t, 2, OL, sw=0)
    elif oggetto == "martello":
        out += Arto([(56, -110), (62, -160)], "#8a5a33", 6)
        out += Rettangolo(44, -178, 38, 20, "#7a8ca0", r=3)
    elif oggetto == "cazzuola":
        out += Arto([(56, -110), (62, -132)], "#8a5a33", 6)
        out += Poligono([(52, -132), (72, -132), (62, -160)], "#b8c4d0", sw=4)
    return out


# ---------------------------------------------------------------- hare and tortoise
LEPRE = "#c98b55"
CREMA = "#f7e7cf"


def _testa_lepre(occhi="aperti", bocca="sorriso", orecchie=(-18, 8)):
    out = ""
    a1, a2 = orecchie
    out += Gruppo(Ellisse(0, -38, 11, 38, LEPRE) + Ellisse(0, -38, 5, 28, "#ffb3c6", sw=0), -8, -18, rot=a1)
    out += Gruppo(Ellisse(0, -38, 11, 38, LEPRE) + Ellisse(0, -38, 5, 28, "#ffb3c6", sw=0), 8, -20, rot=a2)
    out += Ellisse(0, 0, 30, 26, LEPRE)
    out += Ellisse(22, 8, 15, 12, CREMA, sw=3)
    out += Cerchio(34, 2, 5, "#ff8fab", sw=3)
    if occhi == "chiusi":
        out += Percorso("M2,-6 q7,6 14,0", sw=3.5)
    elif occhi == "ride":
        out += Percorso("M2,-4 q7,-9 14,0", sw=3.5)
    else:
        out += Cerchio(10, -6, 5, OL, sw=0) + Cerchio(8.5, -7.5, 1.8, "#ffffff", sw=0)
    if bocca == "ride":
        out += Percorso("M16,12 Q26,28 36,12 Z", "#b8323c", sw=3)
    elif bocca == "ansima":
        out += Percorso("M18,12 Q26,22 34,12 Z", "#b8323c", sw=3) + Ellisse(26, 20, 5, 7, "#ff8fab", sw=2.5)
    else:
        out += Percorso("M22,14 q6,4 12,0", sw=3)
    out += Percorso("M30,8 l22,-5 M30,10 l22,4", sw=2)
    out += Cerchio(-12, 8, 6, "#ff8fab", sw=0, extra='opacity="0.6"')
    return out


def Lepre(pose="ride"):
    """The hare standing upright; pose 'ride' laughs and points, 'sta' just stands."""
    out = Cerchio(-28, -52, 12, "#ffffff")
    out += Ellisse(-6, -6, 28, 9, LEPRE) + Ellisse(14, -6, 28, 9, LEPRE)
    out += Ellisse(-4, -36, 22, 24, LEPRE)
    out += Ellisse(0, -78, 26, 42, LEPRE) + Ellisse(8, -74, 14, 30, CREMA, sw=3)
    if pose == "ride":
        out += Arto([(-12, -100), (-20, -80), (4, -66)], LEPRE, 11) + Cerchio(4, -66, 7, CREMA, sw=3)
        out += Arto([(16, -102), (44, -108), (66, -104)], LEPRE, 11) + Cerchio(66, -104, 7, CREMA, sw=3)
        out += Gruppo(_testa_lepre("ride", "ride", (-30, -4)), 4, -128, rot=-8)
    else:
        out += Arto([(-12, -100), (-18, -70)], LEPRE, 11) + Cerchio(-18, -68, 7, CREMA, sw=3)
        out += Arto([(14, -100), (22, -72)], LEPRE, 11) + Cerchio(22, -70, 7, CREMA, sw=3)
        out += Gruppo(_testa_lepre(), 4, -128)
    return out


def LepreCorre(stanca=False):
    """The hare leaping to the right, body stretched, ears flying back."""
    out = Cerchio(-62, -70, 12, "#ffffff")
    out += Arto([(-40, -58), (-96, -40)], LEPRE, 14) + Ellisse(-104, -38, 18, 8, LEPRE)
    out += Arto([(40, -62), (92, -40)], LEPRE, 11) + Cerchio(94, -40, 7, CREMA, sw=3)
    out += Gruppo(Ellisse(0, 0, 62, 30, LEPRE) + Ellisse(10, 10, 36, 14, CREMA, sw=3), 0, -70, rot=-8)
    out += Arto([(-30, -60), (-62, -20)], LEPRE, 14) + Ellisse(-70, -16, 18, 8, LEPRE)
    out += Arto([(30, -70), (70, -92)], LEPRE, 11) + Cerchio(72, -94, 7, CREMA, sw=3)
    out += Gruppo(_testa_lepre("aperti", "ansima" if stanca else "sorriso", (-70, -60)), 62, -108)
    return out


def LepreDorme():
    """The hare asleep on its side, head on its paws, ears lying along the ground."""
    out = Cerchio(-78, -42, 13, "#ffffff")
    out += Ellisse(-10, -36, 72, 36, LEPRE)
    out += Ellisse(-20, -20, 46, 14, CREMA, sw=3)
    out += Ellisse(-50, -8, 30, 9, LEPRE)
    out += Ellisse(40, -8, 26, 9, LEPRE)
    out += Gruppo(_testa_lepre("chiusi", "sorriso", (-78, -62)), 62, -34)
    return out


TARTA = "#a8d86a"
GUSCIO = "#3f9b4a"


def Tartaruga(medaglia=False, passo=0, felice=True, cappello=False):
    out = Poligono([(-62, -28), (-84, -22), (-62, -16)], TARTA, sw=4)
    for dx in (-42 + passo, 40 - passo):
        out += Rettangolo(dx - 12, -30, 24, 30, TARTA, r=10)
    out += Arto([(50, -40), (84, -56)], TARTA, 22)
    out += Cerchio(92, -62, 22, TARTA)
    out += Cerchio(98, -68, 5, OL, sw=0) + Cerchio(96.5, -69.5, 1.8, "#ffffff", sw=0)
    out += Sorriso(102, -54, 8, aperto=felice) + Cerchio(86, -54, 5, "#ff8fab", sw=0, extra='opacity="0.7"')
    out += Percorso("M-62,-26 Q-60,-100 0,-100 Q60,-100 64,-26 Z", GUSCIO)
    out += Percorso("M-22,-78 L22,-78 L34,-54 L22,-30 L-22,-30 L-34,-54 Z", "#6cc24a", sw=4)
    out += Percorso("M-22,-78 L-34,-92 M22,-78 L34,-92 M-34,-54 L-60,-54 M34,-54 L62,-54 M-22,-30 L-30,-26 M22,-30 L30,-26", sw=4)
    out += Rettangolo(-70, -32, 140, 12, "#2f7d3a", r=6)
    for dx in (-28 - passo, 26 + passo):
        out += Rettangolo(dx - 12, -26, 24, 26, TARTA, r=10)
    if medaglia:
        out += Percorso("M70,-46 L84,-20 L98,-46", sw=6, extra='stroke="#3f7fe0"')
        out += Cerchio(84, -16, 13, "#ffd23f") + Stella(84, -16, 8, "#ffb703", sw=2)
    if cappello:
        out += Percorso("M70,-78 Q92,-96 116,-78 Z", "#ff5d8f", sw=4)
    return out


# ---------------------------------------------------------------- birds
def Anatra(colore="#ffffff", ala="#e8e8f0", becco="#ff9f1c", look=0, seduta=False, scialle=None):
    """The mother duck in profile to the right."""
    out = ""
    if not seduta:
        out += Arto([(-6, -30), (-8, -4)], becco, 6) + Arto([(12, -30), (14, -4)], becco, 6)
        out += Poligono([(-20, -2), (-8, -8), (4, -2)], becco, sw=3) + Poligono([(2, -2), (14, -8), (26, -2)], becco, sw=3)
    out += Percorso("M-66,-62 Q-78,-92 -56,-84 Q-20,-74 20,-76 Q60,-76 56,-48 Q48,-22 0,-22 Q-60,-22 -66,-62 Z", colore)
    out += Percorso("M-40,-66 Q0,-84 26,-60 Q0,-40 -40,-66 Z", ala, sw=4)
    out += Arto([(34, -70), (40, -112)], colore, 24)
    out += Cerchio(42, -124, 24, colore)
    out += Percorso("M60,-124 Q82,-126 86,-116 Q78,-108 60,-112 Z", becco, sw=4)
    out += Cerchio(48 + look, -130, 4.5, OL, sw=0) + Cerchio(46.5 + look, -131.5, 1.6, "#ffffff", sw=0)
    out += Cerchio(40, -116, 5, "#ff8fab", sw=0, extra='opacity="0.7"')
    if scialle:
        out += Percorso("M22,-110 Q42,-96 62,-108 L56,-92 Q40,-84 24,-94 Z", scialle, sw=4)
    return out


def Anatroccolo(colore="#ffe14d", becco="#ff9f1c", triste=False, ride=False, brutto=False, look=0):
    """A duckling in profile to the right; brutto draws the big grey one with ruffled down."""
    out = Arto([(-4, -12), (-5, -2)], becco, 5) + Arto([(6, -12), (7, -2)], becco, 5)
    out += Ellisse(0, -24, 26, 18, colore)
    out += Percorso("M-14,-26 Q0,-38 12,-24 Q0,-14 -14,-26 Z", colore, sw=3.5)
    out += Cerchio(16, -50, 16, colore)
    if brutto:
        out += Percorso("M6,-64 L2,-78 L12,-68 L14,-82 L20,-66", colore, sw=3.5)
        out += Percorso("M-26,-26 L-36,-32 L-28,-20 L-38,-16 L-24,-14", colore, sw=3.5)
    else:
        out += Percorso("M12,-64 q-2,-10 6,-12", sw=3.5)
    out += Percorso("M28,-52 Q42,-52 44,-46 Q38,-40 28,-44 Z", becco, sw=3)
    if ride:
        out += Percorso(f"M{16 + look},-54 q4,-5 8,0", sw=3)
    else:
        out += Cerchio(20 + look, -55, 3.5, OL, sw=0) + Cerchio(19 + look, -56, 1.2, "#ffffff", sw=0)
    if triste:
        out += Percorso("M13,-64 L25,-60", sw=3)
        out += Percorso("M24,-48 Q27,-40 24,-37 Q21,-40 24,-48 Z", "#8fd3ff", sw=2)
    if ride:
        out += Percorso("M28,-45 Q40,-32 44,-42 Q36,-42 28,-45 Z", "#b8323c", sw=2.5)
    return out


def Cigno(look=0, ala_alzata=False, felice=False):
    """A swan swimming to the right: long S neck, orange beak with a black base."""
    out = ""
    out += Percorso("M-90,-40 Q-110,-82 -80,-76 Q-40,-66 10,-62 Q62,-60 60,-30 Q52,0 0,0 Q-80,0 -90,-40 Z", "#ffffff")
    if ala_alzata:
        out += Percorso("M-50,-60 Q-70,-120 -20,-130 Q-10,-96 20,-62 Q-10,-44 -50,-60 Z", "#f2f2f8", sw=4)
    else:
        out += Percorso("M-60,-50 Q-10,-84 30,-50 Q-10,-26 -60,-50 Z", "#f2f2f8", sw=4)
    neck = [(34, -52), (46, -88), (34, -120), (36, -148), (54, -158)]
    out += Arto(neck, "#ffffff", 18)
    out += Ellisse(60, -156, 18, 14, "#ffffff")
    out += Percorso("M70,-162 Q96,-158 100,-148 Q88,-144 70,-148 Z", "#ff8c1a", sw=3.5)
    out += Percorso("M66,-166 Q74,-162 72,-148 Q66,-150 62,-156 Z", OL, sw=0)
    if felice:
        out += Percorso(f"M{56 + look},-162 q4,-5 8,0", sw=3)
    else:
        out += Cerchio(58 + look, -160, 3.5, OL, sw=0)
    out += Cerchio(54, -150, 4, "#ff8fab", sw=0, extra='opacity="0.7"')
    return out


def CignoVola():
    """A swan flying to the right, wings up, neck stretched forward."""
    out = Percorso("M-20,-30 Q-60,-110 -10,-130 Q0,-80 20,-32 Z", "#ffffff")
    out += Percorso("M-70,-12 Q-90,-30 -60,-30 Q0,-40 40,-30 Q60,-20 40,-6 Q0,6 -70,-12 Z", "#ffffff")
    out += Percorso("M-10,-30 Q20,-120 70,-110 Q40,-70 30,-28 Z", "#f2f2f8")
    out += Arto([(40, -22), (80, -36), (110, -40)], "#ffffff", 12)
    out += Ellisse(116, -42, 14, 10, "#ffffff")
    out += Percorso("M126,-46 Q146,-44 148,-38 Q138,-34 126,-37 Z", "#ff8c1a", sw=3)
    out += Cerchio(118, -45, 3, OL, sw=0)
    return out


def Gallina(colore="#ffffff", ride=True):
    out = Arto([(-6, -24), (-8, -2)], "#ff9f1c", 5) + Arto([(8, -24), (10, -2)], "#ff9f1c", 5)
    out += Percorso("M-50,-60 L-62,-86 L-44,-72 L-50,-96 L-32,-70 Q0,-80 30,-70 Q46,-40 26,-24 Q0,-14 -26,-24 Q-50,-34 -50,-60 Z", colore)
    out += Percorso("M-22,-52 Q0,-64 14,-44 Q-4,-32 -22,-52 Z", "#e8d8c0", sw=3.5)
    out += Cerchio(28, -84, 20, colore)
    out += Percorso("M16,-102 Q20,-116 28,-104 Q32,-118 40,-102", "#e0302f", sw=3.5)
    out += Poligono([(46, -88), (60, -82), (46, -76)], "#ffb703", sw=3)
    out += Percorso("M40,-74 Q46,-62 38,-62 Q34,-68 40,-74 Z", "#e0302f", sw=3)
    if ride:
        out += Percorso("M28,-90 q5,-6 10,0", sw=3)
        out += Percorso("M46,-80 L56,-74", sw=2.5)
    else:
        out += Cerchio(34, -88, 3.5, OL, sw=0)
    return out
