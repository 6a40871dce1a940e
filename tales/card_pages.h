// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cards of a chooser laid out page by page, a grid of columns and rows to each page, and where
// each key takes the focus. The cards run in reading order through the pages, so that a step off
// the edge of a page lands on the next or the previous one.
class PagineSchede
{
public:
    enum class Passo { Sinistra, Destra, Su, Giu, PaginaPrima, PaginaDopo, Primo, Ultimo };

    PagineSchede() = default;
    // At least one column and one row, whatever room there is.
    PagineSchede(int quante, int colonne, int righe);

    int Quante() const { return quante; }
    int Colonne() const { return colonne; }
    int Righe() const { return righe; }
    int PerPagina() const { return colonne * righe; }
    // At least one page, an empty one when there is no card.
    int Pagine() const;
    int PaginaDi(int indice) const { return indice / PerPagina(); }
    int PrimoDi(int pagina) const { return pagina * PerPagina(); }
    int QuanteIn(int pagina) const;

    // The card the step leads to from the card indice; the same card where there is none that way.
    // A step down from the last full row goes to the last card, when that lies on a row below.
    int Sposta(int indice, Passo passo) const;

private:
    int quante = 0;
    int colonne = 1;
    int righe = 1;
};
