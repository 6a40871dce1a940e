#pragma once

#include "games/tile_board.h"

#include <QPoint>
#include <QSize>

#include <array>

// The four games are one screen; these are all their differences. Positions and sizes in twips.
enum class TipoElementi { Nessuno, Disegni, Testi };

struct VarianteGioco
{
    const char* nomeSchermo;
    TipoElementi tessere;
    TipoElementi fissi;
    std::array<QSize, 6> dimensioniTessere;
    std::array<QSize, 6> dimensioniFissi;
    std::array<QPoint, 6> postiFissi;
    std::array<Posto, 6> posti;
    QPoint riprova;
    QPoint icone;
    QPoint didascaliaEsatti;
    QPoint didascaliaErrati;
    QPoint etichettaEsatti;
    QPoint etichettaErrati;
    QPoint pannello;
    int spaziAutore;
};

extern const VarianteGioco VarianteForm2; // pictures onto sentences
extern const VarianteGioco VarianteForm3; // sentences onto pictures
extern const VarianteGioco VarianteForm4; // pictures in order
extern const VarianteGioco VarianteForm5; // sentences in order
