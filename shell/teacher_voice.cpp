// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/teacher_voice.h"

#include "platform/data_file.h"
#include "platform/log_categories.h"
#include "platform/sound.h"
#include "platform/wav_check.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QFileInfo>

namespace {
// The end of a recording is known from its length; the sound service starts it a little late.
constexpr int MarginePartenzaMs = 150;
} // namespace

NarratoreMaestra::NarratoreMaestra(Narratore* sintetica_, Suono* suono_, QObject* genitore)
    : Narratore(genitore), sintetica(sintetica_), suono(suono_)
{
    fine.setSingleShot(true);
    connect(&fine, &QTimer::timeout, this, &NarratoreMaestra::FinisciRegistrazione);
    if (sintetica) {
        connect(sintetica, &Narratore::StatoCambiato, this, [this](Narratore::Stato stato) {
            if (!registrazioneInCorso)
                emit StatoCambiato(stato);
        });
        connect(sintetica, &Narratore::Finita, this, [this] {
            if (!registrazioneInCorso)
                emit Finita();
        });
    }
}

std::optional<QString> NarratoreMaestra::Registrazione(const QString& testo) const
{
    // The shared state; Stato alone is the voice's own enum here.
    const StatoCondiviso& stato = ::Stato();
    if (!stato.FiabaCaricata || stato.NomeFoto().isEmpty() || testo.isEmpty())
        return std::nullopt;
    const auto registrata = [&](int k) -> std::optional<QString> {
        const QString percorso = PercorsoDati(FileDati::Voce(stato.NomeFoto(), k));
        if (!QFileInfo::exists(percorso))
            return std::nullopt;
        if (!WavRiproducibile(percorso)) {
            qCWarning(RegistroVoce).noquote()
                << "recording" << percorso << "is read by the synthetic voice: not a PCM WAV file it can play";
            return std::nullopt;
        }
        return percorso;
    };
    if (testo == stato.DatiFiaba(1))
        return registrata(0);
    if (testo == stato.DatiFiaba(2)) {
        if (registrata(0))
            return QString();
        return std::nullopt;
    }
    for (int k = 0; k < 6; ++k)
        if (testo == stato.Brani()[size_t(k)])
            return registrata(k + 1);
    return std::nullopt;
}

bool NarratoreMaestra::Disponibile() const
{
    if (sintetica && sintetica->Disponibile())
        return true;
    // The shared state; Stato alone is the voice's own enum here.
    const StatoCondiviso& stato = ::Stato();
    if (!stato.FiabaCaricata)
        return false;
    for (int k = 0; k <= 6; ++k)
        if (WavRiproducibile(PercorsoDati(FileDati::Voce(stato.NomeFoto(), k))))
            return true;
    return false;
}

void NarratoreMaestra::Leggi(const QString& testo)
{
    Ferma();
    const std::optional<QString> registrazione = Registrazione(testo);
    const std::optional<qint64> durata =
        registrazione && !registrazione->isEmpty() ? DurataWavMs(*registrazione) : std::nullopt;
    if (registrazione && (registrazione->isEmpty() || durata)) {
        registrazioneInCorso = true;
        emit StatoCambiato(Stato::Parla);
        if (durata) {
            suono->SuonaWav(*registrazione);
            suonando = true;
        }
        // Said already by the title's recording: ends at once, after the caller has returned.
        fine.start(durata ? int(*durata) + MarginePartenzaMs : 0);
        return;
    }
    if (sintetica && sintetica->Disponibile()) {
        sintetica->Leggi(testo);
        return;
    }
    // Nothing can say it: the reading ends at once, so that a tale read aloud goes on to the next part.
    registrazioneInCorso = true;
    emit StatoCambiato(Stato::Parla);
    fine.start(0);
}

void NarratoreMaestra::FinisciRegistrazione()
{
    registrazioneInCorso = false;
    suonando = false;
    emit StatoCambiato(Stato::Pronta);
    emit Finita();
}

void NarratoreMaestra::Ferma()
{
    if (registrazioneInCorso) {
        fine.stop();
        registrazioneInCorso = false;
        // Only a recording of ours is silenced, never a cue that followed it.
        if (suonando)
            suono->Ferma();
        suonando = false;
        emit StatoCambiato(Stato::Pronta);
    }
    if (sintetica)
        sintetica->Ferma();
}
