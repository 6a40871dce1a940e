// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// True only for a RIFF WAVE file of plain PCM, one or two channels of 8 or 16 bits, whose sound
// data lies inside the file: what the sound service plays. Anything else never reaches it.
bool WavRiproducibile(const QString& percorso);
