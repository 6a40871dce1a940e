// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/voice.h"

#include <QString>
#include <QTimer>

#include <optional>

class Suono;

// The teacher's own voice where she recorded the loaded tale, the synthetic voice elsewhere: a
// reading of the tale's title or of one of its parts plays voci/NAME0.wav (title and author) or
// voci/NAMEk.wav through the sound of the cues, so that a cue cuts it off and it cuts off a cue;
// every other text, and a recording the sound could not play, goes to the synthetic voice.
class NarratoreMaestra : public Narratore
{
    Q_OBJECT
public:
    NarratoreMaestra(Narratore* sintetica, Suono* suono, QObject* genitore = nullptr);

    // Whether anything can be heard: the synthetic voice, or a recording of the loaded tale.
    bool Disponibile() const override;
    void Leggi(const QString& testo) override;
    // Any recording, such as a tale's title on the chooser's card before the tale is loaded.
    void LeggiConRegistrazione(const QString& testo, const QString& registrazione) override;
    void Ferma() override;

    // The recording that reads this text of the loaded tale: its path, an empty string where the
    // title's recording already said it (the author), or nothing.
    std::optional<QString> Registrazione(const QString& testo) const;
    // A recording is sounding, or a reading nothing could say is about to end.
    bool InCorso() const { return registrazioneInCorso; }

private:
    struct Trovata
    {
        // Empty where the title's recording already said the text.
        QString percorso;
        qint64 durataMs = 0;
    };
    std::optional<Trovata> Cerca(const QString& testo) const;
    void Suona(const Trovata& trovata);
    void LeggiSintetica(const QString& testo);
    void FinisciRegistrazione();

    Narratore* sintetica;
    Suono* suono;
    QTimer fine;
    bool registrazioneInCorso = false;
    // A recording was handed to the sound and has not ended.
    bool suonando = false;
    // Whether the tale named here has a recording that can be played, looked at once per tale:
    // without a synthetic voice every screen asks whether anything can be heard.
    mutable QString fiabaGuardata;
    mutable bool fiabaRegistrata = false;
};
