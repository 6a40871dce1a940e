// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/server_sender.h"

#include "platform/log_categories.h"
#include "record/record_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QVariant>

namespace {
constexpr int RighePerGiro = 200;
// libpq gives up on a server that does not answer after this many seconds; a query after ten.
constexpr int AttesaConnessioneS = 5;
constexpr int AttesaDomandaMs = 10000;
} // namespace

QString MotivoServer(const QString& servizio, const QString& erroreLibpq)
{
    if (erroreLibpq.contains(QLatin1String("definition of service")))
        return QStringLiteral("Il servizio \"%1\" non è descritto nel file dei servizi di PostgreSQL "
                              "(~/.pg_service.conf o PGSERVICEFILE).")
            .arg(servizio);
    if (erroreLibpq.contains(QLatin1String("password authentication failed"))
        || erroreLibpq.contains(QLatin1String("no password supplied")))
        return QStringLiteral("Il server del registro non accetta la password: controlla il file ~/.pgpass "
                              "(che deve essere leggibile solo da te, permessi 0600).");
    if (erroreLibpq.contains(QLatin1String("does not exist")))
        return QStringLiteral("Il server del registro non conosce l'utente o la base di dati del servizio \"%1\".")
            .arg(servizio);
    return QStringLiteral("Il server del registro non risponde: le partite restano su questo computer e partono "
                          "quando torna.");
}

QString ProvaConnessione(const QString& servizio)
{
    const QString nome = QStringLiteral("prova-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString motivo;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setConnectOptions(QStringLiteral("service=%1;connect_timeout=%2").arg(servizio).arg(AttesaConnessioneS));
        if (!db.open())
            motivo = MotivoServer(servizio, db.lastError().text());
    }
    QSqlDatabase::removeDatabase(nome);
    return motivo;
}

