// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/text_tile.h"

#include "platform/reading_text.h"
#include "shell/services.h"
#include "shell/shared_state.h"

// Writes sentence k of the tale, counted from 0, taking the font and reading settings afresh at
// each PreparaParte, so a change shows at the next one.
TesseraTesto::TesseraTesto(QWidget* genitore) : TesseraFrase(genitore) {}

void TesseraTesto::PreparaParte(int k)
{
    MostraFrase(Stato().Brani()[k], ScritturaLettura(Piattaforma().impostazioni),
                FontTessere(Stato().NomeFont, Stato().DimensioneFont),
                FrasiDaAdattare(Stato().NomeFont, Stato().DimensioneFont));
}
