// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/card_pages.h"

#include <algorithm>

// Does the arithmetic of cards laid out in rows, columns and pages, with cards numbered from 0.
// Columns and rows are raised to at least 1, so that dividing by colonne is always defined.
PagineSchede::PagineSchede(int quante_, int colonne_, int righe_)
    : quante(std::max(0, quante_)), colonne(std::max(1, colonne_)), righe(std::max(1, righe_))
{
}

int PagineSchede::Pagine() const
{
    // Rounds up: at 6 a page, 13 cards give (13 + 5) / 6 = 3. With no cards there is still one
    // page.
    return std::max(1, (quante + PerPagina() - 1) / PerPagina());
}

int PagineSchede::QuanteIn(int pagina) const
{
    return std::clamp(quante - PrimoDi(pagina), 0, PerPagina());
}

int PagineSchede::Sposta(int indice, Passo passo) const
{
    if (quante == 0)
        return indice;
    const int ultimo = quante - 1;
    // Down or a page on from the last row: the last card, if that is further on.
    const auto avanti = [&](int di) {
        if (indice + di <= ultimo)
            return indice + di;
        // With 3 columns and 8 cards, down from 5 overshoots to 8 and lands on 7, a row further;
        // from 6, already in the last row, it stays.
        return ultimo / colonne > indice / colonne ? ultimo : indice;
    };
    switch (passo) {
    case Passo::Sinistra:
        return std::max(0, indice - 1);
    case Passo::Destra:
        return std::min(ultimo, indice + 1);
    case Passo::Su:
        return indice >= colonne ? indice - colonne : indice;
    case Passo::Giu:
        return avanti(colonne);
    case Passo::PaginaPrima:
        return indice >= PerPagina() ? indice - PerPagina() : 0;
    case Passo::PaginaDopo:
        return avanti(PerPagina());
    case Passo::Primo:
        return 0;
    case Passo::Ultimo:
        return ultimo;
    }
    return indice;
}
