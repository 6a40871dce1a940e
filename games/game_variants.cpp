#include "games/game_variants.h"

namespace {
constexpr std::array<QSize, 6> Uguali(int width, int height)
{
    return {QSize(width, height), QSize(width, height), QSize(width, height),
            QSize(width, height), QSize(width, height), QSize(width, height)};
}

constexpr std::array<QPoint, 6> NessunPosto{};
} // namespace

const VarianteGioco VarianteForm2{
    "Form2",
    TipoElementi::Disegni,
    TipoElementi::Testi,
    Uguali(2505, 1995),
    Uguali(2500, 1305),
    {QPoint(120, 2160), QPoint(2760, 2160), QPoint(5400, 2160), QPoint(120, 5640), QPoint(2760, 5640),
     QPoint(5400, 5640)},
    {Posto{120, 120}, Posto{2760, 120}, Posto{5400, 120}, Posto{120, 3600}, Posto{2760, 3600}, Posto{5400, 3600}},
    QPoint(8160, 3600),
    QPoint(8640, 120),
    QPoint(8040, 1440),
    QPoint(8040, 2040),
    QPoint(8880, 1320),
    QPoint(8880, 1920),
    QPoint(1560, 600),
    12,
};

const VarianteGioco VarianteForm3{
    "Form3",
    TipoElementi::Testi,
    TipoElementi::Disegni,
    {QSize(2500, 1305), QSize(2500, 1305), QSize(2505, 1305), QSize(2500, 1305), QSize(2505, 1305), QSize(2505, 1305)},
    {QSize(2500, 1995), QSize(2500, 1995), QSize(2505, 1995), QSize(2505, 1995), QSize(2505, 1995), QSize(2505, 1995)},
    {QPoint(120, 120), QPoint(2760, 120), QPoint(5400, 120), QPoint(120, 3600), QPoint(2760, 3600), QPoint(5400, 3600)},
    {Posto{120, 2160}, Posto{2760, 2160}, Posto{5400, 2160}, Posto{120, 5640}, Posto{2760, 5640}, Posto{5400, 5640}},
    QPoint(7920, 3720),
    QPoint(8280, 360),
    QPoint(8160, 1560),
    QPoint(8160, 2160),
    QPoint(9000, 1440),
    QPoint(9000, 2040),
    QPoint(1560, 480),
    8,
};

const VarianteGioco VarianteForm4{
    "Form4",
    TipoElementi::Disegni,
    TipoElementi::Nessuno,
    Uguali(2535, 2535),
    {},
    NessunPosto,
    {Posto{120, 120}, Posto{2760, 120}, Posto{5520, 120}, Posto{120, 2880}, Posto{2760, 2880}, Posto{5520, 2880}},
    QPoint(8160, 3240),
    QPoint(8400, 120),
    QPoint(8160, 1440),
    QPoint(8160, 2040),
    QPoint(9000, 1320),
    QPoint(9000, 1920),
    QPoint(1560, 480),
    15,
};

const VarianteGioco VarianteForm5{
    "Form5",
    TipoElementi::Testi,
    TipoElementi::Nessuno,
    {QSize(2505, 2500), QSize(2505, 2500), QSize(2505, 2500), QSize(2505, 2505), QSize(2505, 2505), QSize(2505, 2505)},
    {},
    NessunPosto,
    {Posto{120, 120}, Posto{2760, 120}, Posto{5520, 120}, Posto{120, 2880}, Posto{2760, 2880}, Posto{5520, 2880}},
    QPoint(8160, 3240),
    QPoint(8400, 360),
    QPoint(8160, 1560),
    QPoint(8160, 2160),
    QPoint(9000, 1440),
    QPoint(9000, 2040),
    QPoint(1560, 480),
    13,
};
