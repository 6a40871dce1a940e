// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_change.h"
#include "record/class_child.h"
#include "record/record_row.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class ArchivioRegistro;
class QSqlDatabase;

// Sends the rows of this PC's record to the school's PostgreSQL server, reached through a libpq
// service name alone (host, user and password come from the user's service and password files),
// on a thread of its own, so that nothing waits for the network. A row is marked sent only once
// the server has committed it; the server keeps one row per key, so a row sent again after a
// failure between the two is harmless. While the server cannot be reached the rows wait here.
// The class changes and erases queued on this PC go first, each in one transaction of its own.
class InviatoreServer : public QObject
{
    Q_OBJECT
public:
    InviatoreServer(const QString& percorsoLocale, const QString& servizio, int riprovaMs = 30000);
    ~InviatoreServer() override;

    // A sending round soon; returns at once.
    void Invia();

    // Connects and answers with ServerRaggiunto or ServerNonRaggiunto, as the tool's check.
    void Prova();

    // The server's class list, taken as this PC's copy, or this PC's copy when the server cannot
    // give it; handed to risposta on contesto's thread, never when contesto is gone by then.
    void ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta);

signals:
    void Inviate(int quante);
    // The queued change with this key is on the server.
    void ModificaEseguita(const QString& chiave);
    void ServerRaggiunto();
    // Why, in Italian, for the teacher.
    void ServerNonRaggiunto(const QString& motivo);

private:
    bool Connetti();
    bool ApriLocale();
    // False when the server was not reached or refused a change.
    bool Giro();
    bool EseguiModifica(QSqlDatabase& db, const ModificaClasse& modifica);
    bool InviaRighe(QSqlDatabase& db, const QList<RigaRegistro>& righe);
    // Closes the connection and tells why.
    void Fallito(QSqlDatabase& db, const QString& errore);

    QThread filo;
    std::unique_ptr<QObject> operaio;
    QString percorsoLocale;
    QString servizio;
    QString nomeConnessione;
    int riprovaMs;
    // Made, used and closed on filo.
    std::unique_ptr<ArchivioRegistro> locale;
    QString ultimoMotivo;
};

// Connects to the service once and says what is wrong, in Italian, or nothing when the server
// answers. Blocks for up to the connect timeout: call it off the user-interface thread.
QString ProvaConnessione(const QString& servizio);

// What a libpq error means for the teacher, in Italian.
QString MotivoServer(const QString& servizio, const QString& erroreLibpq);
