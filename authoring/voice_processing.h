// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A recording as the tool works on it: one channel of samples between -1 and 1.
struct CampioniVoce
{
    int frequenza = 0;
    QList<float> campioni;

    double Secondi() const { return frequenza > 0 ? double(campioni.size()) / frequenza : 0; }
};

// The loudness every stored recording is brought to, in LUFS: the level of a voice read close to
// the microphone, a little under the cues so that a child hears both alike.
inline constexpr double VolumeRegistrazioni = -20.0;
// The longest recording a part may have: a sentence read slowly takes well under a minute.
inline constexpr double SecondiMassimiRegistrazione = 120.0;

// The recording without the silence before and after the voice (a short breath of it kept, so
// that the first syllable is not cut), or nothing when it holds no voice at all.
std::optional<CampioniVoce> TogliSilenzi(const CampioniVoce& voce);

// The recording's integrated loudness (EBU R 128), in LUFS; nothing for one too short or too
// quiet to measure.
std::optional<double> Volume(const CampioniVoce& voce);

// The recording brought to VolumeRegistrazioni, its peaks softly limited so that none clips.
CampioniVoce PortaAlVolume(const CampioniVoce& voce);

// What the tool stores for a part: silence trimmed, loudness levelled, as a 16-bit mono PCM WAV
// file (which the program's sound plays). The reason in Italian when the recording can't be used.
struct RegistrazionePronta
{
    QByteArray wav;
    QString errore;
};
RegistrazionePronta PreparaRegistrazione(const CampioniVoce& voce);

// A 16-bit mono PCM WAV file of the samples.
QByteArray WavDaCampioni(const CampioniVoce& voce);
// The samples of a WAV file the program plays (8 or 16 bits, one or two channels mixed down),
// or nothing.
std::optional<CampioniVoce> CampioniDaWav(const QByteArray& wav);
