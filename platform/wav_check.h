// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// True only for a RIFF WAVE file of plain PCM, one or two channels of 8 or 16 bits, whose sound
// data lies inside the file: what the sound service plays. Anything else never reaches it.
bool WavRiproducibile(const QString& percorso);
// How long such a file sounds, in milliseconds (what its data chunk holds); nothing for a file
// WavRiproducibile refuses.
std::optional<qint64> DurataWavMs(const QString& percorso);
// The same checks on a whole file's bytes, and on the first bytes of a file of that size.
bool WavRiproducibile(const QByteArray& dati);
std::optional<qint64> DurataWav(const QByteArray& testa, qint64 dimensione);
