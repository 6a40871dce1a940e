// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_variants.h"

namespace {
// Holds the four games' layouts as constant data for one shared screen. In each layout, entry k of
// posti is the home of tile k, so the order of the slots is the answer key: left to right, top row
// first. The six slots must differ in position, since TavolaTessere::Controlla compares
// coordinates alone. Where the tiles or boxes share one size, the helper here repeats it six
// times, one for each tile.
constexpr std::array<QSize, TavolaTessere::NumeroTessere> Uguali(int width, int height)
{
    return {QSize(width, height), QSize(width, height), QSize(width, height),
            QSize(width, height), QSize(width, height), QSize(width, height)};
}
} // namespace

// Each sentence box has the same left as the slot of its number and starts just under it: slot 0
// runs from 120 to 120 + 1995 = 2115, and its sentence starts at 2160. The lower sentences end at
// 5640 + 1305 = 6945, and the margin of 120 makes the area 7065 high.
const VarianteGioco VarianteForm2{
    .nomeSchermo = "Form2",
    .tessere = TipoElementi::Disegni,
    .fissi = TipoElementi::Testi,
    .dimensioniTessere = Uguali(2505, 1995),
    .dimensioniFissi = Uguali(2500, 1305),
    .postiFissi = {QPoint(120, 2160), QPoint(2760, 2160), QPoint(5400, 2160), QPoint(120, 5640), QPoint(2760, 5640),
                   QPoint(5400, 5640)},
    .posti = {Posto{120, 120}, Posto{2760, 120}, Posto{5400, 120}, Posto{120, 3600}, Posto{2760, 3600},
              Posto{5400, 3600}},
    .riprova = QPoint(8160, 3600),
    .icone = QPoint(8640, 120),
    .didascaliaEsatti = QPoint(8040, 1440),
    .didascaliaErrati = QPoint(8040, 2040),
    .etichettaEsatti = QPoint(8880, 1320),
    .etichettaErrati = QPoint(8880, 1920),
    .pannello = QPoint(1560, 600),
    .spaziAutore = 12,
    .area = QSize(9975, 7065),
};

// The roles change places: the pictures stay fixed and the slots lie 2040 below them (120 to 2160,
// 3600 to 5640), so tile k at home stands under picture k.
const VarianteGioco VarianteForm3{
    .nomeSchermo = "Form3",
    .tessere = TipoElementi::Testi,
    .fissi = TipoElementi::Disegni,
    .dimensioniTessere = {QSize(2500, 1305), QSize(2500, 1305), QSize(2505, 1305), QSize(2500, 1305), QSize(2505, 1305),
                          QSize(2505, 1305)},
    .dimensioniFissi = {QSize(2500, 1995), QSize(2500, 1995), QSize(2505, 1995), QSize(2505, 1995), QSize(2505, 1995),
                        QSize(2505, 1995)},
    .postiFissi = {QPoint(120, 120), QPoint(2760, 120), QPoint(5400, 120), QPoint(120, 3600), QPoint(2760, 3600),
                   QPoint(5400, 3600)},
    .posti = {Posto{120, 2160}, Posto{2760, 2160}, Posto{5400, 2160}, Posto{120, 5640}, Posto{2760, 5640},
              Posto{5400, 5640}},
    .riprova = QPoint(7920, 3720),
    .icone = QPoint(8280, 360),
    .didascaliaEsatti = QPoint(8160, 1560),
    .didascaliaErrati = QPoint(8160, 2160),
    .etichettaEsatti = QPoint(9000, 1440),
    .etichettaErrati = QPoint(9000, 2040),
    .pannello = QPoint(1560, 480),
    .spaziAutore = 8,
    .area = QSize(10095, 7065),
};

// With no fixed elements, dimensioniFissi and postiFissi are left out and keep their defaults,
// sizes of -1 by -1 and points at 0, 0. The height is 2880 + 2535 + 120 = 5535.
const VarianteGioco VarianteForm4{
    .nomeSchermo = "Form4",
    .tessere = TipoElementi::Disegni,
    .fissi = TipoElementi::Nessuno,
    .dimensioniTessere = Uguali(2535, 2535),
    .posti = {Posto{120, 120}, Posto{2760, 120}, Posto{5520, 120}, Posto{120, 2880}, Posto{2760, 2880},
              Posto{5520, 2880}},
    .riprova = QPoint(8160, 3240),
    .icone = QPoint(8400, 120),
    .didascaliaEsatti = QPoint(8160, 1440),
    .didascaliaErrati = QPoint(8160, 2040),
    .etichettaEsatti = QPoint(9000, 1320),
    .etichettaErrati = QPoint(9000, 1920),
    .pannello = QPoint(1560, 480),
    .spaziAutore = 15,
    .area = QSize(10095, 5535),
};

// Same slots as VarianteForm4, but the lower tiles are 2505 high, so the area is 2880 + 2505 + 120
// = 5505.
const VarianteGioco VarianteForm5{
    .nomeSchermo = "Form5",
    .tessere = TipoElementi::Testi,
    .fissi = TipoElementi::Nessuno,
    .dimensioniTessere = {QSize(2505, 2500), QSize(2505, 2500), QSize(2505, 2500), QSize(2505, 2505), QSize(2505, 2505),
                          QSize(2505, 2505)},
    .posti = {Posto{120, 120}, Posto{2760, 120}, Posto{5520, 120}, Posto{120, 2880}, Posto{2760, 2880},
              Posto{5520, 2880}},
    .riprova = QPoint(8160, 3240),
    .icone = QPoint(8400, 360),
    .didascaliaEsatti = QPoint(8160, 1560),
    .didascaliaErrati = QPoint(8160, 2160),
    .etichettaEsatti = QPoint(9000, 1440),
    .etichettaErrati = QPoint(9000, 2040),
    .pannello = QPoint(1560, 480),
    .spaziAutore = 13,
    .area = QSize(10095, 5505),
};
