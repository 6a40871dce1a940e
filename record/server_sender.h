// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class ArchivioRegistro;

// Sends the rows of this PC's record to the school's PostgreSQL server, reached through a libpq
// service name alone (host, user and password come from the user's service and password files),
// on a thread of its own, so that nothing waits for the network. A row is marked sent only once
// the server has committed it; the server keeps one row per key, so a row sent again after a
// failure between the two is harmless. While the server cannot be reached the rows wait here.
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

signals:
    void Inviate(int quante);
    void ServerRaggiunto();
    // Why, in Italian, for the teacher.
    void ServerNonRaggiunto(const QString& motivo);

private:
    bool Connetti();
    void Giro();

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
