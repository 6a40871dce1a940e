// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The teacher's own data folder: "valdorsa" in the user's data folder (~/.local/share/valdorsa),
// the first folder the program looks in after the ones named on the command line or in the
// environment.
QString CartellaPersonale();

// Whether the tool can put a tale into the data folder: the folder and those of its subfolders
// that exist can be written.
bool CartellaScrivibile(const QString& cartella);

// The question put to a teacher whose data folder cannot be written, offering the own folder.
QString DomandaCartellaPersonale(const QString& cartella);

struct EsitoCopiaCartella
{
    bool riuscito = false;
    QString messaggio; // on failure, what happened and what to do
    int copiati = 0;
    // The tales the own folder holds now.
    int fiabe = 0;
};

// Makes the teacher's own folder with TESTI, immagini, fotografie and suoni and copies into it the
// files of the same folders of sorgente, so that the child finds every tale it had once the program
// takes the new folder. Each file is written whole or not at all; a file already there is kept.
EsitoCopiaCartella CreaCartellaPersonale(const QString& sorgente);

// What the teacher is told once her own folder is made, holding that many tales.
QString AvvisoCartellaCreata(int fiabe);
