// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/file_builders.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

class AmbienteProva;

// Broken and unusual files a teacher's data folder may hold, for every test that walks one.

// What a teacher may have left where the program expects a picture.
enum class Forma {
    Mancante,
    SenzaCartella,
    Cartella,
    Fifo,
    Vuota,
    Testo,
    TroncataIntestazione,
    TroncataDati,
    PngConNomeJpg,
    Dichiara65000,
    Dichiara12000x9000,
    Dichiara20000,
    Vera6000x4500,
    Vera20000,
};
Q_DECLARE_METATYPE(Forma)

// Puts the given form at relativo; a red picture of the given size where the form is a picture.
void ScriviDisegno(const AmbienteProva& ambiente, const QString& relativo, Forma forma, QSize dimensione);
// Every entry below the folder with its kind, size and modification time, to prove nothing was written.
QStringList Istantanea(const QString& cartella);
