// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/server_sender.h"

#include "platform/log_categories.h"
#include "record/record_store.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QVariant>

namespace {
// The count Giro asks ProssimoInvio for on each pass. A batch of rows is one transaction, so a
// failure undoes that batch alone and the ones before it stay marked as sent.
constexpr int RighePerGiro = 200;
// libpq gives up on a server that does not answer after this many seconds; a query after ten.
constexpr int AttesaConnessioneS = 5;
// In milliseconds, and kept by the server through statement_timeout, while the connect wait above
// is in seconds and kept by libpq on this side.
constexpr int AttesaDomandaMs = 10000;
} // namespace

// Looks for English fragments in the error text; the first that fits decides, and a text that fits
// none, a failed query's included, gets the last sentence. The result is for the teacher: the raw
// text goes to the log beside it.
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
    // Covers two PostgreSQL messages at once, role "x" does not exist and database "x" does not
    // exist, hence the wording that names both.
    if (erroreLibpq.contains(QLatin1String("does not exist")))
        return QStringLiteral("Il server del registro non conosce l'utente o la base di dati del servizio \"%1\".")
            .arg(servizio);
    return QStringLiteral("Il server del registro non risponde: le partite restano su questo computer e partono "
                          "quando torna.");
}

// Only opens a connection: no table is made and no sender is needed. An empty answer means that
// the server let us in.
QString ProvaConnessione(const QString& servizio)
{
    // Qt's connection names are shared by the whole process, and adding a name twice replaces the
    // first connection; a fresh one keeps two checks, or a check and a sender, apart.
    const QString nome = QStringLiteral("prova-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Declared outside the block below, which ends the life of db before the connection's name is
    // removed: Qt wants no QSqlDatabase copy left at that moment.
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

// The sender stays on its maker's thread, and everything that blocks is queued to operaio, which
// lives on filo. The queue runs one call at a time, so locale, ultimoMotivo and the server
// connection need no lock as long as they are touched from there alone. Signals are emitted from
// filo too, so a receiver on another thread gets them queued under the default connection type.
InviatoreServer::InviatoreServer(const QString& percorsoLocale_, const QString& servizio_, int riprovaMs_)
    : operaio(std::make_unique<QObject>()),
      percorsoLocale(percorsoLocale_),
      servizio(servizio_),
      nomeConnessione(QStringLiteral("server-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      riprovaMs(riprovaMs_)
{
    filo.setObjectName(QStringLiteral("registro-server"));
    // Has to come before the calls queued below: they run on whichever thread operaio belongs to.
    // Only an object without a parent can be moved.
    operaio->moveToThread(&filo);
    filo.start();
    QMetaObject::invokeMethod(
        operaio.get(),
        [this] {
            locale = std::make_unique<ArchivioRegistro>(percorsoLocale);
            // Rows left from an earlier run, and those whose server went away, go on their own.
            auto* orologio = new QTimer(operaio.get());
            // With operaio as context the round runs on filo; with this as context it would run on
            // the maker's thread and block it on the network.
            connect(orologio, &QTimer::timeout, operaio.get(), [this] { Giro(); });
            // Repeats by itself, so a failed round needs no rescheduling: with the default 30000
            // the next try comes about half a minute later. The first round does not wait for it.
            orologio->start(riprovaMs);
            Giro();
        },
        Qt::QueuedConnection);
}

// The closing work is queued like any other, so a round under way and those queued before it
// finish first, and the destructor blocks until then.
InviatoreServer::~InviatoreServer()
{
    QMetaObject::invokeMethod(
        operaio.get(),
        [this] {
            locale.reset();
            // The false asks for the connection without opening it. The temporary is gone at the
            // end of this statement, so the next one removes a name nobody holds; if Connetti
            // never ran, both do nothing.
            QSqlDatabase::database(nomeConnessione, false).close();
            QSqlDatabase::removeDatabase(nomeConnessione);
            // The timer goes with its thread's object, on that thread.
            qDeleteAll(operaio->children());
            // Ends the thread's event loop once this call returns; without it the wait below would
            // not end.
            filo.quit();
        },
        Qt::QueuedConnection);
    // The queued calls use the members through this, so no member may be destroyed before the
    // thread has stopped.
    filo.wait();
}

// Several calls in a row queue several rounds; those that find nothing waiting only emit
// Inviate(0).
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
            // Only success is told here: on failure Connetti has already emitted
            // ServerNonRaggiunto.
            if (Connetti())
                emit ServerRaggiunto();
        },
        Qt::QueuedConnection);
}

// Runs on filo alone. A connection still open is taken as it is; a server lost since then shows at
// the next query, where Fallito closes the connection so that the following call opens it afresh.
bool InviatoreServer::Connetti()
{
    // Registered once for each sender; after a close the same definition is opened again.
    if (!QSqlDatabase::contains(nomeConnessione)) {
        QSqlDatabase nuovo = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConnessione);
        // The service alone: no host, user or password is ever taken from the program's settings.
        nuovo.setConnectOptions(QStringLiteral("service=%1;connect_timeout=%2").arg(servizio).arg(AttesaConnessioneS));
    }
    QSqlDatabase db = QSqlDatabase::database(nomeConnessione, false);
    if (db.isOpen())
        return true;
    bool aperto = db.open();
    // Taken now, while it holds the reason of a failed open; a failure in the setup below replaces
    // it with the query's own.
    QString errore = db.lastError().text();
    if (aperto) {
        // The settings belong to the session, so they are made again at each opening. The chain
        // stops at the first failure, which leaves that statement's error in domanda. Any PC may
        // be the first to reach an empty database, so each one creates whatever tables are not
        // there.
        QSqlQuery domanda(db);
        // The server's notice that the table is there already would reach the program's log.
        aperto = domanda.exec(QStringLiteral("SET statement_timeout = %1").arg(AttesaDomandaMs))
                 && domanda.exec(QStringLiteral("SET client_min_messages = warning"))
                 && domanda.exec(QStringLiteral(
                     "CREATE TABLE IF NOT EXISTS partite (chiave TEXT PRIMARY KEY, bambino TEXT NOT NULL, "
                     "titolo_fiaba TEXT NOT NULL, file_fiaba TEXT NOT NULL, gioco TEXT NOT NULL, "
                     "livello INTEGER NOT NULL, esatti INTEGER NOT NULL, errati INTEGER NOT NULL, "
                     "secondi DOUBLE PRECISION NOT NULL, finita INTEGER NOT NULL, inizio TEXT NOT NULL, "
                     "ricevuta TIMESTAMPTZ NOT NULL DEFAULT now())"))
                 // The class of the whole lab, in the order the children were added.
                 && domanda.exec(
                     QStringLiteral("CREATE TABLE IF NOT EXISTS bambini (chiave TEXT PRIMARY KEY, nome TEXT NOT NULL, "
                                    "pittogramma TEXT NOT NULL, foto BYTEA, ordine BIGSERIAL)"))
                 // Each change once, however many senders carry it and however often.
                 && domanda.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS modifiche_eseguite (chiave TEXT PRIMARY "
                                                "KEY, eseguita TIMESTAMPTZ NOT NULL DEFAULT now())"))
                 // Rows erased before they got here: refused when they arrive.
                 && domanda.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS partite_cancellate (chiave TEXT PRIMARY "
                                                "KEY)"));
        if (!aperto) {
            errore = domanda.lastError().text();
            // Left open, a connection with its setup half done would pass the isOpen test on the
            // next call.
            db.close();
        }
    }
    if (aperto) {
        // Forgotten on success, so that the same reason is logged again if it returns after a
        // recovery.
        ultimoMotivo.clear();
        return true;
    }
    const QString motivo = MotivoServer(servizio, errore);
    // One line for each new reason, not one for every retry of the day.
    if (motivo != ultimoMotivo)
        qCWarning(RegistroDati).noquote() << motivo << "(" << errore.trimmed() << ")";
    ultimoMotivo = motivo;
    // Emitted at each failed try, unlike the log line, which waits for a new reason.
    emit ServerNonRaggiunto(motivo);
    return false;
}

