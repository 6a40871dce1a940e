// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// True only for a RIFF WAVE file of plain PCM, one or two channels of 8 or 16 bits, whose sound
// data lies inside the file: what the sound service plays. Anything else never reaches it.
bool WavRiproducibile(const QString& percorso);
// How long such a file sounds, in milliseconds (what its data chunk holds); nothing for a file
// WavRiproducibile refuses.
std::optional<qint64> DurataWavMs(const QString& percorso);
