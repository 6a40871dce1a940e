// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/design_label.h"

#include <QFont>
#include <QSize>
#include <QString>

class ScritturaLettura;

// A sentence tile of the games: a white label in a one-pixel box (grown with the run's zoom), its
// text word-wrapped from the top left and shown as written, even where it looks like markup, in the
// lines it has at the design's size. The teachers' tool previews a part on the same tile, so that
// what it shows is what the child sees.
class TesseraFrase : public EtichettaDisegno
{
    Q_OBJECT
public:
    explicit TesseraFrase(QWidget* genitore);

    using EtichettaDisegno::MostraFrase;
    // Shows the sentence as the run writes what a child reads, coloured for the tile's white, and
    // made to fit as written where asked.
    void MostraFrase(const QString& frase, const ScritturaLettura& scrittura, const QFont& font, bool adatta);
    // Whether a sentence so written is made to fit: where asked, and always where capitals or
    // syllable dots take room the typed sentence did not.
    static bool SiAdatta(const ScritturaLettura& scrittura, bool adatta);
};

// The font of the sentences on the tiles, as the menu's font chooser leaves it: never bold, with
// the run's reading spacing.
QFont FontTessere(const QString& nome, int dimensione);

// The tiles' font at start-up, as the design has it.
inline const QString NomeFontTessere = QStringLiteral("arial");
inline constexpr int DimensioneFontTessere = 9;

// Whether sentences are made to fit their tiles: where the zoom, the reading style or a font other
// than the design's asks for it. With none of them the tiles show the text as designed.
bool FrasiDaAdattare(const QString& nome, int dimensione);

// Whether a sentence shows cut on a tile of the size in pixels, written and fitted as a tile
// writes and fits it: the check the teachers' tool warns with.
bool FraseTagliata(const QString& frase, const ScritturaLettura& scrittura, const QFont& font, QSize tessera,
                   bool adatta);
