// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/teacher_voice.h"

#include "platform/data_file.h"
#include "platform/disk_wait.h"
#include "platform/log_categories.h"
#include "platform/sound.h"
#include "platform/wav_check.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {
// The end of a recording is known from its length; the sound service starts it a little late.
constexpr int MarginePartenzaMs = 150;

// Runs leggi off this thread for as long as the data folder answers in time: on a stalled share the
// voice reads at once instead of holding up the screen. Whether it ended in time.
bool LeggiInTempo(std::function<void()> leggi)
{
    std::vector<LetturaDisco> letture;
    letture.push_back({.leggi =
                           [leggi = std::move(leggi)](AttesaDisco& attesa) {
                               const AttesaDisco::Misura misura(&attesa);
                               leggi();
                           },
                       .arrivataTardi = {}});
    return LeggiSenzaBloccare(std::move(letture)).front();
}

// The recording's length where it exists and can be played; a warning where it exists and cannot.
std::optional<qint64> DurataRiproducibile(const QString& percorso)
{
    // Shared with a read that may outlive this call.
    auto esiste = std::make_shared<bool>(false);
    auto durata = std::make_shared<std::optional<qint64>>();
    if (!LeggiInTempo([percorso, esiste, durata] {
            *esiste = QFileInfo::exists(percorso);
            if (*esiste)
                *durata = DurataWavMs(percorso);
        })) {
        qCWarning(RegistroVoce).noquote()
            << "recording" << percorso << "is read by the synthetic voice: the data folder did not answer in time";
        return std::nullopt;
    }
    if (*esiste && !*durata)
        qCWarning(RegistroVoce).noquote()
            << "recording" << percorso << "is read by the synthetic voice: not a PCM WAV file it can play";
    return *durata;
}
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

std::optional<NarratoreMaestra::Trovata> NarratoreMaestra::Cerca(const QString& testo) const
{
    // The shared state; Stato alone is the voice's own enum here.
    const StatoCondiviso& stato = ::Stato();
    if (!stato.FiabaCaricata || stato.NomeFoto().isEmpty() || testo.isEmpty())
        return std::nullopt;
    const auto registrata = [&](int k) -> std::optional<Trovata> {
        const QString percorso = PercorsoDati(FileDati::Voce(stato.NomeFoto(), k));
        if (const std::optional<qint64> durata = DurataRiproducibile(percorso))
            return Trovata{percorso, *durata};
        return std::nullopt;
    };
    if (testo == stato.DatiFiaba(1))
        return registrata(0);
    if (testo == stato.DatiFiaba(2)) {
        if (registrata(0))
            return Trovata{};
        return std::nullopt;
    }
    for (int k = 0; k < 6; ++k)
        if (testo == stato.Brani()[size_t(k)])
            return registrata(k + 1);
    return std::nullopt;
}

std::optional<QString> NarratoreMaestra::Registrazione(const QString& testo) const
{
    if (const std::optional<Trovata> trovata = Cerca(testo))
        return trovata->percorso;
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
    const QString fiaba = PercorsoDati(FileDati::Voce(stato.NomeFoto(), 0));
    if (fiaba != fiabaGuardata) {
        QStringList percorsi;
        for (int k = 0; k <= 6; ++k)
            percorsi << PercorsoDati(FileDati::Voce(stato.NomeFoto(), k));
        auto trovata = std::make_shared<bool>(false);
        // A folder that does not answer in time has nothing to be heard from this tale yet; it is
        // asked again the next time.
        const bool risposta = LeggiInTempo([percorsi, trovata] {
            *trovata =
                std::any_of(percorsi.cbegin(), percorsi.cend(), [](const QString& p) { return WavRiproducibile(p); });
        });
        fiabaRegistrata = risposta && *trovata;
        if (risposta)
            fiabaGuardata = fiaba;
    }
    return fiabaRegistrata;
}

void NarratoreMaestra::Leggi(const QString& testo)
{
    Ferma();
    if (const std::optional<Trovata> trovata = Cerca(testo)) {
        Suona(*trovata);
        return;
    }
    LeggiSintetica(testo);
}

void NarratoreMaestra::LeggiConRegistrazione(const QString& testo, const QString& registrazione)
{
    Ferma();
    if (const std::optional<qint64> durata =
            registrazione.isEmpty() ? std::nullopt : DurataRiproducibile(registrazione))
        Suona({registrazione, *durata});
    else
        LeggiSintetica(testo);
}

void NarratoreMaestra::Suona(const Trovata& trovata)
{
    registrazioneInCorso = true;
    emit StatoCambiato(Stato::Parla);
    if (!trovata.percorso.isEmpty()) {
        suono->SuonaWav(trovata.percorso);
        suonando = true;
    }
    // Said already by the title's recording: ends at once, after the caller has returned.
    fine.start(trovata.percorso.isEmpty() ? 0 : int(trovata.durataMs) + MarginePartenzaMs);
}

void NarratoreMaestra::LeggiSintetica(const QString& testo)
{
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
