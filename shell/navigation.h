// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/zoom.h"

#include <QList>

#include <functional>

class FinestraSchermo;
struct Impostazioni;

enum class Schermo { Avvio, Menu, Lettura, Gioco2, Gioco3, Gioco4, Gioco5, Puzzle, ChiGioca };

using FabbricaSchermo = std::function<FinestraSchermo*()>;
using AreaSchermo = std::function<AreaDisegno(const Impostazioni&)>;

// Screens register how they are built and the part of the display they cover, so that a screen
// can open another without knowing its class, and the libraries depend on each other in one
// direction only.
void RegistraSchermo(Schermo schermo, FabbricaSchermo fabbrica, AreaSchermo area);

// The design area of every registered screen in a run with these settings: what the run's one
// zoom factor is measured on, before any screen is built.
QList<AreaDisegno> AreeSchermi(const Impostazioni& impostazioni);

// Builds the screen afresh and shows it, then closes the one that opened it: showing comes
// first, so the display is never without a screen. Returns the new screen.
FinestraSchermo* ApriSchermo(Schermo schermo, FinestraSchermo* daChiudere = nullptr);
