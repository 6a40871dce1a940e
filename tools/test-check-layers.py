#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Proves that check-layers.py fails on an include that runs up a layer and names its file and line:
each case plants one include in a copy of this tree and runs the check on the copy.

Usage: test-check-layers.py [SOURCE_ROOT]   (the tree this script lies in when none is given)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

QUI = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(QUI, ".."))
CONTROLLO = os.path.join(QUI, "check-layers.py")

# (what it shows, the file the lines are planted in, the lines). The file need not exist: a new source
# in a layer's folder is checked as the others are.
RUNNING_UP = [
    ("platform on shell", "platform/colors.h", ['#include "shell/navigation.h"']),
    ("shell on the screens", "shell/nuovo_modulo.cpp", ['#include "screens/main_menu.h"']),
    ("tales on a game", "tales/tale_chooser.cpp", ['#include "games/game_screen.h"']),
    ("a core file on its own folder's layer", "platform/text_file.cpp", ['#include "platform/colors.h"']),
    ("a core file on the layer of its folder", "tales/tale_reader.h", ['#include "tales/tale_chooser.h"']),
    ("a core file in a folder in a folder", "puzzle/tesselario/piece_grid.h",
     ['#include "puzzle/tesselario/tesselario.h"']),
    ("the tool on tales", "authoring/tale_form.cpp", ['#include "tales/tale_chooser.h"']),
    ("the tool on shell", "authoring/tale_form.h", ['#include "shell/services.h"']),
    ("the tool's main on a screen", "autore_main.cpp", ['#include "screens/reading_screen.h"']),
    ("one screen on another beside it", "games/game_screen.cpp", ['#include "puzzle/puzzle_screen.h"']),
    ("a name relative to the includer", "shell/navigation.cpp", ['#include "../screens/main_menu.h"']),
    ("a name in angle brackets", "platform/zoom.cpp", ["#include <app/application.h>"]),
    ("the record on Qt Widgets' layer", "record/record_store.cpp", ['#include "platform/dialogs.h"']),
    ("a file in no layer", "app/application.cpp", ['#include "tests/support/fakes.h"']),
    ("behind a condition, indented", "shell/services.h",
     ["#if 0", '#  include "tales/tale_chooser.h"', "#endif"]),
]

KEEPING = [
    ("the program on platform", "app/application.cpp", ['#include "platform/text_file.h"']),
    ("a screen on the core", "screens/main_menu.cpp", ['#include "games/tile_board.h"']),
    ("the tool on the core in tales' folder", "authoring/tale_form.cpp", ['#include "tales/tale_reader.h"']),
    ("the tool on platform", "authoring/tale_form.cpp", ['#include "platform/zoom.h"']),
    ("the tool on the record", "authoring/tale_form.cpp", ['#include "record/record_store.h"']),
    ("the record on the core", "record/record_store.cpp", ['#include "platform/settings.h"']),
    ("sideways inside a layer", "puzzle/puzzle_screen.h", ['#include "puzzle/tesselario/tesselario.h"']),
    ("a header generated for its layer", "shell/navigation.cpp", ['#include "shell/credits.h"']),
    ("Qt and the library", "platform/colors.cpp", ["#include <QWidget>", "#include <vector>"]),
    ("a moc file beside the includer", "platform/zoom.cpp", ['#include "zoom.moc"']),
]


def Copia(destinazione):
    def Ignora(cartella, nomi):
        if os.path.abspath(cartella) == RADICE:
            return [n for n in nomi if n.startswith(".") or n in ("build", "data")]
        return []

    shutil.copytree(RADICE, destinazione, ignore=Ignora)


def Pianta(albero, file, righe):
    """Adds the lines at the end of the file, and returns the line number of the include among them
    and the name it includes."""
    percorso = os.path.join(albero, file)
    prima = 0
    if os.path.exists(percorso):
        with open(percorso, encoding="utf-8") as f:
            prima = len(f.read().splitlines())
    with open(percorso, "a", encoding="utf-8") as f:
        f.write("\n".join(righe) + "\n")
    dove = next(i for i, riga in enumerate(righe) if "include" in riga)
    return prima + 1 + dove, righe[dove].split()[-1].strip('"<>')


def Controlla(albero):
    esito = subprocess.run([sys.executable, CONTROLLO, albero], capture_output=True, text=True)
    return esito.returncode, esito.stdout + esito.stderr


