// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/voice.h"

#include <memory>

class QTextToSpeech;

// The voice of the machine's speech service, in Italian, at the rate and volume given.
class NarratoreQt : public Narratore
{
    Q_OBJECT
public:
    NarratoreQt(double velocita, double volume, QObject* genitore = nullptr);
    ~NarratoreQt() override;

    bool Disponibile() const override { return motore != nullptr; }
    void Leggi(const QString& testo) override;
    void Ferma() override;

private:
    std::unique_ptr<QTextToSpeech> motore;
    // The end of a reading that was cut off can be reported after the next one was asked for:
    // an end counts only once the last asked reading has begun.
    bool attesaInizio = false;
    Stato stato = Stato::Pronta;
};
