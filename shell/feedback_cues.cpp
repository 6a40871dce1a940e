// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/feedback_cues.h"

#include "platform/data_file.h"
#include "platform/random_source.h"
#include "platform/sound.h"
#include "shell/read_aloud.h"
#include "shell/services.h"

#include <QString>

double ColoreCasuale()
{
    const int voce = IndiceCasuale(Piattaforma().casuale->Estrai(), 18);
    return static_cast<double>(ModuloColoriSuoni::Tavolozza[voce]);
}

void SuonoGiusto()
{
    const int k = IndiceCasuale(Piattaforma().casuale->Estrai(), 4) + 1;
    // A cue is never drowned by a reading.
    FermaVoce();
    Piattaforma().suono->SuonaWav(PercorsoDati(FileDati::SuonoGiusto(k)));
}

void SuonoSbagliato()
{
    FermaVoce();
    Piattaforma().suono->SuonaWav(PercorsoDati(FileDati::SuonoSbagliato()));
}