InviatoreServer::InviatoreServer(const QString& percorsoLocale_, const QString& servizio_, int riprovaMs_)
    : operaio(std::make_unique<QObject>()),
      percorsoLocale(percorsoLocale_),
      servizio(servizio_),
      nomeConnessione(QStringLiteral("server-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      riprovaMs(riprovaMs_)
{
    filo.setObjectName(QStringLiteral("registro-server"));
    operaio->moveToThread(&filo);
    filo.start();
    QMetaObject::invokeMethod(
        operaio.get(),
        [this] {
            locale = std::make_unique<ArchivioRegistro>(percorsoLocale);
            // Rows left from an earlier run, and those whose server went away, go on their own.
            auto* orologio = new QTimer(operaio.get());
            connect(orologio, &QTimer::timeout, operaio.get(), [this] { Giro(); });
            orologio->start(riprovaMs);
            Giro();
        },
        Qt::QueuedConnection);
}

InviatoreServer::~InviatoreServer()
{
    QMetaObject::invokeMethod(
        operaio.get(),
        [this] {
            locale.reset();
            QSqlDatabase::database(nomeConnessione, false).close();
            QSqlDatabase::removeDatabase(nomeConnessione);
            // The timer goes with its thread's object, on that thread.
            qDeleteAll(operaio->children());
            filo.quit();
        },
        Qt::QueuedConnection);
    filo.wait();
}

void InviatoreServer::Invia()
{
    QMetaObject::invokeMethod(
        operaio.get(), [this] { Giro(); }, Qt::QueuedConnection);
}

void InviatoreServer::Prova()
{
    QMetaObject::invokeMethod(
        operaio.get(),
        [this] {
            if (Connetti())
                emit ServerRaggiunto();
        },
        Qt::QueuedConnection);
}

bool InviatoreServer::Connetti()
{
    if (!QSqlDatabase::contains(nomeConnessione)) {
        QSqlDatabase nuovo = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConnessione);
        // The service alone: no host, user or password is ever taken from the program's settings.
        nuovo.setConnectOptions(QStringLiteral("service=%1;connect_timeout=%2").arg(servizio).arg(AttesaConnessioneS));
    }
    QSqlDatabase db = QSqlDatabase::database(nomeConnessione, false);
    if (db.isOpen())
        return true;
    bool aperto = db.open();
    QString errore = db.lastError().text();
    if (aperto) {
        QSqlQuery domanda(db);
        // The server's notice that the table is there already would reach the program's log.
        aperto = domanda.exec(QStringLiteral("SET statement_timeout = %1").arg(AttesaDomandaMs))
                 && domanda.exec(QStringLiteral("SET client_min_messages = warning"))
                 && domanda.exec(QStringLiteral(
                     "CREATE TABLE IF NOT EXISTS partite (chiave TEXT PRIMARY KEY, bambino TEXT NOT NULL, "
                     "titolo_fiaba TEXT NOT NULL, file_fiaba TEXT NOT NULL, gioco TEXT NOT NULL, "
                     "livello INTEGER NOT NULL, esatti INTEGER NOT NULL, errati INTEGER NOT NULL, "
                     "secondi DOUBLE PRECISION NOT NULL, finita INTEGER NOT NULL, inizio TEXT NOT NULL, "
                     "ricevuta TIMESTAMPTZ NOT NULL DEFAULT now())"));
        if (!aperto) {
            errore = domanda.lastError().text();
            db.close();
        }
    }
    if (aperto) {
        ultimoMotivo.clear();
        return true;
    }
    const QString motivo = MotivoServer(servizio, errore);
    // One line for each new reason, not one for every retry of the day.
    if (motivo != ultimoMotivo)
        qCWarning(RegistroDati).noquote() << motivo << "(" << errore.trimmed() << ")";
    ultimoMotivo = motivo;
    emit ServerNonRaggiunto(motivo);
    return false;
}

void InviatoreServer::Giro()
{
    // A file that could not be opened (another program holding it at that moment) is tried again
    // on every round.
    if (!locale || !locale->Errore().isEmpty()) {
        locale = std::make_unique<ArchivioRegistro>(percorsoLocale);
        if (!locale->Errore().isEmpty())
            return;
    }
    int inviate = 0;
    for (;;) {
        const QList<RigaRegistro> righe = locale->DaInviare(RighePerGiro);
        if (righe.isEmpty())
            break;
        if (!Connetti())
            return;
        QSqlDatabase db = QSqlDatabase::database(nomeConnessione, false);
        bool riuscito = db.transaction();
        QSqlQuery domanda(db);
        riuscito = riuscito
                   && domanda.prepare(QStringLiteral(
                       "INSERT INTO partite (chiave, bambino, titolo_fiaba, file_fiaba, gioco, livello, "
                       "esatti, errati, secondi, finita, inizio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (chiave) DO NOTHING"));
        QStringList chiavi;
        for (const RigaRegistro& riga : righe) {
            if (!riuscito)
                break;
            const QVariantList valori = {riga.chiave,
                                         riga.bambino,
                                         riga.titoloFiaba,
                                         riga.fileFiaba,
                                         riga.gioco,
                                         riga.livello,
                                         riga.esatti,
                                         riga.errati,
                                         riga.secondi,
                                         riga.finita ? 1 : 0,
                                         riga.inizio.toUTC().toString(Qt::ISODateWithMs)};
            for (const QVariant& valore : valori)
                domanda.addBindValue(valore.typeId() == QMetaType::QString && valore.toString().isNull()
                                         ? QVariant(QStringLiteral(""))
                                         : valore);
            riuscito = domanda.exec();
            chiavi << riga.chiave;
        }
        riuscito = riuscito && db.commit();
        if (!riuscito) {
            const QString errore = domanda.lastError().isValid() ? domanda.lastError().text() : db.lastError().text();
            db.rollback();
            db.close();
            const QString motivo = MotivoServer(servizio, errore);
            if (motivo != ultimoMotivo)
                qCWarning(RegistroDati).noquote() << motivo << "(" << errore.trimmed() << ")";
            ultimoMotivo = motivo;
            emit ServerNonRaggiunto(motivo);
            return;
        }
        // Marked only once the server holds them; a crash between the two sends them again, harmlessly.
        locale->SegnaInviate(chiavi);
        inviate += int(chiavi.size());
    }
    emit Inviate(inviate);
}