class ControlloStrati(unittest.TestCase):
    def setUp(self):
        self.cartella = tempfile.TemporaryDirectory()
        self.albero = os.path.join(self.cartella.name, "albero")
        Copia(self.albero)

    def tearDown(self):
        self.cartella.cleanup()

    def test_treeAsItStandsKeepsToTheLayers(self):
        codice, uscita = Controlla(self.albero)
        self.assertEqual(codice, 0, uscita)

    def test_includeRunningUpFailsNamingFileAndLine(self):
        for caso, file, righe in RUNNING_UP:
            with self.subTest(caso):
                albero = self.AltraCopia()
                riga, incluso = Pianta(albero, file, righe)
                codice, uscita = Controlla(albero)
                self.assertEqual(codice, 1, uscita)
                violazioni = [r for r in uscita.splitlines() if ": includes " in r]
                self.assertEqual(len(violazioni), 1, uscita)
                self.assertTrue(violazioni[0].startswith(f'{file}:{riga}: includes "'), uscita)
                self.assertIn(incluso.split("/")[-1], violazioni[0])

    def test_includeDownOrSidewaysPasses(self):
        for caso, file, righe in KEEPING:
            with self.subTest(caso):
                albero = self.AltraCopia()
                Pianta(albero, file, righe)
                codice, uscita = Controlla(albero)
                self.assertEqual(codice, 0, uscita)

    def test_orderComesFromTheTable(self):
        # The same include is wrong or right as the table says.
        Pianta(self.albero, "authoring/tale_form.cpp", ['#include "tales/tale_chooser.h"'])
        self.assertEqual(Controlla(self.albero)[0], 1)
        self.CambiaRiga("authoring", 1, "platform tales")
        codice, uscita = Controlla(self.albero)
        self.assertEqual(codice, 0, uscita)

    def test_folderInsideAFolderIsALayerOfItsOwn(self):
        Pianta(self.albero, "puzzle/tesselario/tesselario.cpp", ['#include "platform/zoom.h"'])
        self.assertEqual(Controlla(self.albero)[0], 0)
        self.CambiaRiga("puzzle", 1, "tales tessere")
        riga = "#| tessere | core | puzzle/tesselario/ | the widget\n"
        self.ScriviCMake(self.LeggiCMake().replace("#| tales ", riga + "#| tales ", 1))
        codice, uscita = Controlla(self.albero)
        self.assertEqual(codice, 1, uscita)
        self.assertIn("puzzle/tesselario/tesselario.cpp:", uscita)
        self.assertIn("layer tessere may include only its own and those of core", uscita)

    def test_brokenTableFailsSayingWhy(self):
        casi = [
            ("a layer on one the table lacks", "screens", 1, "racconti", "racconti, which is no layer"),
            ("a target with no sources", "core", 2, "valdorsa_nulla", "lists sources of valdorsa_nulla"),
            ("no table", None, None, None, "no layer table"),
        ]
        originale = self.LeggiCMake()
        for caso, strato, colonna, valore, messaggio in casi:
            with self.subTest(caso):
                if strato:
                    self.CambiaRiga(strato, colonna, valore)
                else:
                    self.ScriviCMake("\n".join(r for r in originale.splitlines() if not r.startswith("#|")))
                codice, uscita = Controlla(self.albero)
                self.ScriviCMake(originale)
                self.assertEqual(codice, 2, uscita)
                self.assertIn(messaggio, uscita)

    def AltraCopia(self):
        altra = tempfile.mkdtemp(dir=self.cartella.name)
        albero = os.path.join(altra, "albero")
        shutil.copytree(self.albero, albero)
        return albero

    def LeggiCMake(self):
        with open(os.path.join(self.albero, "CMakeLists.txt"), encoding="utf-8") as f:
            return f.read()

    def ScriviCMake(self, testo):
        with open(os.path.join(self.albero, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(testo)

    def CambiaRiga(self, strato, colonna, valore):
        """Puts a value in one column of a layer's row of the table."""
        righe = self.LeggiCMake().split("\n")
        for i, riga in enumerate(righe):
            colonne = riga[2:].split("|")
            if riga.startswith("#|") and colonne[0].strip() == strato:
                colonne[colonna] = f" {valore} "
                righe[i] = "#|" + "|".join(colonne)
                break
        else:
            self.fail(f"no row of layer {strato} in the table")
        self.ScriviCMake("\n".join(righe))


if __name__ == "__main__":
    unittest.main(verbosity=2)
