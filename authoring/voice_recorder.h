// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/voice_processing.h"

#include <QAudioFormat>
#include <QObject>

#include <memory>

class QAudioSource;
class QIODevice;

// The microphone while the teacher reads a part: what it hears, its level as it comes for a meter,
// and the seconds so far. Recording never holds up the window: the sound arrives in small pieces
// as the system delivers them.
class RegistratoreVoce : public QObject
{
    Q_OBJECT
public:
    explicit RegistratoreVoce(QObject* genitore = nullptr);
    ~RegistratoreVoce() override;

    // Starts listening on the system's microphone; why it can't, in Italian, or nothing.
    QString Avvia();
    // Stops and gives what was heard.
    CampioniVoce Ferma();
    bool Registra() const { return sorgente != nullptr; }

signals:
    // The loudest sample of the last piece, from 0 to 1, and the seconds recorded so far.
    void Livello(double livello, double secondi);
    // The microphone stopped by itself (taken away, or the longest recording reached); the
    // reason in Italian, empty at the longest recording.
    void Interrotta(const QString& motivo);

private:
    void Leggi();

    std::unique_ptr<QAudioSource> sorgente;
    QIODevice* flusso = nullptr;
    QAudioFormat formato;
    CampioniVoce voce;
};
