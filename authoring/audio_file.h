// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/voice_processing.h"

#include <QString>

#include <optional>

struct EsitoFileAudio
{
    std::optional<CampioniVoce> voce;
    QString errore; // why not, in Italian, to follow "non posso usare il file: "
};

// The sound of an audio file as phones' and computers' recorders write them (WAV, MP3, OGG and
// Opus, M4A and AAC, FLAC), decoded by the system's media decoder into one channel. Blocks until
// the file is decoded: call it off the window's thread. A file too large to be a part's
// recording, or one that takes too long, is given up.
EsitoFileAudio LeggiFileAudio(const QString& percorso);

// Chooses the media decoder that reads these files without further packages; before the
// application is made.
void PreparaDecodificaAudio();

// The audio files the tool takes, for a file dialog's filter.
QString FiltroFileAudio();
