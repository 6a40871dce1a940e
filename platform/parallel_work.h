// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs lavoro(0) to lavoro(quanti - 1) on the machine's threads, the caller's among them, and
// returns when every one has returned. The calls run side by side in no particular order: each
// must touch only what is its own (no widget, no shared state) and leave its result where the
// caller reads it after the return. With one thread the calls run in order on the caller's thread.
void EseguiInParallelo(int quanti, const std::function<void(int)>& lavoro);
// The same on at most fili threads, the caller's included.
void EseguiInParallelo(int quanti, const std::function<void(int)>& lavoro, int fili);

// The threads EseguiInParallelo uses at most, the caller's included: as many as the processors
// this process may run on, unless set otherwise.
int FiliParalleli();
void ImpostaFiliParalleli(int fili);
