// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice_qt.h"

#include "platform/log_categories.h"
#include "platform/speech_service.h"
#include "platform/spoken_text.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>

namespace {
bool Italiana(const QLocale& locale)
{
    return locale.language() == QLocale::Italian;
}
} // namespace

NarratoreQt::NarratoreQt(double velocita, double volume, QObject* genitore) : Narratore(genitore)
{
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
        qCWarning(RegistroVoce) << "no voice: Qt has no speech-dispatcher engine";
        return;
    }
    // Before the engine connects, so that it finds the service running and started quiet.
    AvviaServizioVoce();
    auto candidato = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
    if (candidato->state() == QTextToSpeech::Error) {
        qCWarning(RegistroVoce).noquote()
            << "no voice: the speech service does not answer:" << candidato->errorString();
        return;
    }
    const QList<QLocale> lingue = candidato->availableLocales();
    const auto italiana = std::find_if(lingue.begin(), lingue.end(), Italiana);
    if (italiana == lingue.end()) {
        qCWarning(RegistroVoce) << "no voice: the speech service has no Italian";
        return;
    }
    // Italy's Italian first, where the service has it beside Switzerland's.
    const QLocale italia(QLocale::Italian, QLocale::Italy);
    candidato->setLocale(lingue.contains(italia) ? italia : *italiana);
    if (!Italiana(candidato->locale()) || candidato->availableVoices().isEmpty()) {
        qCWarning(RegistroVoce) << "no voice: the speech service has no Italian voice";
        return;
    }
    candidato->setRate(velocita);
    candidato->setVolume(volume);
    connect(candidato.get(), &QTextToSpeech::stateChanged, this,
            [this, servizio = candidato.get()](QTextToSpeech::State nuovo) {
                if (nuovo == QTextToSpeech::Speaking) {
                    attesaInizio = false;
                    if (stato != Stato::Parla)
                        emit StatoCambiato(stato = Stato::Parla);
                } else if (nuovo == QTextToSpeech::Error || (nuovo == QTextToSpeech::Ready && !attesaInizio)) {
                    if (nuovo == QTextToSpeech::Error)
                        qCWarning(RegistroVoce).noquote() << "a reading failed:" << servizio->errorString();
                    // A reading that failed to start has ended as well, so that nobody waits for it.
                    attesaInizio = false;
                    if (stato != Stato::Pronta) {
                        emit StatoCambiato(stato = Stato::Pronta);
                        emit Finita();
                    }
                }
            });
    motore = std::move(candidato);
}

NarratoreQt::~NarratoreQt() = default;

void NarratoreQt::Leggi(const QString& testo)
{
    if (!motore)
        return;
    attesaInizio = true;
    // Every reading of every screen comes this way, so that none hears a mark read out as a word.
    motore->say(TestoDaLeggere(testo));
}

void NarratoreQt::Ferma()
{
    if (!motore)
        return;
    attesaInizio = false;
    motore->stop();
    if (stato != Stato::Pronta)
        emit StatoCambiato(stato = Stato::Pronta);
}
