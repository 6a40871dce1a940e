// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_module.h"

#include "platform/random_source.h"
#include "platform/reading_font.h"
#include "platform/sentence_tile.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QTime>

void Main()
{
    Stato().FiabaCaricata = false;
    Piattaforma().casuale->Semina(static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay()));
    // A reading face a teacher chose is the tiles' font from the start; the font chooser may change it.
    const QString& lettura = StileLetturaDellaCorsa().famiglia;
    Stato().NomeFont = lettura.isEmpty() ? NomeFontTessere : lettura;
    Stato().DimensioneFont = DimensioneFontTessere;
    ApriSchermo(Schermo::Avvio);
}
