// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/design_label.h"

#include <QFont>
#include <QString>

// A sentence tile of the games: a white label in a one-pixel box (grown with the run's zoom), its
// text word-wrapped from the top left and shown as written, even where it looks like markup, in the
// lines it has at the design's size. The teachers' tool previews a part on the same tile, so that
// what it shows is what the child sees.
class TesseraFrase : public EtichettaDisegno
{
    Q_OBJECT
public:
    explicit TesseraFrase(QWidget* genitore);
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
