// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice_qt.h"

// Looked up by the name FabbricaModuloVoce (deferred_voice.h) gives.
extern "C" Q_DECL_EXPORT Narratore* CreaVoceValdorsa(double velocita, double volume)
{
    return new NarratoreQt(velocita, volume);
}
