// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QLabel;
class Narratore;

// The voice, where reading aloud is turned on and the machine has an Italian voice; null
// otherwise, and then no screen shows anything of reading aloud.
Narratore* VoceAttiva();
// Cuts off whatever is being read, so that a cue or a new screen is heard alone.
void FermaVoce();
// Gives a sentence box or tile its speaker mark, which reads the sentence the box shows at the
// time of the press. Nothing where no voice is active.
void AggiungiLetturaFrase(QLabel* frase);
// Has the button's caption read aloud when the pointer rests on it or a finger is held on it; a
// finger held long enough to hear the caption does not press it, a short press does as always. The
// caption is read as it is at that moment; a button without one reads nothing. Nothing where no
// voice is active. registrazione, where given, names at that moment the teacher's recording of
// the caption, played in its place where it can be.
void AggiungiLetturaSosta(QAbstractButton* pulsante, std::function<QString()> registrazione = {});
// Gives a menu button the pictogram of what it opens and reads its caption as AggiungiLetturaSosta
// does. Nothing where no voice is active. Returns how
// much wider the button must be made for the pictogram to leave its caption the room it had.
// pittogrammaGrande is the same pictogram drawn large, shown on zoomed screens.
int AggiungiLetturaPulsante(QAbstractButton* pulsante, const QString& pittogramma, const QString& pittogrammaGrande);
