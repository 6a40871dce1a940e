// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/message_boxes.h"

#include "platform/dialogs.h"
#include "platform/random_source.h"
#include "platform/reading_text.h"
#include "platform/screen_window.h"
#include "platform/voice.h"
#include "shell/credits.h"
#include "shell/navigation.h"
#include "shell/read_aloud.h"
#include "shell/services.h"

#include <QFileInfo>

#include <array>

namespace {
// One drawn for each completion.
const std::array<QString, 3> ParoleDiLode = {QStringLiteral("Bravo!"), QStringLiteral("Bravissima!"),
                                             QStringLiteral("Ce l'hai fatta!")};

// Every box of the program. Where the voice is on, the box reads its own text as it opens, for
// a child who cannot read it, and its answers carry a tick and a cross; the reading ends with
// the box, so that what follows is heard alone.
RispostaMessaggio Chiedi(QWidget* genitore, const QString& testo, const QString& titolo, IconaMessaggio icona,
                         PulsantiMessaggio pulsanti, const QString& disegno = {})
{
    Narratore* voce = VoceAttiva();
    if (!voce)
        return Piattaforma().dialoghi->MostraMessaggio(genitore, testo, titolo, icona, pulsanti);
    voce->Leggi(testo);
    const FiguraMessaggio figura{.segniSiNo = pulsanti != PulsantiMessaggio::Ok, .disegno = disegno};
    const RispostaMessaggio risposta =
        Piattaforma().dialoghi->MostraMessaggioFigurato(genitore, testo, titolo, icona, pulsanti, figura);
    voce->Ferma();
    return risposta;
}

// A question the child answers, in capitals where the run writes them.
QString Domanda(const QString& testo)
{
    return ScritturaLettura(Piattaforma().impostazioni).Maiuscolo(testo);
}
} // namespace

QString TestoInformazioni()
{
    return QStringLiteral(VALDORSA_RIGA_CREDITI) + QStringLiteral(" \r\n")
           + QStringLiteral(" ----------------------- \r\n") + QStringLiteral("mail: ")
           + QStringLiteral(VALDORSA_INDIRIZZO_CONTATTO);
}

void MostraInformazioni(QWidget* genitore)
{
    Chiedi(genitore, TestoInformazioni(), TitoloComune, IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
}

void ChiediUscita(QWidget* genitore)
{
    const RispostaMessaggio risposta = Chiedi(genitore, Domanda(QStringLiteral("Vuoi uscire dal programma?")),
                                              TitoloComune, IconaMessaggio::Domanda, PulsantiMessaggio::SiNo);
    if (risposta == RispostaMessaggio::Si)
        Piattaforma().termina();
}

void ChiediRitornoMenu(FinestraSchermo* chiamante)
{
    const RispostaMessaggio risposta = Chiedi(chiamante, Domanda(QStringLiteral("Vuoi tornare al menù?")), TitoloComune,
                                              IconaMessaggio::Domanda, PulsantiMessaggio::SiNo);
    if (risposta == RispostaMessaggio::Si)
        ApriSchermo(Schermo::Menu, chiamante);
}

void MostraErrore(QWidget* genitore, const QString& testo)
{
    Chiedi(genitore, testo, TitoloComune, IconaMessaggio::Errore, PulsantiMessaggio::Ok);
}

void MostraCompletamento(QWidget* genitore)
{
    const QString completato = QStringLiteral("Hai riordinato esattamente i disegni");
    // No title of its own, no icon: the application's title shows.
    if (!VoceAttiva()) {
        Chiedi(genitore, completato, QString(), IconaMessaggio::Nessuna, PulsantiMessaggio::Ok);
        return;
    }
    const QString& lode =
        ParoleDiLode.at(IndiceCasuale(Piattaforma().casuale->Estrai(), static_cast<int>(ParoleDiLode.size())));
    Chiedi(genitore, lode + QLatin1Char('\n') + completato, QString(), IconaMessaggio::Nessuna, PulsantiMessaggio::Ok,
           QStringLiteral(":/assets/face_happy_512.png"));
}

void MostraDisegnoIllegibile(QWidget* genitore, const QString& percorso, const QString& motivo)
{
    MostraErrore(
        genitore,
        QStringLiteral("Non riesco ad aprire il disegno \"%1\": %2.").arg(QFileInfo(percorso).fileName(), motivo));
}
