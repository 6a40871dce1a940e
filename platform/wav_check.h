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

// What the checks above found in a file, for a teacher to be told why it is refused.
struct EsameWav
{
    enum class Esito {
        Riproducibile,
        // Not RIFF WAVE, or no format and sound data to be found in its first bytes.
        NonWav,
        // A format the sound service does not play: compressed, more channels, other sample sizes.
        NonPcm,
        // The data chunk claims more sound than the file holds.
        Troncato,
        // The data chunk holds no sound at all.
        SenzaSuono,
    };
    Esito esito = Esito::NonWav;
    // As the format chunk says them, where there is one.
    quint16 formato = 0;
    quint16 canali = 0;
    quint16 bit = 0;
    quint32 frequenza = 0;
    // For a file that can be played.
    qint64 durataMs = 0;
};
EsameWav EsaminaWav(const QByteArray& testa, qint64 dimensione);
// The same on a file, which must be a regular file: a folder, a FIFO or a device is NonWav and is
// never opened.
EsameWav EsaminaWav(const QString& percorso);
