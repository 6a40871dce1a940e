#pragma once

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
