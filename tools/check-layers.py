#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source of the program or of the teachers' tool includes a header of a layer it does
not stand on, and names the file and line.

The layers, what each stands on and which files are in it are read from the table in the top
CMakeLists.txt (its lines begin with "#|"), so that the order is written in one place. A folder's
files are in the folder's layer; a file named in the table, or listed in the sources of a target
the table names (valdorsa_core), is in that layer wherever it lies, and a folder that sits inside
another is its own. A layer may include its own files and those of every layer below it.

Usage: check-layers.py [SOURCE_ROOT]   (the tree this script lies in when none is given)
"""

import os
import re
import sys

SORGENTI = (".cpp", ".h", ".h.in")
INCLUSIONE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
COMANDO_SORGENTI = re.compile(r"\b(target_sources|add_library)\s*\(([^)]*)\)", re.S)
PAROLE_NON_SORGENTI = {"PRIVATE", "PUBLIC", "INTERFACE", "STATIC", "SHARED", "MODULE", "OBJECT"}


class ErroreTabella(Exception):
    pass


class Strati:
    """The layer table: which layer a file of the tree is in, and what each layer may include."""

    def __init__(self, radice):
        self.radice = radice
        self.ordine = []  # the layers in the table's order, for the messages
        self.sotto = {}  # layer -> the layers it names
        self.cartelle = {}  # "platform/" -> layer
        self.file = {}  # "main.cpp", "platform/picture.h" -> layer
        righe = self._LeggiTabella()
        self._RiempiDa(righe)
        self.raggiungibili = {strato: self._Raggiungibili(strato) for strato in self.ordine}

    def _LeggiTabella(self):
        percorso = os.path.join(self.radice, "CMakeLists.txt")
        try:
            with open(percorso, encoding="utf-8") as f:
                testo = f.read().splitlines()
        except OSError as e:
            raise ErroreTabella(f"{percorso}: cannot be read ({e.strerror})")
        righe = []
        for numero, riga in enumerate(testo, 1):
            if not riga.startswith("#|"):
                continue
            colonne = [c.strip() for c in riga[2:].split("|")]
            if len(colonne) < 3:
                raise ErroreTabella(f"CMakeLists.txt:{numero}: a layer row needs the columns "
                                    "layer | stands on | files")
            righe.append((numero, colonne[0], colonne[1].split(), colonne[2].split()))
        if not righe:
            raise ErroreTabella("CMakeLists.txt: no layer table (lines beginning with \"#|\")")
        if righe[0][1] != "layer":
            raise ErroreTabella(f"CMakeLists.txt:{righe[0][0]}: the table's first row names its columns "
                                "(layer | stands on | files | what it holds)")
        return righe[1:]

    def _RiempiDa(self, righe):
        attuale = None
        obiettivi = []
        for numero, strato, sopra, file in righe:
            if strato:
                if strato in self.sotto:
                    raise ErroreTabella(f"CMakeLists.txt:{numero}: layer {strato} is in the table twice")
                attuale = strato
                self.ordine.append(strato)
                self.sotto[strato] = []
            elif attuale is None:
                raise ErroreTabella(f"CMakeLists.txt:{numero}: a continued row before any layer")
            # A row with no layer of its own goes on with the row above.
            self.sotto[attuale] += sopra
            for voce in file:
                if voce.endswith("/"):
                    self._Assegna(self.cartelle, voce, attuale, numero)
                elif "/" in voce or "." in voce:
                    self._Assegna(self.file, voce, attuale, numero)
                else:
                    obiettivi.append((numero, voce, attuale))
        for numero, strato in ((n, s) for n, _, sopra, _ in righe for s in sopra):
            if strato not in self.sotto:
                raise ErroreTabella(f"CMakeLists.txt:{numero}: stands on {strato}, "
                                    "which is no layer of the table")
        for numero, obiettivo, strato in obiettivi:
            sorgenti = self._SorgentiDi(obiettivo)
            if not sorgenti:
                raise ErroreTabella(f"CMakeLists.txt:{numero}: no CMakeLists of the tree lists sources "
                                    f"of {obiettivo}")
            for sorgente in sorgenti:
                self._Assegna(self.file, sorgente, strato, numero)

    def _Assegna(self, dove, percorso, strato, numero):
        if dove.get(percorso, strato) != strato:
            raise ErroreTabella(f"CMakeLists.txt:{numero}: {percorso} is in layers "
                                f"{dove[percorso]} and {strato}")
        dove[percorso] = strato

    def _SorgentiDi(self, obiettivo):
        """The files a target's add_library and target_sources calls list, from the source root."""
        trovati = []
        for cartella, sottocartelle, nomi in os.walk(self.radice):
            sottocartelle[:] = sorted(d for d in sottocartelle if not d.startswith(".") and d != "build")
            if "CMakeLists.txt" not in nomi:
                continue
            with open(os.path.join(cartella, "CMakeLists.txt"), encoding="utf-8") as f:
                testo = re.sub(r"#[^\n]*", "", f.read())
            relativa = os.path.relpath(cartella, self.radice)
            for comando in COMANDO_SORGENTI.finditer(testo):
                parole = comando.group(2).split()
                if not parole or parole[0] != obiettivo:
                    continue
                for parola in parole[1:]:
                    if parola in PAROLE_NON_SORGENTI or "$" in parola:
                        continue
                    trovati.append(os.path.normpath(os.path.join(relativa, parola)))
        return trovati

    def _Raggiungibili(self, strato):
        visti = {strato}
        da_vedere = [strato]
        while da_vedere:
            for sotto in self.sotto[da_vedere.pop()]:
                if sotto not in visti:
                    visti.add(sotto)
                    da_vedere.append(sotto)
        return visti

    def StratoDi(self, percorso):
        """The layer of a file named from the source root, or None when the table has none for it."""
        if percorso in self.file:
            return self.file[percorso]
        cartelle = [c for c in self.cartelle if percorso.startswith(c)]
        return self.cartelle[max(cartelle, key=len)] if cartelle else None

    def SottoDi(self, strato):
        """The layers below one, in the table's order."""
        return [s for s in self.ordine if s != strato and s in self.raggiungibili[strato]]

    def FileDaControllare(self):
        trovati = set()
        for percorso in self.file:
            if os.path.isfile(os.path.join(self.radice, percorso)):
                trovati.add(percorso)
        for cartella in self.cartelle:
            for dove, sottocartelle, nomi in os.walk(os.path.join(self.radice, cartella)):
                sottocartelle.sort()
                for nome in nomi:
                    if nome.endswith(SORGENTI):
                        trovati.add(os.path.relpath(os.path.join(dove, nome), self.radice))
        return sorted(trovati)


