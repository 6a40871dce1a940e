// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/tile_board.h"

#include <QPoint>
#include <QSize>

#include <array>

// The four games are one screen; these are all their differences. Positions and sizes in twips.
enum class TipoElementi { Nessuno, Disegni, Testi };

struct VarianteGioco
{
    const char* nomeSchermo = "";
    TipoElementi tessere = TipoElementi::Nessuno;
    TipoElementi fissi = TipoElementi::Nessuno;
    std::array<QSize, TavolaTessere::NumeroTessere> dimensioniTessere{};
    std::array<QSize, TavolaTessere::NumeroTessere> dimensioniFissi{};
    std::array<QPoint, TavolaTessere::NumeroTessere> postiFissi{};
    std::array<Posto, TavolaTessere::NumeroTessere> posti{};
    QPoint riprova;
    QPoint icone;
    QPoint didascaliaEsatti;
    QPoint didascaliaErrati;
    QPoint etichettaEsatti;
    QPoint etichettaErrati;
    QPoint pannello;
    // Blanks after "Autore" in its menu entry.
    int spaziAutore = 0;
    // The part of the display the controls cover, the margins at the left and top kept at the
    // right and bottom; the settings add nothing outside it.
    QSize area;
};

extern const VarianteGioco VarianteForm2; // pictures onto sentences
extern const VarianteGioco VarianteForm3; // sentences onto pictures
extern const VarianteGioco VarianteForm4; // pictures in order
extern const VarianteGioco VarianteForm5; // sentences in order
