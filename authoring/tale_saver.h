// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/picture_original.h"
#include "tales/tale_reader.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A tale as the teacher made it in the tool: its texts, and for each picture and the photo either
// the file the teacher chose (any picture Qt reads, with where the crop is centred) or nothing,
// which keeps the file the tale has.
struct FiabaDaSalvare
{
    QString titoloFile; // "LUPO.TXT"
    Fiaba testo;
    std::array<QByteArray, 6> disegni;
    std::array<QPointF, 6> centri{QPointF(0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, 0.5),
                                  QPointF(0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, 0.5)};
    QByteArray foto;
    QPointF centroFoto{0.5, 0.5};
    // Where the bytes of each place come from, 0 to 5 the pictures, 6 the photo: a photo just chosen
    // is kept in the originals' folder beside its picture; one kept from before is cut anew.
    std::array<OrigineDisegno, 7> origini{};
    // The teacher's recordings, 0 the title and the author, 1 to 6 the parts: nothing keeps the
    // tale's file, an empty array takes it away (to the trash), bytes are a new WAV file.
    std::array<std::optional<QByteArray>, 7> voci{};
    // The tale's file as it is goes to the trash before the new one is written: a file typed by
    // hand whose lines the tool put in order.
    bool vecchioNelCestino = false;
};

struct EsitoSalvataggio
{
    bool riuscito = false;
    // What happened, in Italian: on failure also what to do; on success, a word on the encoding
    // when the tale had to be written in UTF-8.
    QString messaggio;
    QStringList scritti;
    // Refused because another tale has that file name: the window then asks whether to replace it.
    bool esisteGia = false;
};

// Whether the tool writes a tale under this file title: letters and digits, at least four, and ".TXT".
bool TitoloFileValido(const QString& titoloFile);

// Saves the tale into the data folder: the pictures stored at 800 x 600 and the photo at 134 x 170,
// prepared in parallel, each with the photo it was cut from and the cut in the originals' folder,
// then every file written whole, the tale file last; every file replaced goes to the trash first. Nothing is written
// when anything is refused: a file name that is not letters and digits with at least four before
// ".TXT", one whose files belong to something else, another tale of that name unless sostituisci,
// a picture that cannot be read or is missing. titoloFileAttuale is the file title the tale was
// opened from, empty for a new tale.
EsitoSalvataggio SalvaFiaba(const QString& cartellaDati, const FiabaDaSalvare& fiaba, const QString& titoloFileAttuale,
                            bool sostituisci);
