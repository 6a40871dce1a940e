// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/reading_text.h"

#include <QList>
#include <QString>

#include <functional>

// One thing in a data folder that the child would see go wrong, said for a teacher.
struct Rilievo
{
    QString file; // relative to the data folder, with '/'
    QString problema; // what is wrong and what the program will show
    QString rimedio; // what to do about it
};

struct OpzioniControllo
{
    // The font of the sentence tiles, as chosen in the program's menu.
    QString nomeFont = QStringLiteral("arial");
    int dimensioneFont = 9;
    // How the program writes the sentences (capitals, syllables), which changes what fits.
    ScritturaLettura scrittura{false, false};
};

// Checks a whole data folder with the program's own readers, so that each finding is what the
// child will see. Nothing is written. An empty list means the folder is sound.
QList<Rilievo> ControllaCartella(const QString& cartella, const OpzioniControllo& opzioni = {});

// The same check, handing each finding over as soon as it is found, in the order the list above
// has them, and saying after each tale how many of how many are checked. The callbacks run on the
// caller's thread. Returns the number of findings.
using SuRilievo = std::function<void(const Rilievo&)>;
using SuAvanzamento = std::function<void(int fatte, int tutte)>;
int ControllaCartella(const QString& cartella, const OpzioniControllo& opzioni, const SuRilievo& suRilievo,
                      const SuAvanzamento& suAvanzamento = {});

// "file: problema. rimedio", the form of one line of the command-line check.
QString RigaRilievo(const Rilievo& rilievo);
