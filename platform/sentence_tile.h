// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/design_label.h"

#include <QFont>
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

    // Shows the sentence as the run writes what a child reads, coloured for the tile's white.
    void MostraFrase(const QString& frase, const ScritturaLettura& scrittura);
};

// The font of the sentences on the tiles, as the menu's font chooser leaves it: never bold.
QFont FontTessere(const QString& nome, int dimensione);
