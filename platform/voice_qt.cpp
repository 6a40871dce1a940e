// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice_qt.h"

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
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
        return;
    auto candidato = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
    if (candidato->state() == QTextToSpeech::Error)
        return;
    const QList<QLocale> lingue = candidato->availableLocales();
    const auto italiana = std::find_if(lingue.begin(), lingue.end(), Italiana);
    if (italiana == lingue.end())
        return;
    // Italy's Italian first, where the service has it beside Switzerland's.
    const QLocale italia(QLocale::Italian, QLocale::Italy);
    candidato->setLocale(lingue.contains(italia) ? italia : *italiana);
    if (!Italiana(candidato->locale()) || candidato->availableVoices().isEmpty())
        return;
    candidato->setRate(velocita);
    candidato->setVolume(volume);
    connect(candidato.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State nuovo) {
        if (nuovo == QTextToSpeech::Speaking) {
            attesaInizio = false;
            if (stato != Stato::Parla)
                emit StatoCambiato(stato = Stato::Parla);
        } else if (nuovo == QTextToSpeech::Error || (nuovo == QTextToSpeech::Ready && !attesaInizio)) {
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
    motore->say(testo);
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
