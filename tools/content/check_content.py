# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the sample data folder and the design assets against the rules the program relies on.

usage: check_content.py ROOT        exits 1 and lists every problem found
"""
import os
import re
import subprocess
import sys

from class_pictograms import LATO as LATO_CLASSE, PITTOGRAMMI_CLASSE
from menu_pictograms import LATO, PITTOGRAMMI
from design_assets import COLORI_SPLASH_GRANDE, LATO_GRANDE, SPLASH_GRANDE


def _identify(path):
    r = subprocess.run(["identify", "-format", "%m %w %h %k|", path], capture_output=True, text=True)
    if r.returncode != 0:
        return None
    m, w, h, k = r.stdout.split("|")[0].split()
    return m, int(w), int(h), int(k)


def _soxi(path, opt):
    return subprocess.run(["soxi", opt, path], capture_output=True, text=True, check=True).stdout.strip()


def Controlla(root):
    errori = []
    data = os.path.join(root, "data")
    testi = os.path.join(data, "TESTI")
    immagini = os.path.join(data, "immagini")
    foto = os.path.join(data, "fotografie")
    suoni = os.path.join(data, "suoni")

    nomi = []
    for f in sorted(os.listdir(testi)):
        if not f.endswith(".TXT"):
            continue
        nome = f[:-4]
        nomi.append(nome)
        if len(nome) < 4 or not re.fullmatch(r"[A-Za-z0-9_]+", nome):
            errori.append(f"{f}: base name must be 4+ plain ASCII characters")
        raw = open(os.path.join(testi, f), "rb").read()
        try:
            testo = raw.decode("cp1252")
        except UnicodeDecodeError as e:
            errori.append(f"{f}: not Windows-1252 ({e})")
            continue
        if not testo.endswith("\r\n"):
            errori.append(f"{f}: last line does not end in CR LF")
        righe = testo.split("\r\n")[:-1]
        if len(righe) != 8:
            errori.append(f"{f}: {len(righe)} lines, want 8")
        for i, r in enumerate(righe, 1):
            if "\r" in r or "\n" in r:
                errori.append(f"{f} line {i}: stray CR or LF")
            if not r.strip() or r != r.strip():
                errori.append(f"{f} line {i}: empty or padded with spaces")
        for i, r in enumerate(righe[2:], 3):
            n = len(r.split())
            if not 12 <= n <= 40:
                errori.append(f"{f} line {i}: {n} words, want 12 to 40")
        if len(set(righe[2:])) != len(righe[2:]):
            errori.append(f"{f}: two parts have the same text")
        for k in range(1, 7):
            p = os.path.join(immagini, f"{nome}{k}.jpg")
            i = _identify(p) if os.path.exists(p) else None
            if i is None or i[:3] != ("JPEG", 800, 600):
                errori.append(f"{p}: missing or not an 800 x 600 JPEG ({i})")
        p = os.path.join(foto, f"{nome}.jpg")
        i = _identify(p) if os.path.exists(p) else None
        if i is None or i[0] != "JPEG" or i[1] > 134 or i[2] > 170:
            errori.append(f"{p}: missing or not a JPEG of at most 134 x 170 ({i})")
    if len(nomi) < 4:
        errori.append(f"only {len(nomi)} tales, want 4 or more")

    tale_pics = {f"{n}{k}.jpg" for n in nomi for k in range(1, 7)}
    puzzle = [f for f in os.listdir(immagini) if f.endswith(".jpg") and f not in tale_pics]
    if len(puzzle) < 4:
        errori.append(f"only {len(puzzle)} puzzle pictures, want 4 or more")
    for f in puzzle:
        i = _identify(os.path.join(immagini, f))
        if i is None or i[:3] != ("JPEG", 800, 600):
            errori.append(f"{f}: puzzle picture not an 800 x 600 JPEG ({i})")
    i = _identify(os.path.join(foto, "valdorsa2.jpg"))
    if i is None or i[:3] != ("JPEG", 134, 170):
        errori.append(f"valdorsa2.jpg: not a 134 x 170 JPEG ({i})")

    for f in ("si1.wav", "si2.wav", "si3.wav", "si4.wav", "no.wav"):
        p = os.path.join(suoni, f)
        if not os.path.exists(p):
            errori.append(f"{f}: missing")
            continue
        if _soxi(p, "-b") != "16" or _soxi(p, "-e") != "Signed Integer PCM" or _soxi(p, "-t") != "wav":
            errori.append(f"{f}: not 16-bit signed PCM WAV")
        if float(_soxi(p, "-D")) >= 1.2:
            errori.append(f"{f}: {_soxi(p, '-D')} s, want under 1.2 s")

    attesi = {"splash.jpg": ("JPEG", 205, 125, None), "icon48.png": ("PNG", 48, 48, 256),
              "face_happy.png": ("PNG", 32, 32, 16), "face_sad.png": ("PNG", 32, 32, 16),
              "app_icon_256.png": ("PNG", 256, 256, None)}
    for nome in PITTOGRAMMI:
        attesi[f"menu_{nome}.png"] = ("PNG", LATO, LATO, None)
        attesi[f"menu_{nome}_512.png"] = ("PNG", LATO_GRANDE, LATO_GRANDE, None)
    for nome in PITTOGRAMMI_CLASSE:
        attesi[f"classe/{nome}.png"] = ("PNG", LATO_CLASSE, LATO_CLASSE, None)
    attesi["splash_large.png"] = ("PNG", *SPLASH_GRANDE, COLORI_SPLASH_GRANDE)
    for f, (m, w, h, colori) in attesi.items():
        i = _identify(os.path.join(root, "assets", f))
        if i is None or i[:3] != (m, w, h) or (colori and i[3] > colori):
            errori.append(f"assets/{f}: want {m} {w} x {h}{f' in {colori} colours' if colori else ''}, got {i}")
    if not os.path.exists(os.path.join(root, "assets", "app_icon.svg")):
        errori.append("assets/app_icon.svg: missing")

    totale = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(data) for f in fs)
    if totale > 6 * 1024 * 1024:
        errori.append(f"data/ holds {totale} bytes, want under 6 MB")
    return errori, nomi, puzzle, totale


if __name__ == "__main__":
    errori, nomi, puzzle, totale = Controlla(sys.argv[1])
    for e in errori:
        print("PROBLEM:", e)
    print(f"{len(nomi)} tales, {len(puzzle)} puzzle pictures, data/ {totale / 1024:.0f} KiB, {len(errori)} problems")
    sys.exit(1 if errori else 0)
