// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/message_boxes.h"

#include "platform/dialogs.h"
#include "platform/reading_text.h"
#include "platform/screen_window.h"
#include "shell/credits.h"
#include "shell/navigation.h"
#include "shell/services.h"

#include <QFileInfo>

namespace {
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
    Piattaforma().dialoghi->MostraMessaggio(genitore, TestoInformazioni(), TitoloComune, IconaMessaggio::Informazione,
                                            PulsantiMessaggio::Ok);
}

void ChiediUscita(QWidget* genitore)
{
    const RispostaMessaggio risposta =
        Piattaforma().dialoghi->MostraMessaggio(genitore, Domanda(QStringLiteral("Vuoi uscire dal programma?")),
                                                TitoloComune, IconaMessaggio::Domanda, PulsantiMessaggio::SiNo);
    if (risposta == RispostaMessaggio::Si)
        Piattaforma().termina();
}

void ChiediRitornoMenu(FinestraSchermo* chiamante)
{
    const RispostaMessaggio risposta =
        Piattaforma().dialoghi->MostraMessaggio(chiamante, Domanda(QStringLiteral("Vuoi tornare al menù?")),
                                                TitoloComune, IconaMessaggio::Domanda, PulsantiMessaggio::SiNo);
    if (risposta == RispostaMessaggio::Si)
        ApriSchermo(Schermo::Menu, chiamante);
}

void MostraErrore(QWidget* genitore, const QString& testo)
{
    Piattaforma().dialoghi->MostraMessaggio(genitore, testo, TitoloComune, IconaMessaggio::Errore,
                                            PulsantiMessaggio::Ok);
}

void MostraDisegnoIllegibile(QWidget* genitore, const QString& percorso, const QString& motivo)
{
    MostraErrore(
        genitore,
        QStringLiteral("Non riesco ad aprire il disegno \"%1\": %2.").arg(QFileInfo(percorso).fileName(), motivo));
}
