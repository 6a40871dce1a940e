// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scripted_draws.h"

#include <utility>

// Plays back a fixed list of numbers as draws, taking from the front of a queue and, with daCapo,
// putting the number back at the end.
CopioneEstrazioni::CopioneEstrazioni(const QList<double>& copione, bool daCapo_)
    : estrazioni(copione.begin(), copione.end()), daCapo(daCapo_)
{
}

double CopioneEstrazioni::Estrai()
{
    ++contate;
    if (!estrazioni.empty()) {
        ultima = estrazioni.front();
        estrazioni.pop_front();
        if (daCapo)
            estrazioni.push_back(ultima);
    }
    return ultima;
}

std::function<double()> FunzioneCopione(CopioneEstrazioni copione)
{
    // The lambda is mutable because a draw changes the script it holds.
    return [copione = std::move(copione)]() mutable { return copione.Estrai(); };
}
