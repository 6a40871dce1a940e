// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

// Looked up by the name FabbricaModuloSuono (deferred_sound.h) gives.
extern "C" Q_DECL_EXPORT Suono* CreaSuonoValdorsa()
{
    return new SuonoQt;
}