// Common end of a failed transaction. The text is passed in, already copied from the query or the
// connection, because the rollback and the close may change what lastError gives.
void InviatoreServer::Fallito(QSqlDatabase& db, const QString& errore)
{
    // A server gone in the middle has dropped the transaction itself.
    if (db.isOpen())
        db.rollback();
    // Closed even when the server only refused a statement: the next round starts from a new
    // session with its settings made again.
    db.close();
    const QString motivo = MotivoServer(servizio, errore);
    if (motivo != ultimoMotivo)
        qCWarning(RegistroDati).noquote() << motivo << "(" << errore.trimmed() << ")";
    ultimoMotivo = motivo;
    emit ServerNonRaggiunto(motivo);
}

namespace {
// A null QString binds as NULL, which the text columns refuse.
QVariant Valore(const QVariant& valore)
{
    // Only null strings change: a null name goes as empty text, while a null of the bytes type
    // stays NULL, which the foto column accepts.
    return valore.typeId() == QMetaType::QString && valore.toString().isNull() ? QVariant(QStringLiteral("")) : valore;
}

// Values are bound by position, one for each question mark in order. The same query object is
// reused from call to call, so a count or an error must be read before the next call replaces it.
bool Esegui(QSqlQuery& domanda, const char* testo, const QVariantList& valori)
{
    if (!domanda.prepare(QString::fromLatin1(testo)))
        return false;
    for (const QVariant& valore : valori)
        domanda.addBindValue(Valore(valore));
    return domanda.exec();
}
} // namespace

