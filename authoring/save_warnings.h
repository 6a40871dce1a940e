// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class SchedaFiaba;

// What a child would see go wrong in the tale on the page, told before it is saved, one sentence
// each in Italian: a part cut off on its tile, an empty part, two identical parts, the same photo
// for two pictures, no author photo, a very dark or very blurred picture (see MisuraFoto), lines
// of a repaired file left out of every part. Empty when there is nothing to say.
// fotoSalvata: whether the tale has its photo in the data folder already; righeLasciate: the lines
// of a hand-typed file that the teacher put in no part.
QStringList AvvisiPrimaDiSalvare(const SchedaFiaba& scheda, bool fotoSalvata, int righeLasciate = 0);
