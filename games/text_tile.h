// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/game_element.h"

#include "platform/sentence_tile.h"

// A sentence of the tale in a white box with a thin border, written from the top left.
class TesseraTesto : public TesseraFrase, public ElementoGioco
{
    Q_OBJECT
public:
    explicit TesseraTesto(QWidget* genitore);

    QWidget* Widget() override { return this; }
    void PreparaParte(int k) override;

protected:
    // The sentence as the tale writes it, whatever capitals, syllables or cut the tile shows.
    ContenutoElemento Contenuto() const override { return Frase(); }
};
