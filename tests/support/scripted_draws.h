// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <deque>
#include <functional>

// Scripted random draws, for the random seam and for the engines that take a draw function: the
// script in order, then the last draw again (0 when there was none), or with daCapo the script
// again from its start. Every draw is counted.
struct CopioneEstrazioni
{
    CopioneEstrazioni() = default;
    explicit CopioneEstrazioni(const QList<double>& copione, bool daCapo_ = false);

    double Estrai();

    std::deque<double> estrazioni;
    double ultima = 0;
    int contate = 0;
    bool daCapo = false;
};

// The script as a draw function that owns it.
std::function<double()> FunzioneCopione(CopioneEstrazioni copione);