// Records the key and makes the change in one transaction, so the server has both or neither. That
// is what lets the same change be sent again after any failure.
bool InviatoreServer::EseguiModifica(QSqlDatabase& db, const ModificaClasse& modifica)
{
    QSqlQuery domanda(db);
    // The insert touches one row when the key is new and none when it is known. Should two senders
    // carry the same key together, the second insert waits for the first transaction to end, then
    // sees the key.
    bool riuscito =
        db.transaction()
        && Esegui(domanda, "INSERT INTO modifiche_eseguite (chiave) VALUES (?) ON CONFLICT (chiave) DO NOTHING",
                  {modifica.chiave});
    // Carried out already, by this PC's other sender or before a failure of the local mark.
    const bool nuova = riuscito && domanda.numRowsAffected() == 1;
    // A known key skips the change and its erased rows, yet goes on to the commit and the local
    // mark, so that it leaves the queue.
    if (riuscito && nuova) {
        const QVariant foto = modifica.foto.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : modifica.foto;
        switch (modifica.tipo) {
        case ModificaClasse::Aggiungi:
            riuscito = Esegui(domanda,
                              "INSERT INTO bambini (chiave, nome, pittogramma, foto) VALUES (?, ?, ?, ?) "
                              "ON CONFLICT (chiave) DO NOTHING",
                              {modifica.bambino, modifica.nome, modifica.pittogramma, foto});
            break;
        // Takes the child off the class list but keeps the games played.
        case ModificaClasse::Togli:
            riuscito = Esegui(domanda, "DELETE FROM bambini WHERE chiave = ?", {modifica.bambino});
            break;
        // Matches by name in both tables, since partite has no column for the child's key.
        case ModificaClasse::CancellaBambino:
            riuscito = Esegui(domanda, "DELETE FROM partite WHERE bambino = ?", {modifica.nome})
                       && Esegui(domanda, "DELETE FROM bambini WHERE nome = ?", {modifica.nome});
            break;
        // Leaves modifiche_eseguite and partite_cancellate alone: emptied, they would let old
        // changes run again and erased rows come back.
        case ModificaClasse::CancellaTutto:
            riuscito = Esegui(domanda, "DELETE FROM partite", {}) && Esegui(domanda, "DELETE FROM bambini", {});
            break;
        }
        // Each key is noted as erased as well as deleted, for the row may still be waiting on some
        // PC; InviaRighe then finds the note and leaves it out.
        for (const QString& chiave : modifica.righe)
            riuscito = riuscito
                       && Esegui(domanda, "INSERT INTO partite_cancellate (chiave) VALUES (?) ON CONFLICT DO NOTHING",
                                 {chiave})
                       && Esegui(domanda, "DELETE FROM partite WHERE chiave = ?", {chiave});
    }
    riuscito = riuscito && db.commit();
    if (!riuscito) {
        // When the transaction's start or its commit failed, the query has no error of its own and
        // the connection's is used.
        Fallito(db, domanda.lastError().isValid() ? domanda.lastError().text() : db.lastError().text());
        return false;
    }
    // Off the queue only once the server holds it; a crash between the two costs nothing, the
    // server knows the key.
    locale->SegnaEseguita(modifica.chiave);
    emit ModificaEseguita(modifica.chiave);
    return true;
}

