// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"
#include "record/server_sender.h"
#include "record/sqlite_record.h"

// The class record of a school's lab: every row goes to this PC's file first, and from there to
// the school's server whenever it answers, so that none is lost while the network is down.
class RegistroScuola : public RegistroClasse
{
public:
    RegistroScuola(const QString& percorsoLocale, const QString& servizio, int riprovaMs = 30000);

    void Scrivi(RigaRegistro riga) override;
    void ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta) override;

    RegistroSqlite& Locale() { return locale; }
    InviatoreServer& Server() { return server; }

private:
    // Destroyed in the reverse order: the sender, which reads the file, stops before the writer.
    RegistroSqlite locale;
    InviatoreServer server;
};
