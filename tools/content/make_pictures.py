# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes every picture of the sample data and the design assets.

usage: make_pictures.py ROOT [only-prefix...]
ROOT is the project folder; pictures go to ROOT/data/... and ROOT/assets/. Naming a
prefix (e.g. CAPPUCCETTO, puzzle_, assets) limits the run to matching outputs.
"""
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from drawing import Documento, Rendi
import scenes_cappuccetto
import scenes_porcellini
import scenes_lepre
import scenes_anatroccolo
import puzzles
import portraits
import design_assets

SCENE_FIABE = {
    "CAPPUCCETTO": scenes_cappuccetto.SCENE,
    "PORCELLINI": scenes_porcellini.SCENE,
    "LEPRE": scenes_lepre.SCENE,
    "ANATROCCOLO": scenes_anatroccolo.SCENE,
}


def Lavori():
    """(relative output path, function giving the svg text, width, height, palette colours or None)."""
    for nome, scene in SCENE_FIABE.items():
        assert len(scene) == 6, nome
        for k, f in enumerate(scene, 1):
            yield f"data/immagini/{nome}{k}.jpg", lambda f=f: Documento(800, 600, f()), 800, 600, None
    for nome, f in puzzles.PUZZLE.items():
        yield f"data/immagini/{nome}.jpg", lambda f=f: Documento(800, 600, f()), 800, 600, None
    for nome, f in portraits.RITRATTI.items():
        yield f"data/fotografie/{nome}.jpg", lambda f=f: Documento(134, 170, f()), 134, 170, None
    yield from design_assets.Lavori()


def main():
    root = sys.argv[1]
    filtri = sys.argv[2:]
    lavori = [l for l in Lavori() if not filtri or any(os.path.basename(l[0]).startswith(p) or l[0].startswith(p) for p in filtri)]
    tmp = tempfile.mkdtemp(prefix="valdorsa-svg-")

    def fai(l):
        rel, crea, w, h, colori = l
        svg = crea()
        out = os.path.join(root, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        if rel.endswith(".svg"):
            with open(out, "w", encoding="utf-8") as f:
                f.write(svg)
            return rel
        src = os.path.join(tmp, os.path.basename(rel) + ".svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        Rendi(src, out, w, h, colori=colori)
        return rel

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as ex:
        for rel in ex.map(fai, lavori):
            print("wrote", rel)
    for f in os.listdir(tmp):
        os.remove(os.path.join(tmp, f))
    os.rmdir(tmp)


if __name__ == "__main__":
    main()
