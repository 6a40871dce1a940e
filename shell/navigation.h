// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class FinestraSchermo;

enum class Schermo { Avvio, Menu, Lettura, Gioco2, Gioco3, Gioco4, Gioco5, Puzzle };

using FabbricaSchermo = std::function<FinestraSchermo*()>;

// Screens register how they are built, so that a screen can open another without knowing its
// class, and the libraries depend on each other in one direction only.
void RegistraSchermo(Schermo schermo, FabbricaSchermo fabbrica);

// Builds the screen afresh and shows it, then closes the one that opened it: showing comes
// first, so the display is never without a screen. Returns the new screen.
FinestraSchermo* ApriSchermo(Schermo schermo, FinestraSchermo* daChiudere = nullptr);
