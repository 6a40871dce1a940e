// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/school_record.h"

#include <QPointer>
#include <QTimer>

// Writes rows to this PC's record first and, when a service is named, calls the sender's Invia
// each time locale signals RigaScritta. Without a service, server stays null, which the other
// methods test to work on this PC alone.
RegistroScuola::RegistroScuola(const QString& percorsoLocale, const QString& servizio_, int riprovaMs,
                               int attesaClasseMs_)
    : servizio(servizio_), attesaClasseMs(attesaClasseMs_), guardia(std::make_unique<QObject>()), locale(percorsoLocale)
{
    if (servizio.isEmpty())
        return;
    server = std::make_unique<InviatoreServer>(percorsoLocale, servizio, riprovaMs);
    QObject::connect(&locale, &RegistroSqlite::RigaScritta, server.get(), [this] { server->Invia(); });
}

void RegistroScuola::Scrivi(RigaRegistro riga)
{
    locale.Scrivi(std::move(riga));
}

// The empty key given without a server makes ArchivioRegistro queue nothing.
QString RegistroScuola::ChiaveModifica() const
{
    return server ? NuovaChiaveRiga() : QString();
}

void RegistroScuola::ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta)
{
    if (!server) {
        locale.ChiediBambini(contesto, std::move(risposta));
        return;
    }
    // The first answer counts: the server's, or this PC's copy once the wait is over.
    auto risposto = std::make_shared<bool>(false);
    auto unaVolta = [risposto, risposta = std::move(risposta)](const QList<BambinoClasse>& bambini) {
        if (*risposto)
            return;
        *risposto = true;
        risposta(bambini);
    };
    server->ChiediBambini(contesto, unaVolta);
    // With guardia as its context, the timer cannot fire once that object is destroyed.
    QTimer::singleShot(attesaClasseMs, guardia.get(),
                       [this, contesto = QPointer<QObject>(contesto), risposto, unaVolta] {
                           // If the server answers while the local copy is being read, risposto
                           // makes unaVolta drop the later answer.
                           if (!*risposto && contesto)
                               locale.ChiediBambini(contesto, unaVolta);
                       });
}