// Sends the batch whole or not at all. The list may be empty, when a pass brought only changes;
// the transaction then does nothing.
bool InviatoreServer::InviaRighe(QSqlDatabase& db, const QList<RigaRegistro>& righe)
{
    bool riuscito = db.transaction();
    QSqlQuery domanda(db);
    QStringList chiavi;
    for (const RigaRegistro& riga : righe) {
        if (!riuscito)
            break;
        // The SELECT form gives room for the WHERE that refuses erased keys. A refused row or one
        // already there inserts nothing and is no error, so it is marked as sent like the others.
        // The key is bound twice, first for its column and last for that WHERE: twelve values for
        // eleven columns. The start goes in UTC, so that texts from different PCs compare in order
        // of time.
        riuscito = Esegui(domanda,
                          "INSERT INTO partite (chiave, bambino, titolo_fiaba, file_fiaba, gioco, livello, esatti, "
                          "errati, secondi, finita, inizio) SELECT CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), "
                          "CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER), CAST(? AS INTEGER), "
                          "CAST(? AS INTEGER), CAST(? AS DOUBLE PRECISION), CAST(? AS INTEGER), CAST(? AS TEXT) "
                          "WHERE NOT EXISTS (SELECT 1 FROM partite_cancellate WHERE chiave = CAST(? AS TEXT)) "
                          "ON CONFLICT (chiave) DO NOTHING",
                          {riga.chiave, riga.bambino, riga.titoloFiaba, riga.fileFiaba, riga.gioco, riga.livello,
                           riga.esatti, riga.errati, riga.secondi, riga.finita ? 1 : 0,
                           riga.inizio.toUTC().toString(Qt::ISODateWithMs), riga.chiave});
        chiavi << riga.chiave;
    }
    riuscito = riuscito && db.commit();
    if (!riuscito) {
        Fallito(db, domanda.lastError().isValid() ? domanda.lastError().text() : db.lastError().text());
        return false;
    }
    // Marked only once the server holds them; a crash between the two sends them again, harmlessly.
    locale->SegnaInviate(chiavi);
    return true;
}

bool InviatoreServer::ApriLocale()
{
    // A file that could not be opened (another program holding it at that moment) is tried again
    // on every round.
    if (!locale || !locale->Errore().isEmpty())
        locale = std::make_unique<ArchivioRegistro>(percorsoLocale);
    return locale->Errore().isEmpty();
}

// Empties the queue a batch at a time; the marks made by EseguiModifica and InviaRighe move it on
// to the next. If 450 rows wait and each batch brings 200, the passes send 200, 200 and 50, and a
// fourth finds nothing and ends the loop.
bool InviatoreServer::Giro()
{
    if (!ApriLocale())
        return false;
    int inviate = 0;
    for (;;) {
        QList<ModificaClasse> modifiche;
        QList<RigaRegistro> righe;
        // Asked before connecting, so a round with nothing to send leaves the network alone and
        // still returns true.
        if (!locale->ProssimoInvio(RighePerGiro, modifiche, righe) || (modifiche.isEmpty() && righe.isEmpty()))
            break;
        if (!Connetti())
            return false;
        QSqlDatabase db = QSqlDatabase::database(nomeConnessione, false);
        // Stops at the first failure, so that a later change is not carried out ahead of an
        // earlier one, nor rows ahead of an erase that may concern them.
        for (const ModificaClasse& modifica : modifiche)
            if (!EseguiModifica(db, modifica))
                return false;
        if (!InviaRighe(db, righe))
            return false;
        inviate += int(righe.size());
    }
    // Reached only when the queue is empty. Batches sent before a failure stay marked but are not
    // announced, and the number includes rows the server already had or refused.
    emit Inviate(inviate);
    return true;
}

void InviatoreServer::ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta)
{
    QMetaObject::invokeMethod(
        operaio.get(),
        [this, contesto = QPointer<QObject>(contesto), risposta = std::move(risposta)] {
            if (!ApriLocale())
                return;
            // The changes made here first, so that the list the server gives has them.
            QList<BambinoClasse> delServer;
            bool letti = false;
            // Giro may return true without having connected, when nothing was waiting, hence the
            // second test. If it fails, the server's list would lack changes made here, so it is
            // not read.
            if (Giro() && Connetti()) {
                QSqlDatabase db = QSqlDatabase::database(nomeConnessione, false);
                QSqlQuery domanda(db);
                domanda.setForwardOnly(true);
                letti = domanda.exec(QStringLiteral("SELECT chiave, nome, pittogramma, foto FROM bambini ORDER BY "
                                                    "ordine"));
                while (letti && domanda.next())
                    delServer.append({.id = 0,
                                      .nome = domanda.value(1).toString(),
                                      .pittogramma = domanda.value(2).toString(),
                                      .foto = domanda.value(3).toByteArray(),
                                      .chiave = domanda.value(0).toString()});
                if (!letti)
                    Fallito(db, domanda.lastError().text());
            }
            // Only a list read without error replaces the copy. An empty one counts too: a class
            // emptied on the server is emptied here.
            if (letti)
                locale->SostituisciBambini(delServer);
            // Both outcomes answer from the local file, read here on filo before the hop; only the
            // finished list crosses to the sender's thread. Qt drops the call if the sender is
            // gone by then.
            QMetaObject::invokeMethod(
                this,
                [contesto, risposta, bambini = locale->Bambini()] {
                    if (contesto)
                        risposta(bambini);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
