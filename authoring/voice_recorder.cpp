// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/voice_recorder.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>

RegistratoreVoce::RegistratoreVoce(QObject* genitore) : QObject(genitore) {}

RegistratoreVoce::~RegistratoreVoce()
{
    if (sorgente)
        sorgente->stop();
}

QString RegistratoreVoce::Avvia()
{
    if (sorgente)
        return {};
    QAudioDevice microfono = QMediaDevices::defaultAudioInput();
    // What the loudspeakers play is an input too; where it stands as the default (the system not
    // having said which input is), a real microphone is taken if there is one.
    if (microfono.id().endsWith(".monitor"))
        for (const QAudioDevice& ingresso : QMediaDevices::audioInputs())
            if (!ingresso.id().endsWith(".monitor")) {
                microfono = ingresso;
                break;
            }
    if (microfono.isNull())
        return QStringLiteral("Non trovo un microfono: collegane uno e riprova.");
    formato = microfono.preferredFormat();
    // Voices need no more than this; the teacher's device may offer more.
    QAudioFormat voluto = formato;
    voluto.setChannelCount(1);
    voluto.setSampleFormat(QAudioFormat::Int16);
    voluto.setSampleRate(std::clamp(formato.sampleRate(), 16000, 48000));
    if (microfono.isFormatSupported(voluto))
        formato = voluto;
    voce = CampioniVoce{formato.sampleRate(), {}};
    sorgente = std::make_unique<QAudioSource>(microfono, formato);
    flusso = sorgente->start();
    if (!flusso || sorgente->error() != QAudio::NoError) {
        sorgente.reset();
        flusso = nullptr;
        return QStringLiteral("Il microfono non risponde: forse lo sta usando un altro programma. Chiudilo e riprova.");
    }
    connect(flusso, &QIODevice::readyRead, this, &RegistratoreVoce::Leggi);
    connect(sorgente.get(), &QAudioSource::stateChanged, this, [this](QAudio::State stato) {
        if (stato == QAudio::StoppedState && sorgente && sorgente->error() != QAudio::NoError)
            emit Interrotta(QStringLiteral("Il microfono si è fermato: forse è stato scollegato."));
    });
    return {};
}

void RegistratoreVoce::Leggi()
{
    if (!flusso)
        return;
    const QByteArray dati = flusso->readAll();
    const int byteCampione = formato.bytesPerSample();
    const int canali = std::max(1, formato.channelCount());
    const qsizetype fotogrammi = byteCampione > 0 ? dati.size() / (byteCampione * canali) : 0;
    float picco = 0;
    for (qsizetype i = 0; i < fotogrammi; ++i) {
        float somma = 0;
        for (int c = 0; c < canali; ++c)
            somma += formato.normalizedSampleValue(dati.constData() + (i * canali + c) * byteCampione);
        const float campione = somma / float(canali);
        picco = std::max(picco, std::abs(campione));
        voce.campioni.append(campione);
    }
    emit Livello(picco, voce.Secondi());
    // A part read slowly still ends well before this; a recording left running stops by itself.
    if (voce.Secondi() >= SecondiMassimiRegistrazione) {
        sorgente->stop();
        emit Interrotta(QString());
    }
}

CampioniVoce RegistratoreVoce::Ferma()
{
    if (sorgente) {
        Leggi();
        sorgente->stop();
        sorgente.reset();
        flusso = nullptr;
    }
    return std::exchange(voce, CampioniVoce{});
}
