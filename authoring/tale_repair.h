// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tales/tale_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A file of a tale renamed to the name the program looks for; both relative, with '/'.
struct Rinomina
{
    QString da;
    QString a;
};

// A tale typed by hand in a text editor, as the teacher meant it: blank lines between the parts
// dropped, a line missing left empty for the teacher to write, the lines past the eighth kept
// aside, and its pictures and photo found under the names the teacher gave them.
struct RiparazioneFiaba
{
    QString titoloFile;
    // Why the tale cannot be opened at all (not a file, unreadable), in Italian; empty otherwise.
    QString errore;
    // The texts the tool shows and saves: as the program reads them when the lines are right.
    Fiaba fiaba;
    // Whether fiaba differs from what the program reads from the file.
    bool testoCambiato = false;
    // Filled lines past the eight the program reads, which only the teacher can place.
    QStringList righeInPiu;
    QList<Rinomina> rinomine;
    // What was found, in plain Italian, one sentence each.
    QStringList problemi;

    bool Necessaria() const { return testoCambiato || !righeInPiu.isEmpty() || !rinomine.isEmpty(); }
    // The picture or photo file to show in place k (0 to 5 the pictures, 6 the photo) until the
    // renaming is done, or empty when the place shows the tale's own file.
    QString FileTrovato(int k) const;
};

// Reads the tale's file and looks for its pictures and photo; writes nothing.
RiparazioneFiaba EsaminaFiaba(const QString& cartellaDati, const QString& titoloFile);

// Gives each file the name the program looks for; the file under its old name goes to the trash.
// Works where the file system ignores case too. One line per change done, in Italian, and what
// went wrong, if anything: then the files not yet renamed are as they were.
struct EsitoRiparazione
{
    QStringList fatte;
    QString errore;
};
EsitoRiparazione RinominaFile(const QString& cartellaDati, const QList<Rinomina>& rinomine);

// The whole repair from the command line: the pictures renamed and the tale's file rewritten with
// its eight lines, the old file first to the trash. Lines past the eighth are never dropped
// unseen: such a tale keeps its text, and a line says to open it in the tool.
EsitoRiparazione SistemaFiaba(const QString& cartellaDati, const RiparazioneFiaba& riparazione);
