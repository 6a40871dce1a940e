// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/school_record.h"

RegistroScuola::RegistroScuola(const QString& percorsoLocale, const QString& servizio, int riprovaMs)
    : locale(percorsoLocale), server(percorsoLocale, servizio, riprovaMs)
{
    QObject::connect(&locale, &RegistroSqlite::RigaScritta, &server, [this] { server.Invia(); });
}

void RegistroScuola::Scrivi(RigaRegistro riga)
{
    locale.Scrivi(std::move(riga));
}

void RegistroScuola::ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta)
{
    locale.ChiediBambini(contesto, std::move(risposta));
}
