#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end walk: the real program in a real X server, driven and checked only from outside.

Input goes through xdotool (clicks, typing, press-move-release drags); every check reads a
screenshot of the root window (pixel colours, OCR of text) or the sound the program sent to a
PulseAudio pipe sink. The program runs on a fixture data folder made here, read-only, with a
fresh HOME and XDG folders, and must leave every one of them as it found them.
"""

import hashlib
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import PATIENCE, WalkFailed, check, distance  # noqa: E402

TWIPS_PER_PIXEL = 15
SCREEN = (1024, 768)
# In its folder beside the executable, built and installed alike.
SOUND_MODULE = os.path.join("moduli", "libvaldorsa_suono.so")

# Tile k of the game shows picture k+1 of the tale; plain colours far apart make a tile known
# by one pixel on a screenshot.
TILE_COLOURS = [
    (220, 30, 30),
    (30, 160, 40),
    (30, 60, 220),
    (240, 220, 20),
    (150, 40, 170),
    (20, 190, 190),
]
AUTHOR_PHOTO = (110, 70, 30)
# Sixteen distinct cells for the puzzle picture at the screen's level "Medio" (4 x 4).
PUZZLE_CELLS = [
    (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0),
    (255, 0, 255), (0, 255, 255), (128, 0, 0), (0, 128, 0),
    (0, 0, 128), (128, 128, 0), (128, 0, 128), (0, 128, 128),
    (255, 128, 0), (128, 255, 0), (0, 128, 255), (60, 60, 60),
]
TALE = "COLORI"
TALE_TITLE = "Il paese dei colori"
TALE_AUTHOR = "Rosa Pennello"
TALE_PARTS = [
    "Nel paese dei colori il rosso si sveglia per primo.",
    "Il verde corre nei prati e saluta gli alberi.",
    "Il blu nuota nel mare insieme ai pesci.",
    "Il giallo scalda le case come il sole d'estate.",
    "Il viola dorme tra i fiori fino a sera.",
    "E alla fine tutti insieme fanno l'arcobaleno, perché sono amici.",
]
PUZZLE_FILE = "mosaico.jpg"
# The right cues sound high and short, the wrong one low and long, so a recording tells them apart.
RIGHT_TONES = [(1000, 0.60), (1100, 0.60), (1200, 0.60), (1300, 0.60)]
WRONG_TONE = (300, 1.00)
# How much of the recording from the start of a drag belongs to that drop's cue: the drag itself,
# the cue and room for a slow machine; the next drop waits until the window has passed.
CUE_WINDOWS = {"wrong": 2.5, "right": 2.0, "silent": 1.5}


class Game:
    """Where one game screen puts its elements, in twips, as its design tables them."""

    def __init__(self, name, button, tiles, fixed, slots, riprova, icons, esatti, errati, panel):
        self.name, self.button, self.tiles, self.fixed = name, button, tiles, fixed
        self.slots, self.riprova, self.icons, self.panel = slots, riprova, icons, panel
        self.esatti, self.errati = esatti, errati


UPPER_LOWER = [(120, 120), (2760, 120), (5400, 120), (120, 3600), (2760, 3600), (5400, 3600)]
IN_ORDER = [(120, 120), (2760, 120), (5520, 120), (120, 2880), (2760, 2880), (5520, 2880)]
GAMES = [
    Game("Form2", "abbina le immagini alle parole", "pictures", "sentences", UPPER_LOWER,
         riprova=(8160, 3600), icons=(8640, 120), esatti=(8880, 1320), errati=(8880, 1920), panel=(1560, 600)),
    Game("Form3", "abbina le parole alle immagini", "sentences", "pictures",
         [(120, 2160), (2760, 2160), (5400, 2160), (120, 5640), (2760, 5640), (5400, 5640)],
         riprova=(7920, 3720), icons=(8280, 360), esatti=(9000, 1440), errati=(9000, 2040), panel=(1560, 480)),
    Game("Form4", "riordina le immagini", "pictures", None, IN_ORDER,
         riprova=(8160, 3240), icons=(8400, 120), esatti=(9000, 1320), errati=(9000, 1920), panel=(1560, 480)),
    Game("Form5", "riordina il testo", "sentences", None, IN_ORDER,
         riprova=(8160, 3240), icons=(8400, 360), esatti=(9000, 1440), errati=(9000, 2040), panel=(1560, 480)),
]

PALETTE_VALUES = [
    0x00C0C0FF, 0x008080FF, 0x000000FF, 0x0080C0FF, 0x000080FF, 0x00C0FFFF,
    0x0000FFFF, 0x000040C0, 0x0080FF80, 0x0000C000, 0x00FFFFC0, 0x00FFFF00,
    0x00FFC0C0, 0x00FFC0FF, 0x00FFC0FF, 0x00E0E0E0, 0x00FF0000, 0x00FF00FF,
]


def rgb_of(value):
    """A colour written &H00BBGGRR, as the design writes them."""
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


PALETTE = sorted({rgb_of(v) for v in PALETTE_VALUES})
ORANGE = rgb_of(0x000080FF)
LAVENDER = rgb_of(0x00FFC0C0)
BLACK = (0, 0, 0)


def px(twips):
    """Twips to pixels, rounded as the program rounds them."""
    return (twips + TWIPS_PER_PIXEL // 2) // TWIPS_PER_PIXEL


def rect(left, top, width, height, dy=0):
    return (px(left), px(top) + dy, px(width), px(height))


def centre(r):
    return (r[0] + r[2] // 2, r[1] + r[3] // 2)


def near(a, b, tol=14):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def ink(pixel, background):
    """How much of a pixel is the labels' black text over the background: 0 for bare background,
    1 for full ink. The text is antialiased, so an edge pixel is the background darkened by the
    share of it the glyph covers."""
    norm = sum(c * c for c in background)
    if norm == 0:
        return 0.0
    return min(1.0, max(0.0, 1.0 - sum(p * c for p, c in zip(pixel, background)) / norm))


class Glyph:
    """One dark shape of a text line, as the share of ink of each pixel of its box."""

    def __init__(self, cover, x0, x1, y0, y1):
        self.width, self.height = x1 - x0, y1 - y0
        self.cover = [row[x0:x1] for row in cover[y0:y1]]
        self.ink = sum(map(sum, self.cover))

    def at(self, x, y):
        return self.cover[y][x] if 0 <= y < self.height and 0 <= x < self.width else 0.0

    def unlike(self, other):
        """The ink the two shapes do not share, as a share of all their ink, with the boxes laid
        top-left on top-left give or take a pixel (two renderings of one character may differ
        by a pixel in where an edge falls)."""
        best = None
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                apart = 0.0
                for y in range(min(0, dy), max(self.height, other.height + dy)):
                    for x in range(min(0, dx), max(self.width, other.width + dx)):
                        apart += abs(self.at(x, y) - other.at(x - dx, y - dy))
                best = apart if best is None else min(best, apart)
        return best / (self.ink + other.ink)


def glyphs(cover, threshold=0.5):
    """The glyphs of one line of text, left to right: runs of columns that hold ink, each cut to
    the rows that hold ink."""
    height, width = len(cover), len(cover[0]) if cover else 0
    inked = [any(cover[y][x] >= threshold for y in range(height)) for x in range(width)]
    found = []
    x = 0
    while x < width:
        if not inked[x]:
            x += 1
            continue
        x0 = x
        while x < width and inked[x]:
            x += 1
        rows = [y for y in range(height) if any(cover[y][c] >= threshold for c in range(x0, x))]
        found.append(Glyph(cover, x0, x, rows[0], rows[-1] + 1))
    return found


class CountReader:
    """Reads the number on a count label. Tesseract reads a lone digit badly: the same 0 reads
    as 0 on one background and as 4 on another, from a one-pixel difference in the edge of the
    glyph. The label's font is known, so each glyph is matched against the ten digits of that
    font instead, after the background is taken out by the share of ink of each pixel."""

    # Worse than this, a shape is no digit of the font (a label half painted, a box over it).
    LIMIT = 0.25

    def __init__(self, run, font="Arial:bold", pixels=24, fine=8):
        path = run("fc-match", "-f", "%{file}", font).decode()
        check(os.path.isfile(path), f"fontconfig finds no file for {font}")
        # Drawn eight times larger and shrunk, each digit on its own: the share of each pixel the
        # outline covers, as the program's lightly hinted text has it, where a drawing at the
        # small size would be hinted to other widths.
        self.digits = []
        for digit in "0123456789":
            pgm = run("convert", "-background", "white", "-fill", "black", "-font", path, "-pointsize",
                      str(pixels * fine), "-density", "72", f"label:{digit}", "-filter", "Box", "-resize",
                      f"{100 / fine}%", "-depth", "8", "pgm:-")
            header, width, height, data = self.parse_pgm(pgm)
            cover = [[1.0 - data[y * width + x] / 255 for x in range(width)] for y in range(height)]
            shapes = glyphs(cover)
            check(len(shapes) == 1, f"the digit {digit} of {path} makes {len(shapes)} glyphs")
            self.digits += shapes
        self.height = max(g.height for g in self.digits)

    @staticmethod
    def parse_pgm(pgm):
        fields = pgm.split(maxsplit=4)
        check(fields[0] == b"P5" and fields[3] == b"255", "not an 8-bit PGM")
        return fields[0], int(fields[1]), int(fields[2]), fields[4]

    def read(self, shot, r, background):
        """The number the rectangle shows, or None when it shows anything that is not digits."""
        data = shot.crop_rgb(r)
        cover = [[ink(data[(y * r[2] + x) * 3:(y * r[2] + x) * 3 + 3], background) for x in range(r[2])]
                 for y in range(r[3])]
        found = glyphs(cover)
        if not found:
            return None
        text = ""
        for glyph in found:
            if abs(glyph.height - self.height) > 2:
                return None
            scores = [glyph.unlike(d) for d in self.digits]
            best = min(range(10), key=scores.__getitem__)
            if scores[best] > self.LIMIT:
                return None
            text += str(best)
        return int(text)


class Walk(harness.Session):
    """The program on a fixture data folder of its own: its screens, as the design places them, and
    the whole walk through them."""

    def __init__(self, args):
        super().__init__(args)
        self.menubar = None
        self.counts = None
        self.game = GAMES[0]
        self.cues = []
        self.sentences = None
        self.registrar = None
        self.bus_pid = None
        self.screen = SCREEN

    def ocr_region(self, shot, r, background, psm="7"):
        """OCR of a screen rectangle: pixels that are more background than ink turn white, the
        others black, so that dark text reads alike on any background colour."""
        data = shot.crop_rgb(r)
        grey = bytearray()
        for i in range(0, len(data), 3):
            grey.append(255 if ink(data[i:i + 3], background) < 0.5 else 0)
        pgm = b"P5\n%d %d\n255\n" % (r[2], r[3]) + bytes(grey)
        big = os.path.join(self.root, "ocr_region.png")
        self.run("convert", "pgm:-", "-bordercolor", "white", "-border", "6", "-scale", "400%", big, input=pgm)
        return self.ocr_image(big, psm)

    # ---------------------------------------------------------------- fixture and environment

    def make_fixture(self, data):
        for sub in ("TESTI", "immagini", "fotografie", "suoni"):
            os.makedirs(os.path.join(data, sub), exist_ok=True)
        lines = [TALE_TITLE, TALE_AUTHOR] + TALE_PARTS
        # Windows-1252 with CR LF, as a teacher's old editor writes it.
        with open(os.path.join(data, "TESTI", TALE + ".TXT"), "wb") as f:
            f.write("\r\n".join(lines).encode("cp1252") + b"\r\n")
        for k, colour in enumerate(TILE_COLOURS):
            self.run("convert", "-size", "320x240", f"xc:rgb{colour}", "-quality", "95",
                     os.path.join(data, "immagini", f"{TALE}{k + 1}.jpg"))
        cells = []
        for row in range(4):
            cells += ["("] + [f"xc:rgb{c}" for c in PUZZLE_CELLS[row * 4:row * 4 + 4]] + ["+append", ")"]
        self.run("convert", "-size", "100x100", *cells, "-append", "-quality", "95",
                 os.path.join(data, "immagini", PUZZLE_FILE))
        self.run("convert", "-size", "134x170", f"xc:rgb{AUTHOR_PHOTO}", "-quality", "95",
                 os.path.join(data, "fotografie", TALE + ".jpg"))
        self.run("convert", "-size", "134x170", "xc:gray", os.path.join(data, "fotografie", "valdorsa2.jpg"))
        sox = shutil.which("sox")
        if sox is None:
            raise WalkFailed("sox is missing (Debian package sox)")
        for k, (freq, length) in enumerate(RIGHT_TONES):
            self.run(sox, "-n", "-r", "44100", "-b", "16", "-c", "1",
                     os.path.join(data, "suoni", f"si{k + 1}.wav"), "synth", str(length), "sine", str(freq),
                     "vol", "0.5")
        self.run(sox, "-n", "-r", "44100", "-b", "16", "-c", "1", os.path.join(data, "suoni", "no.wav"),
                 "synth", str(WRONG_TONE[1]), "sine", str(WRONG_TONE[0]), "vol", "0.5")

    def lay_out(self):
        self.root = tempfile.mkdtemp(prefix="valdorsa-e2e-")
        home, xdg, self.env = harness.fresh_home(self.root)
        exe = os.path.abspath(self.args.exe)
        chroot = getattr(self.args, "chroot", None)
        if chroot:
            # A program installed in another system's root, run there; this walk's folder must be
            # seen inside at the same path, for HOME, the X socket and the sound server.
            check(os.path.isdir(os.path.join(chroot, self.root.lstrip("/"))),
                  f"{self.root} is not visible inside {chroot}: bind-mount /tmp there")
            self.app_dir = os.path.dirname(os.path.realpath(os.path.join(chroot, exe.lstrip("/"))))
            self.launch = ["chroot", chroot, exe]
        elif getattr(self.args, "in_place", False):
            # An installed program: started through the path given (a symlink, say), the fixture laid
            # into the folder it really lives in.
            self.app_dir = os.path.dirname(os.path.realpath(exe))
            self.launch = [exe]
        else:
            self.app_dir = os.path.join(self.root, "app")
            os.makedirs(self.app_dir)
            self.launch = [os.path.join(self.app_dir, "valdorsa")]
            shutil.copy2(exe, self.launch[0])
            # The program loads its sound module from its own folder.
            module = os.path.join(os.path.dirname(exe), SOUND_MODULE)
            check(os.path.isfile(module), f"no sound module {SOUND_MODULE} beside {exe}")
            os.makedirs(os.path.join(self.app_dir, "moduli"))
            shutil.copy2(module, os.path.join(self.app_dir, "moduli"))
        self.make_fixture(self.app_dir)
        # Read-only for everyone: a program run by an ordinary user cannot write there at all, and
        # for root the before-and-after comparison below catches any write.
        for folder, subs, files in os.walk(self.app_dir):
            for name in files:
                path = os.path.join(folder, name)
                os.chmod(path, os.stat(path).st_mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
        for folder, subs, files in os.walk(self.app_dir, topdown=False):
            os.chmod(folder, 0o555)
        self.watched = [home, *xdg.values(), self.app_dir]

    def snapshot(self):
        seen = {}
        for top in self.watched:
            for folder, subs, files in os.walk(top):
                for name in subs + files:
                    path = os.path.join(folder, name)
                    info = os.lstat(path)
                    digest = None
                    if stat.S_ISREG(info.st_mode):
                        with open(path, "rb") as f:
                            digest = hashlib.sha256(f.read()).hexdigest()
                    seen[path] = (stat.S_IFMT(info.st_mode), info.st_size, info.st_mtime_ns, digest)
        return seen

    # ---------------------------------------------------------------- global menu

    def start_global_menu(self):
        """A private session bus with an application-menu registrar on it, as a desktop with a
        global menu has: a screen whose menu bar went native would lose it from its window."""
        registrar = getattr(self.args, "registrar", None)
        if not registrar:
            self.log("global menu left out: no registrar given (--registrar)")
            return
        if shutil.which("dbus-daemon") is None:
            raise WalkFailed("dbus-daemon is missing (Debian package dbus-daemon)")
        out = self.run("dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1",
                       "--nopidfile").decode().split()
        check(len(out) == 2 and out[1].isdigit(), f"dbus-daemon printed {out}")
        address, self.bus_pid = out[0], int(out[1])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        log = os.path.join(self.art, "registrar.log")
        with open(log, "w") as errors:
            proc = subprocess.Popen([registrar], env=self.env, stdout=subprocess.PIPE, stderr=errors, text=True,
                                    start_new_session=True)
        self.procs.append(proc)
        ready = proc.stdout.readline().strip()
        check(ready == "pronto", f"the registrar did not start (see {log})")
        self.registrar = proc
        self.log(f"session bus {address} with an application-menu registrar")

    def windows_registered(self):
        """What the registrar was handed: nothing, while every menu bar stays in its window."""
        if self.registrar is None:
            return []
        self.registrar.terminate()
        rest = self.registrar.communicate(timeout=PATIENCE)[0]
        return [line for line in rest.splitlines() if line.startswith("RegisterWindow")]

    # ---------------------------------------------------------------- sound

    def check_sounds(self):
        """Every drop's cue in the recording: the right sound for a right drop, the wrong one for a
        wrong drop, silence where the drop was ignored. All of them are read before any fails,
        so that a walk tells every drop that went silent."""
        if not self.recorder:
            return
        low = min(f for f, _ in RIGHT_TONES) * 0.95
        high = max(f for f, _ in RIGHT_TONES) * 1.05
        faults = []
        heard = 0
        for name, kind in self.cues:
            length, freq = self.measure(self.sound_after(name, CUE_WINDOWS[kind]))
            if kind == "silent":
                if length > 0:
                    faults.append(f"{name}: {length:.2f} s of sound where the drop was ignored")
                continue
            tone, cue_length = (WRONG_TONE if kind == "wrong" else RIGHT_TONES[0])
            if length == 0:
                faults.append(f"{name}: silent")
                continue
            heard += 1
            pitch_ok = abs(freq - tone) < tone * 0.1 if kind == "wrong" else low <= freq <= high
            # Qt 6.4's sound effect may end a cue up to about 0.2 s early on PulseAudio, so the
            # length must only lie between half the file's and the whole of it.
            if not pitch_ok or not cue_length / 2 <= length <= cue_length + 0.05:
                faults.append(f"{name}: {length:.2f} s at ~{freq:.0f} Hz, not the {kind} cue")
        self.log(f"sound: {heard} cues heard, {len(self.cues) - heard} ignored drops silent" if not faults
                 else f"sound faults: {faults}")
        check(not faults, "the recording does not hold every drop's cue: " + "; ".join(faults))

    # ---------------------------------------------------------------- the program's screens

    def background(self, shot):
        # The far bottom-right corner holds no control on any screen.
        return shot.mean((self.screen[0] - 30, self.screen[1] - 30, 20, 20))

    def measure_menubar(self, shot):
        bg = self.background(shot)
        x = self.screen[0] - 10
        for y in range(0, 60):
            if near(shot.pixel(x, y), bg, 4) and near(shot.pixel(x, y + 1), bg, 4):
                return y
        raise WalkFailed("no menu bar edge found")

    def in_palette(self, colour):
        return any(near(colour, p, 6) for p in PALETTE)

    def click_menu_item(self, shot, word):
        """Clicks the menu bar item whose label OCR reads `word`."""
        strip = (0, 0, self.screen[0], self.menubar)
        path = os.path.join(self.root, "menubar.png")
        self.run("convert", "ppm:-", "-crop", f"{strip[2]}x{strip[3]}+0+0", "+repage", "-colorspace", "gray",
                 "-resize", "300%", path, input=shot.ppm)
        tsv = self.tesseract(path, "--psm", "11", "tsv").splitlines()
        for line in tsv[1:]:
            cells = line.split("\t")
            if len(cells) == 12 and cells[11].strip().lower() == word.lower():
                left, top, width, height = (int(c) // 3 for c in cells[6:10])
                self.click((left + width // 2, top + height // 2))
                return
        raise WalkFailed(f"no menu item {word!r} on the menu bar")

    MENU_BUTTONS = {
        "scegli fiaba": (600, 480, 4000), "leggi la fiaba": (600, 1320, 4000),
        "abbina le immagini alle parole": (600, 2160, 4000), "abbina le parole alle immagini": (600, 3000, 4000),
        "Informazioni": (600, 4080, 3975), "riordina le immagini": (4800, 480, 4000),
        "riordina il testo": (4800, 1320, 4000), "gioca": (4800, 2160, 4000), "scegli il font": (4800, 3000, 4000),
        "Esci": (4800, 4080, 3975),
    }

    def menu_button(self, label):
        left, top, width = self.MENU_BUTTONS[label]
        return rect(left, top, width, 732)

    def is_menu(self, shot):
        check(self.in_palette(self.background(shot)), f"background {self.background(shot)} is not a palette colour")
        for label in self.MENU_BUTTONS:
            r = self.menu_button(label)
            face = shot.pixel(r[0] + 4, r[1] + r[3] // 2)
            check(min(face) > 200 and max(face) - min(face) < 12, f"no button face at {label!r}")
        return True

    def wait_menu(self, name):
        shot = self.poll("the menu", self.is_menu)
        self.wait_no_dialog("dialog over the menu")
        shot = self.poll("the menu", self.is_menu)
        self.save(shot, name)
        return shot

    def choose_file(self, name, listed, what, settle=True):
        """Reads the file dialog's listing, which tells the folder it opened in, then types a name.
        A folder with many files shows only the first ones, so one listed name is enough."""
        win = self.wait_dialog(f"file dialog for {what}")
        # Only the names column of the listing: the rest of the dialog is most of the reading and
        # tells nothing.
        text = self.ocr_window(win, f"file_dialog_{what}", part=(0.16, 0.1, 0.44, 0.75)).lower()
        check(any(entry.lower() in text for entry in listed),
              f"the file dialog lists none of {listed}: {text!r}")
        self.type_text(name)
        self.key("Return")
        if settle:
            self.wait_no_dialog("file dialog")
        else:
            self.wait_window_gone(win, "file dialog")

    # ---------------------------------------------------------------- the walk

    def splash_and_menu(self):
        def splash(shot):
            bg = self.background(shot)
            check(self.in_palette(bg), f"splash background {bg} is not a palette colour")
            button = rect(2835, 4440, 4110, 1515)
            face = shot.pixel(button[0] + 6, button[1] + button[3] // 2)
            check(min(face) > 200 and max(face) - min(face) < 12, "no Avvio button")
            return True

        shot = self.poll("the splash screen", splash)
        wins = [w for w in self.windows() if (w[3], w[4]) == self.screen]
        check(wins and wins[0][1:3] == (0, 0), f"the splash is not one full-screen window at 0,0: {self.windows()}")
        self.save(shot, "splash")
        self.log(f"splash on {self.background(shot)}")
        self.click(centre(rect(2835, 4440, 4110, 1515)))
        shot = self.wait_menu("menu")
        self.log(f"menu on {self.background(shot)}")

    def refused_before_tale(self):
        self.click(centre(self.menu_button("leggi la fiaba")))
        self.answer(["devi prima scegliere una fiaba"], "Return", "refused_without_tale")
        self.poll("the menu after the refusal", self.is_menu)

    def choose_tale(self):
        self.click(centre(self.menu_button("scegli fiaba")))
        self.choose_file(TALE + ".TXT", [TALE + ".TXT"], "tale")
        self.wait_menu("tale_chosen")

    def reading_screen(self):
        self.click(centre(self.menu_button("leggi la fiaba")))
        title_box = [None]

        def reading(shot):
            check(self.in_palette(self.background(shot)), "reading screen background is not a palette colour")
            self.menubar = self.measure_menubar(shot)
            title = rect(240, 120, 9015, 1095, self.menubar)
            check(near(shot.mean(title, 10), (255, 255, 255), 40), "no white title box")
            title_box[0] = title
            return True

        shot = self.poll("the reading screen", reading)
        self.save(shot, "reading")
        check(15 <= self.menubar <= 30, f"menu bar {self.menubar} px high")
        self.log(f"reading screen, menu bar {self.menubar} px")
        title = self.ocr_region(shot, title_box[0], (255, 255, 255), psm="6")
        check("paese dei colori" in title.lower() and "pennello" in title.lower(),
              f"the title box reads {title!r}")
        text = self.ocr_region(shot, rect(240, 1320, 9015, 5415, self.menubar), (255, 255, 255), psm="6")
        for word in ("rosso", "verde", "arcobaleno"):
            check(word in text.lower(), f"the text area reads {text!r}, no {word!r}")
        return shot

    def back_no_then_yes(self, shot):
        self.click_menu_item(shot, "Esci")
        self.answer(["tornare", "men"], "alt+n", "back_question_no")
        shot = self.poll("the reading screen after No",
                         lambda s: near(s.mean(rect(240, 120, 9015, 1095, self.menubar), 10), (255, 255, 255), 40))
        self.save(shot, "reading_after_no")
        self.click_menu_item(shot, "Esci")
        self.answer(["tornare", "men"], "Return", "back_question_yes")
        self.wait_menu("menu_after_reading")

    # -------- the game

    TILE_SIZES = {"pictures": {"Form2": (2505, 1995), "Form4": (2535, 2535)}}
    # Every sentence tile and box is at least this large; its text starts at its top left.
    SENTENCE_BOX = (2500, 1305)

    def slots(self):
        if self.game.tiles == "pictures":
            size = self.TILE_SIZES["pictures"][self.game.name]
        else:
            size = self.SENTENCE_BOX
        return [rect(left, top, *size, self.menubar) for left, top in self.game.slots]

    def text_mask(self, shot, r):
        """The pixels of a sentence box that are not white, as the bits of one number: the shape
        of its text, whichever shade of grey the text is drawn in."""
        inner = (r[0] + 3, r[1] + 3, r[2] - 6, r[3] - 6)
        data = shot.crop_rgb(inner)
        check(shot.mean(inner) > (200, 200, 200), f"no white sentence box at {r[:2]}")
        bits = "".join("1" if min(data[i:i + 3]) < 235 else "0" for i in range(0, len(data), 3))
        return int(bits, 2)

    def learn_sentences(self, shot):
        """The shapes of the six sentences, from the fixed boxes that show them in the tale's order
        under the pictures' slots."""
        boxes = [(120, 2160), (2760, 2160), (5400, 2160), (120, 5640), (2760, 5640), (5400, 5640)]
        self.sentences = [self.text_mask(shot, rect(left, top, *self.SENTENCE_BOX, self.menubar))
                          for left, top in boxes]
        for k, mask in enumerate(self.sentences):
            others = [bin(mask ^ m).count("1") for j, m in enumerate(self.sentences) if j != k]
            check(mask and min(others) > 0, f"sentence box {k} shows no text of its own")

    def tile_in(self, shot, r):
        if self.game.tiles == "pictures":
            colour = shot.mean(r, 12)
            best = min(range(6), key=lambda k: distance(colour, TILE_COLOURS[k]))
            check(distance(colour, TILE_COLOURS[best]) < 25, f"slot at {r[:2]} shows {colour}, no tile colour")
            return best
        mask = self.text_mask(shot, r)
        apart = [bin(mask ^ m).count("1") for m in self.sentences]
        best = min(range(6), key=apart.__getitem__)
        second = min(a for k, a in enumerate(apart) if k != best)
        check(apart[best] * 2 < second, f"slot at {r[:2]} shows no sentence of the tale clearly: {apart}")
        return best

    def deal(self, shot):
        """Which tile stands in each slot: by its colour for pictures, by the shape of its text for
        sentences."""
        where = [self.tile_in(shot, r) for r in self.slots()]
        check(sorted(where) == list(range(6)), f"the slots do not hold six different tiles: {where}")
        return where

    def face(self, shot, background):
        """'happy', 'sad' or None for the face icon, by nearness to the two design pictures."""
        r = rect(*self.game.icons, 975, 855, self.menubar)
        if shot.count_unlike(r, background) < 40:
            return None
        crop = shot.crop_rgb(r)
        scores = {}
        for name, asset in (("happy", "face_happy.png"), ("sad", "face_sad.png")):
            ref = self.run("convert", os.path.join(self.args.assets, asset), "-background", "rgb%s" % (background,),
                           "-flatten", "-resize", f"{r[2]}x{r[3]}!", "-depth", "8", "rgb:-")
            scores[name] = sum(abs(a - b) for a, b in zip(crop, ref))
        return min(scores, key=scores.get)

    def count(self, shot, which):
        """The number a count label of the game on screen shows, None when it shows no number."""
        left, top = self.game.esatti if which == "Esatti" else self.game.errati
        r = rect(left, top, 975 if which == "Esatti" else 855, 615, self.menubar)
        if self.counts is None:
            self.counts = CountReader(self.run)
        return self.counts.read(shot, r, self.background(shot))

    def counts_are(self, shot, esatti, errati, what):
        read = (self.count(shot, "Esatti"), self.count(shot, "Errati"))
        check(read == (esatti, errati), f"{what}: the counts read Esatti {read[0]}, Errati {read[1]}; "
                                        f"expected {esatti}, {errati}")

    def open_game(self):
        for attempt in range(3):
            self.click(centre(self.menu_button(self.game.button)))

            def opened(shot):
                check(near(self.background(shot), ORANGE, 6), f"background {self.background(shot)} is not orange")
                self.menubar = self.measure_menubar(shot)
                if self.game.fixed == "sentences":
                    self.learn_sentences(shot)
                return self.deal(shot)

            shot = self.poll(f"the game screen {self.game.name}", opened)
            where = self.deal(shot)
            if where != list(range(6)):
                return shot, where
            # Every tile dealt home leaves no right drop to make: deal again from a new opening.
            self.log("every tile was dealt home; opening the game again")
            self.back_to_menu(shot, "back_question_redeal", "menu_redeal")
        raise WalkFailed("three deals in a row put every tile home")

    def wait_board(self, what, expected, background_ok):
        def board(shot):
            check(self.deal(shot) == expected, f"slots hold {self.deal(shot)}, expected {expected}")
            bg = self.background(shot)
            check(background_ok(bg), f"background {bg}")
            return True

        return self.poll(what, board)

    def drop(self, name, kind, a, b=None):
        """A drag from a to b (a click at a when b is None), with the recording of what it sounds
        like kept under `name`. The next cue would cut this one off, so the walk moves on only
        once the cue's whole window is recorded, and each window holds its own drop's cue alone."""
        self.mark(name)
        if b is None:
            self.click(a)
        else:
            self.drag(a, b)
        if self.recorder:
            self.cues.append((name, kind))

    def let_cue_sound(self, name):
        self.sound_after(name, CUE_WINDOWS[dict(self.cues).get(name, "silent")])

    def right_drop(self, where, k, label):
        """Drags tile k home; returns the board it leaves and whether that board is complete."""
        slots = self.slots()
        source = where.index(k)
        expected = list(where)
        expected[source], expected[k] = where[k], k
        self.drop(label, "right", centre(slots[source]), centre(slots[k]))
        return expected, expected == list(range(6))

    def play_game(self, first):
        """One game from the menu back to the menu: a click on a tile, a wrong drop, right drops
        to the end, the count reset, Riprova and one more drop, the author panel."""
        shot, where = self.open_game()
        tag = self.game.name
        self.save(shot, f"{tag}_dealt")
        self.log(f"{tag} dealt: slot -> tile {where}")
        self.counts_are(shot, 0, 0, "at opening")
        riprova = rect(*self.game.riprova, 1335, 1335, self.menubar)
        check(shot.count_unlike(riprova, ORANGE) < 20, "Riprova shows before the game is done")
        slots = self.slots()
        right = wrong = 0

        # A press and release on a tile is no drop: nothing changes and nothing sounds.
        self.drop(f"{tag}_click", "silent", centre(slots[0]))
        self.let_cue_sound(f"{tag}_click")
        shot = self.wait_board("the board after a click on a tile", where, lambda bg: near(bg, ORANGE, 6))
        self.counts_are(shot, 0, 0, "after a click on a tile")

        # A wrong drop: a tile away from home onto a slot that is neither its home nor its own.
        k = next(t for t in range(6) if where.index(t) != t)
        target = next(s for s in range(6) if s != k and where[s] != k)
        self.drop(f"{tag}_wrong", "wrong", centre(slots[where.index(k)]), centre(slots[target]))
        shot = self.wait_board("the wrong drop", where, lambda bg: near(bg, BLACK, 3))
        wrong += 1
        self.save(shot, f"{tag}_wrong_drop")
        check(self.face(shot, BLACK) == "sad", "no sad face after a wrong drop")
        self.log(f"wrong drop of tile {k} onto slot {target}: black, sad face")
        self.let_cue_sound(f"{tag}_wrong")

        # Right drops until every tile is home.
        locked_checked = not first
        while True:
            k = next(t for t in range(6) if where.index(t) != t)
            label = f"{tag}_right_{right + 1}"
            expected, complete = self.right_drop(where, k, label)
            right += 1
            where = expected
            if complete:
                # The box that closes the game stands over the board: it is read first.
                break
            if right == 1:
                shot = self.wait_board("the first right drop", expected, self.in_palette)
            else:
                shot = self.wait_board("a right drop", expected, lambda bg: not near(bg, BLACK, 3))
            self.save(shot, f"{tag}_right_drop_{right}")
            bg = self.background(shot)
            check(self.face(shot, bg) == "happy", "no laughing face after a right drop")
            self.counts_are(shot, right, wrong, f"right drop {right}")
            self.log(f"right drop of tile {k}: background {bg}, Esatti {right}, Errati {wrong}")
            self.let_cue_sound(label)
            if not locked_checked:
                # The tile just put home is locked: dragging it elsewhere changes nothing.
                locked_checked = True
                other = next(s for s in range(6) if s != k)
                self.drop("locked", "silent", centre(slots[k]), centre(slots[other]))
                self.let_cue_sound("locked")
                shot = self.wait_board("the board after dragging a locked tile", where, lambda c: near(c, bg, 3))
                self.counts_are(shot, right, wrong, "after dragging a locked tile")
                self.save(shot, "locked_tile_dragged")

        self.answer(["riordinato", "esattamente", "disegni"], "Return", f"{tag}_done")
        self.let_cue_sound(f"{tag}_right_{right}")

        def done(shot):
            check(self.deal(shot) == list(range(6)), "tiles moved after the game was done")
            check(shot.count_unlike(riprova, self.background(shot)) > 500, "no Riprova button")
            return True

        shot = self.poll("the Riprova button", done)
        self.save(shot, f"{tag}_done_riprova")
        bg = self.background(shot)
        check(self.face(shot, bg) == "happy", "no laughing face after the last right drop")
        self.counts_are(shot, right, wrong, "at the end of the game")
        self.log(f"game done with {right} right and {wrong} wrong drops; Riprova shown")

        self.click_menu_item(shot, "Azzera")

        def cleared(shot):
            self.counts_are(shot, 0, 0, "after Azzera conteggio")
            check(self.deal(shot) == list(range(6)), "the board changed with the counts")
            check(near(self.background(shot), bg, 3), "the background changed with the counts")
            return True

        shot = self.poll("the counts cleared by Azzera conteggio", cleared)
        self.save(shot, f"{tag}_counts_cleared")
        self.log("Azzera conteggio: Esatti 0, Errati 0")
        self.click(centre(riprova))

        def dealt_again(shot):
            self.deal(shot)
            check(shot.count_unlike(riprova, self.background(shot)) < 20, "Riprova still shown")
            return True

        shot = self.poll("a new deal after Riprova", dealt_again)
        where = self.deal(shot)
        self.save(shot, f"{tag}_riprova_dealt")
        self.log(f"Riprova dealt again: {where}")
        if where != list(range(6)):
            # The new deal is playable: the tiles were unlocked, and the count starts again.
            k = next(t for t in range(6) if where.index(t) != t)
            expected, complete = self.right_drop(where, k, f"{tag}_after_riprova")
            if complete:
                self.answer(["riordinato"], "Return", f"{tag}_done_again")
            shot = self.wait_board("a right drop after Riprova", expected, lambda c: not near(c, BLACK, 3))
            self.counts_are(shot, 1, 0, "the right drop after Riprova")
            self.save(shot, f"{tag}_right_drop_after_riprova")
            self.let_cue_sound(f"{tag}_after_riprova")
            self.log("right drop after Riprova: Esatti 1")
        self.author_panel(shot)

    def author_panel(self, shot):
        panel = rect(*self.game.panel, 5775, 4695, self.menubar)
        before = self.deal(shot)
        self.click_menu_item(shot, "Autore")
        photo = (panel[0] + px(1680) + 67, panel[1] + px(240) + 85)

        def shown(shot):
            check(near(shot.pixel(*photo), AUTHOR_PHOTO, 16), f"author photo shows {shot.pixel(*photo)}")
            inside = shot.pixel(panel[0] + 20, panel[1] + panel[3] // 2)
            check(min(inside) > 180 and max(inside) - min(inside) < 16, f"panel face {inside}")
            return True

        shot = self.poll("the author panel", shown)
        self.save(shot, "author_panel")
        face = shot.pixel(panel[0] + 20, panel[1] + panel[3] // 2)
        name = self.ocr_region(shot, (panel[0] + px(120), panel[1] + px(3840), px(5415), px(615)), face, psm="7")
        check("pennello" in name.lower(), f"the author panel reads {name!r}")
        self.click((panel[0] + 20, panel[1] + panel[3] // 2))

        def hidden(shot):
            check(not near(shot.pixel(*photo), AUTHOR_PHOTO, 16), "author photo still shown")
            check(self.deal(shot) == before, "the board changed under the author panel")
            return True

        shot = self.poll("the author panel to hide", hidden)
        self.save(shot, "author_panel_hidden")
        self.log("author panel shown and hidden")
        self.back_to_menu(shot, "back_question_game", "menu_after_game")

    def puzzle(self):
        self.click(centre(self.menu_button("gioca")))
        self.choose_file(PUZZLE_FILE, [PUZZLE_FILE, TALE + "1.jpg", TALE + "6.jpg"], "picture", settle=False)
        component = None
        centres = []

        def board(shot):
            nonlocal component, centres
            check(near(self.background(shot), LAVENDER, 6), f"background {self.background(shot)} is not lavender")
            self.menubar = self.measure_menubar(shot)
            component = rect(360, 240, 3300, 3240, self.menubar)
            # A square picture fitted into the component less its margin, cut 4 x 4.
            margin = 6
            inner = (component[2] - 2 * margin, component[3] - 2 * margin)
            side = min(inner)
            piece = side // 4
            x0 = component[0] + margin + (inner[0] - piece * 4) // 2
            y0 = component[1] + margin + (inner[1] - piece * 4) // 2
            centres = [(x0 + piece * c + piece // 2, y0 + piece * r + piece // 2) for r in range(4) for c in range(4)]
            self.pieces_now(shot, centres)
            return True

        shot = self.poll("the puzzle screen", board)
        self.save(shot, "puzzle")
        # Nothing but the child's own click may ask anything on a screen that has just opened.
        unasked = self.dialogs()
        if unasked:
            text = " ".join(self.ocr_window(unasked[-1], "FAILED_unasked_box").split())
            raise WalkFailed(f"a box opened by itself over the new puzzle screen: {text!r}")
        before = self.pieces_now(shot, centres)
        self.log(f"puzzle open, menu bar {self.menubar} px, pieces {before}")
        self.drag(centres[0], centres[1])
        after_expected = list(before)
        after_expected[0], after_expected[1] = before[1], before[0]
        shot = self.poll("the exchanged pieces", lambda s: self.pieces_now(s, centres) == after_expected)
        self.save(shot, "puzzle_move")
        self.log("puzzle: pieces 0 and 1 exchanged")
        self.back_to_menu(shot, "back_question_puzzle", "menu_after_puzzle")

    def pieces_now(self, shot, centres):
        found = []
        for c in centres:
            colour = shot.mean((c[0] - 4, c[1] - 4, 8, 8))
            best = min(range(16), key=lambda i: distance(colour, PUZZLE_CELLS[i]))
            check(distance(colour, PUZZLE_CELLS[best]) < 30, f"piece at {c} shows {colour}")
            found.append(best)
        check(sorted(found) == list(range(16)), f"the board does not hold sixteen different pieces: {found}")
        return found

    def back_to_menu(self, shot, question, menu):
        """From a game or the puzzle through "Esci" and its question back to the menu."""
        self.click_menu_item(shot, "Esci")
        self.answer(["tornare"], "Return", question)
        self.wait_menu(menu)

    def quit(self):
        self.click(centre(self.menu_button("Esci")))
        self.answer(["vuoi uscire dal programma"], "Return", "quit_question")
        try:
            rc = self.app.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise WalkFailed("the program did not end within 60 s of the Yes")
        self.save(self.shot(), "after_quit")
        check(rc == 0, f"the program ended with status {rc}")
        self.log("the program ended with status 0")
        # Its logging is for a technician who turns it on; a child's run prints none of it.
        if "QT_LOGGING_RULES" not in self.env:
            with open(os.path.join(self.art, "valdorsa.log"), errors="replace") as log:
                told = [line for line in log if line.startswith("valdorsa.")]
            check(not told, "the program logged with its logging off: " + "".join(told[:3]))
            self.log("the program logged nothing of its own")

    # ---------------------------------------------------------------- main

    def execute(self):
        self.bring_up(self.start_global_menu, self.start_sound)
        before = self.snapshot()
        self.start_program()
        self.splash_and_menu()
        self.refused_before_tale()
        self.choose_tale()
        shot = self.reading_screen()
        self.back_no_then_yes(shot)
        for n, game in enumerate(GAMES):
            self.game = game
            self.play_game(first=n == 0)
        self.puzzle()
        self.quit()
        registered = self.windows_registered()
        check(not registered, f"screens handed their menus to the global menu: {registered}")
        self.check_sounds()
        after = self.snapshot()
        changed = sorted(set(before) ^ set(after) | {p for p in before if p in after and before[p] != after[p]})
        check(not changed, "files created or changed: " + ", ".join(changed))
        self.log("no file created or changed in HOME, the XDG folders or the program's folder")

    def cleanup(self):
        if self.bus_pid:
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        super().cleanup()


def main():
    parser = harness.arguments(__doc__)
    parser.add_argument("--in-place", action="store_true",
                        help="run the executable where it is (an installed one), the fixture added to its folder")
    parser.add_argument("--chroot", help="run the executable (a path inside this root) chrooted there; "
                                         "/tmp must be bind-mounted into the root")
    parser.add_argument("--registrar", help="the built application-menu registrar: the program then runs on a "
                                            "private session bus as under a desktop with a global menu")
    args = parser.parse_args()
    return harness.drive(Walk(args), "the walk")


if __name__ == "__main__":
    sys.exit(main())