// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"
#include "record/server_sender.h"
#include "record/sqlite_record.h"

#include <memory>

// The class record of a school's lab: every row and every change of the class goes to this PC's
// file first, and from there to the school's server whenever it answers, so that none is lost
// while the network is down. With no service named it is this PC's file alone.
class RegistroScuola : public RegistroClasse
{
public:
    RegistroScuola(const QString& percorsoLocale, const QString& servizio, int riprovaMs = 30000,
                   int attesaClasseMs = 3000);

    void Scrivi(RigaRegistro riga) override;
    // The server's list when it gives it within attesaClasseMs, else the copy this PC kept.
    void ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta) override;

    const QString& Servizio() const { return servizio; }
    // The key to queue a change of the class under, when there is a server to carry it to; else none.
    QString ChiaveModifica() const;

    RegistroSqlite& Locale() { return locale; }
    // None without a service.
    InviatoreServer* Server() { return server.get(); }

private:
    QString servizio;
    int attesaClasseMs;
    // The waits for the server's class end with the record.
    std::unique_ptr<QObject> guardia;
    // Destroyed in the reverse order: the sender, which reads the file, stops before the writer.
    RegistroSqlite locale;
    std::unique_ptr<InviatoreServer> server;
};