def Risolvi(radice, includente, incluso, virgolette):
    """The included file as named from the source root, as the compiler looks for it: a quoted name
    beside the including file first, then from the root. None for a name that runs out of the tree."""
    if virgolette:
        accanto = os.path.normpath(os.path.join(os.path.dirname(includente), incluso))
        if os.path.isfile(os.path.join(radice, accanto)):
            return accanto
    dalla_radice = os.path.normpath(incluso)
    return None if dalla_radice.startswith("..") or os.path.isabs(dalla_radice) else dalla_radice


def Controlla(radice):
    try:
        strati = Strati(radice)
    except ErroreTabella as e:
        print(f"layer table: {e}")
        return 2
    violazioni = 0
    controllati = strati.FileDaControllare()
    for percorso in controllati:
        strato = strati.StratoDi(percorso)
        with open(os.path.join(radice, percorso), encoding="utf-8", errors="replace") as f:
            righe = f.read().splitlines()
        for numero, riga in enumerate(righe, 1):
            trovata = INCLUSIONE.match(riga)
            if not trovata:
                continue
            incluso = trovata.group(2)
            risolto = Risolvi(radice, percorso, incluso, trovata.group(1) == '"')
            suo = strati.StratoDi(risolto) if risolto else None
            if suo is None and not (risolto and os.path.isfile(os.path.join(radice, risolto))):
                # Qt's, the system's, or generated beside the includer (a moc file). A header
                # generated in the build for a layer ("shell/credits.h") has its layer by its folder.
                continue
            if suo is None:
                print(f"{percorso}:{numero}: includes \"{incluso}\", which is in no layer: give its folder "
                      "a row in the layer table of CMakeLists.txt, or include it from where it belongs")
                violazioni += 1
            elif suo not in strati.raggiungibili[strato]:
                sotto = strati.SottoDi(strato)
                ammessi = f"its own and those of {', '.join(sotto)}" if sotto else "its own"
                print(f"{percorso}:{numero}: includes \"{incluso}\" of layer {suo}, but layer {strato} "
                      f"may include only {ammessi} (the layer table in CMakeLists.txt)")
                violazioni += 1
    if violazioni:
        print(f"{violazioni} include(s) run up the layers; move the code to the layer that may include "
              "it, or the header down to one the includer stands on")
        return 1
    print(f"{len(controllati)} sources keep to the layers ({', '.join(strati.ordine)})")
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 2:
        print(__doc__.strip().splitlines()[-1])
        sys.exit(2)
    qui = os.path.dirname(os.path.abspath(__file__))
    radice = sys.argv[1] if len(sys.argv) == 2 else os.path.join(qui, "..")
    sys.exit(Controlla(os.path.abspath(radice)))
