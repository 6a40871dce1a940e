// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_store.h"

#include "platform/log_categories.h"
#include "record/record_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

// Keeps the class record in an SQLite file, through one named Qt SQL connection per object.
// Opening also migrates the tables; whatever stops it is kept in errore, and the methods that read
// or change the tables give up while that is not empty. Games go to partite, children to bambini,
// and changes meant for a server to modifiche, in the same transaction as the change itself. A
// sender takes its work from ProssimoInvio and confirms it with SegnaInviate or SegnaEseguita;
// until then the same work is handed out again.
QString PercorsoRegistro()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/valdorsa/registro.sqlite");
}

namespace {
// The false keeps Qt from trying to open a connection that the constructor could not open. What
// comes back is a handle on the shared connection, not a second one.
QSqlDatabase Connessione(const QString& nome)
{
    return QSqlDatabase::database(nome, false);
}

// A null QString binds as SQL NULL, which the text columns refuse: an unnamed child is "".
QString Testo(const QString& testo)
{
    return testo.isNull() ? QStringLiteral("") : testo;
}
} // namespace

// The random part of the connection name keeps two objects on the same file, perhaps on two
// threads, from sharing one Qt connection.
ArchivioRegistro::ArchivioRegistro(const QString& percorso)
    : nomeConnessione(QStringLiteral("registro-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The record's writer and its sender open a new file at the same moment: SQLite refuses the
    // second switch to its log at once instead of waiting, so within one program they take turns.
    static QMutex apertura;
    // Held until the constructor returns, so the migration below takes its turn too.
    const QMutexLocker turno(&apertura);
    // SQLite makes a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConnessione);
    db.setDatabaseName(percorso);
    // A second writer (the tool while the program plays) waits its turn instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        errore = QStringLiteral("Il registro della classe non si apre: %1").arg(db.lastError().text());
        qCWarning(RegistroDati) << errore;
        return;
    }
    QSqlQuery domanda(db);
    // The log beside the file lets the tool read while the program writes; FULL makes each
    // commit reach the disk before the row counts as written.
    if (!domanda.exec(QStringLiteral("PRAGMA journal_mode = WAL"))
        || !domanda.exec(QStringLiteral("PRAGMA synchronous = FULL"))) {
        errore = QStringLiteral("Il registro della classe non si apre: %1").arg(domanda.lastError().text());
        qCWarning(RegistroDati) << errore;
        return;
    }
    // After a failed migration the connection stays open, so Versione and ControllaIntegrita,
    // which do not look at errore, can still question the file.
    if (const QString motivo = MigraSchema(db); !motivo.isEmpty()) {
        errore = QStringLiteral("Il registro della classe non si apre: %1").arg(motivo);
        qCWarning(RegistroDati) << errore;
    }
}

ArchivioRegistro::~ArchivioRegistro()
{
    // The temporary handle is gone at the end of this statement. Qt warns that a connection is
    // still in use if removeDatabase finds a handle or query alive.
    Connessione(nomeConnessione).close();
    QSqlDatabase::removeDatabase(nomeConnessione);
}

// A key already in the table makes the insert do nothing and still succeed, so the answer is true
// and a caller can repeat a row without harm. Only a conflict on chiave is passed over: a NULL in
// a required column still fails.
bool ArchivioRegistro::Scrivi(const RigaRegistro& riga)
{
    if (!errore.isEmpty())
        return false;
    QSqlDatabase db = Connessione(nomeConnessione);
    if (!db.transaction()) {
        qCWarning(RegistroDati) << "Il registro della classe non si scrive:" << db.lastError().text();
        return false;
    }
    QSqlQuery domanda(db);
    domanda.prepare(QStringLiteral(
        "INSERT INTO partite (chiave, bambino, titolo_fiaba, file_fiaba, gioco, livello, esatti, errati, "
        "secondi, finita, inizio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (chiave) DO NOTHING"));
    // Values are bound by position, so this order must follow the column list of the INSERT.
    domanda.addBindValue(Testo(riga.chiave));
    domanda.addBindValue(Testo(riga.bambino));
    domanda.addBindValue(Testo(riga.titoloFiaba));
    domanda.addBindValue(Testo(riga.fileFiaba));
    domanda.addBindValue(Testo(riga.gioco));
    domanda.addBindValue(riga.livello);
    domanda.addBindValue(riga.esatti);
    domanda.addBindValue(riga.errati);
    domanda.addBindValue(riga.secondi);
    domanda.addBindValue(riga.finita ? 1 : 0);
    // UTC text of fixed form sorts as time does, which Righe relies on, and its first ten
    // characters are the day that Settimane cuts out. A start at 00:30 on 4 March 2024 in UTC+1 is
    // stored as 2024-03-03T23:30:00.000Z.
    domanda.addBindValue(riga.inizio.toUTC().toString(Qt::ISODateWithMs));
    if (!domanda.exec() || !db.commit()) {
        qCWarning(RegistroDati) << "Il registro della classe non si scrive:" << domanda.lastError().text();
        // Closes the failed transaction, so that the next row can begin its own on this
        // connection.
        db.rollback();
        return false;
    }
    return true;
}

namespace {
// Reads columns by position: the query must have selected ColonneRiga, in that order.
QList<RigaRegistro> LeggiRighe(QSqlQuery& domanda)
{
    QList<RigaRegistro> righe;
    while (domanda.next()) {
        righe.append({.chiave = domanda.value(0).toString(),
                      .bambino = domanda.value(1).toString(),
                      .titoloFiaba = domanda.value(2).toString(),
                      .fileFiaba = domanda.value(3).toString(),
                      .gioco = domanda.value(4).toString(),
                      .livello = domanda.value(5).toInt(),
                      .esatti = domanda.value(6).toInt(),
                      .errati = domanda.value(7).toInt(),
                      .secondi = domanda.value(8).toDouble(),
                      .finita = domanda.value(9).toInt() != 0,
                      .inizio = QDateTime::fromString(domanda.value(10).toString(), Qt::ISODateWithMs)});
    }
    return righe;
}

// The column order is shared with LeggiRighe; a column added or moved here must be added or moved
// there too.
const char* const ColonneRiga = "chiave, bambino, titolo_fiaba, file_fiaba, gioco, livello, esatti, errati, secondi, "
                                "finita, inizio";
} // namespace

// Rows with the same start come in the order they were written, by rowid. A failed read gives an
// empty list, just as an empty record does.
QList<RigaRegistro> ArchivioRegistro::Righe()
{
    if (!errore.isEmpty())
        return {};
    QSqlQuery domanda(Connessione(nomeConnessione));
    domanda.setForwardOnly(true);
    if (!domanda.exec(QStringLiteral("SELECT %1 FROM partite ORDER BY inizio, rowid").arg(QLatin1String(ColonneRiga))))
        return {};
    return LeggiRighe(domanda);
}

// Oldest here means first written, by rowid, not first played as in Righe. ProssimoInvio calls
// this inside its own transaction, so it must not begin one.
QList<RigaRegistro> ArchivioRegistro::DaInviare(int massimo)
{
    if (!errore.isEmpty())
        return {};
    QSqlQuery domanda(Connessione(nomeConnessione));
    domanda.setForwardOnly(true);
    domanda.prepare(QStringLiteral("SELECT %1 FROM partite WHERE inviata = 0 ORDER BY rowid LIMIT ?")
                        .arg(QLatin1String(ColonneRiga)));
    domanda.addBindValue(massimo);
    if (!domanda.exec())
        return {};
    return LeggiRighe(domanda);
}

// A key no longer in the table, such as that of a row erased since it was sent, updates nothing
// and is no failure. An empty list succeeds as well.
bool ArchivioRegistro::SegnaInviate(const QStringList& chiavi)
{
    QSqlDatabase db = Connessione(nomeConnessione);
    if (!errore.isEmpty() || !db.transaction())
        return false;
    QSqlQuery domanda(db);
    domanda.prepare(QStringLiteral("UPDATE partite SET inviata = 1 WHERE chiave = ?"));
    // The statement is prepared once; each exec makes the next bound value start again from the
    // first placeholder.
    for (const QString& chiave : chiavi) {
        domanda.addBindValue(chiave);
        if (!domanda.exec()) {
            // One failure takes back every mark of this call, so the whole batch is handed out
            // again by DaInviare.
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// The finita column holds 0 or 1, so its sum counts the finished games: three rows with 1, 0 and 1
// give partite 3 and finite 2. The file is part of the group, so two files with the same title get
// a line each.
QList<RiepilogoFiaba> ArchivioRegistro::Riepilogo()
{
    QList<RiepilogoFiaba> righe;
    if (!errore.isEmpty())
        return righe;
    QSqlQuery domanda(Connessione(nomeConnessione));
    domanda.setForwardOnly(true);
    if (!domanda.exec(QStringLiteral("SELECT bambino, titolo_fiaba, file_fiaba, count(*), sum(finita), sum(esatti), "
                                     "sum(errati), sum(secondi) FROM partite GROUP BY bambino, titolo_fiaba, "
                                     "file_fiaba ORDER BY bambino, titolo_fiaba, file_fiaba")))
        return righe;
    while (domanda.next())
        righe.append({.bambino = domanda.value(0).toString(),
                      .titoloFiaba = domanda.value(1).toString(),
                      .fileFiaba = domanda.value(2).toString(),
                      .partite = domanda.value(3).toInt(),
                      .finite = domanda.value(4).toInt(),
                      .esatti = domanda.value(5).toInt(),
                      .errati = domanda.value(6).toInt(),
                      .secondi = domanda.value(7).toDouble()});
    return righe;
}

// SQLite's 'weekday 0' moves forward to Sunday, or stays on one, and six days back from there is
// Monday. Wednesday 2024-03-06 goes to 2024-03-10 and then to 2024-03-04; Sunday 2024-03-10 gives
// the same Monday. A week without games has no entry.
QList<SettimanaGioco> ArchivioRegistro::Settimane(const QString& bambino)
{
    QList<SettimanaGioco> settimane;
    if (!errore.isEmpty())
        return settimane;
    QSqlQuery domanda(Connessione(nomeConnessione));
    domanda.setForwardOnly(true);
    // The week's Monday: the day itself on a Monday, else the Monday before.
    domanda.prepare(QStringLiteral("SELECT date(substr(inizio, 1, 10), 'weekday 0', '-6 days') AS lunedi, gioco, "
                                   "sum(esatti), sum(errati) FROM partite WHERE bambino = ? GROUP BY lunedi, gioco "
                                   "ORDER BY lunedi, gioco"));
    // A null name has to become "" here as it did when the row was written, since a comparison
    // with NULL matches no row.
    domanda.addBindValue(Testo(bambino));
    if (!domanda.exec())
        return settimane;
    while (domanda.next())
        settimane.append({.lunedi = QDate::fromString(domanda.value(0).toString(), Qt::ISODate),
                          .gioco = domanda.value(1).toString(),
                          .esatti = domanda.value(2).toInt(),
                          .errati = domanda.value(3).toInt()});
    return settimane;
}

// The order by id puts the children in the order they were inserted in this file, which
// SostituisciBambini changes when it inserts the server's children anew.
QList<BambinoClasse> ArchivioRegistro::Bambini()
{
    QList<BambinoClasse> bambini;
    if (!errore.isEmpty())
        return bambini;
    QSqlQuery domanda(Connessione(nomeConnessione));
    domanda.setForwardOnly(true);
    if (!domanda.exec(QStringLiteral("SELECT id, nome, pittogramma, foto, chiave FROM bambini ORDER BY id")))
        return bambini;
    while (domanda.next())
        bambini.append({.id = domanda.value(0).toLongLong(),
                        .nome = domanda.value(1).toString(),
                        .pittogramma = domanda.value(2).toString(),
                        .foto = domanda.value(3).toByteArray(),
                        .chiave = domanda.value(4).toString()});
    return bambini;
}

QString ArchivioRegistro::ControllaIntegrita()
{
    QSqlQuery domanda(Connessione(nomeConnessione));
    if (!domanda.exec(QStringLiteral("PRAGMA integrity_check")) || !domanda.next())
        return domanda.lastError().text();
    return domanda.value(0).toString();
}

// Gives -1 when the version cannot be read.
int ArchivioRegistro::Versione()
{
    QSqlDatabase db = Connessione(nomeConnessione);
    return VersioneSchema(db);
}

namespace {
// One statement of a change and its bound values.
struct Istruzione
{
    // Only the pointer is kept, so text built at run time must outlive the call that runs it, as
    // coda does in the two erases.
    const char* testo;
    // One value for each question mark in testo, in the same order.
    QVariantList valori;
};

// Runs the statements in one transaction.
bool InUnaTransazione(QSqlDatabase db, const QList<Istruzione>& istruzioni)
{
    if (!db.transaction())
        return false;
    QSqlQuery domanda(db);
    // The statements run in list order and each sees what those before it did. The removals below
    // depend on this: their queue entry is read from rows that the next statements delete.
    for (const Istruzione& istruzione : istruzioni) {
        domanda.prepare(QString::fromLatin1(istruzione.testo));
        for (const QVariant& valore : istruzione.valori)
            domanda.addBindValue(valore);
        if (!domanda.exec()) {
            qCWarning(RegistroDati) << "Il registro della classe non si scrive:" << domanda.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// No photo is stored as NULL, through a null variant that still carries the byte array type. A
// photo that is empty but not null is kept as an empty value.
QVariant Foto(const QByteArray& foto)
{
    return foto.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(foto);
}

// The rows an erase takes that no server has acknowledged, as the queue keeps them.
const char* const RigheNonInviate = "coalesce((SELECT group_concat(chiave, ' ') FROM partite WHERE inviata = 0";
} // namespace

qint64 ArchivioRegistro::AggiungiBambino(const BambinoClasse& bambino, const QString& chiaveModifica)
{
    if (!errore.isEmpty())
        return 0;
    // A key the child already has is kept, since it is what identifies the child on the server. If
    // another child here has that key, the unique index refuses the insert and the result is 0.
    const QString chiave = bambino.chiave.isEmpty() ? NuovaChiaveRiga() : bambino.chiave;
    QList<Istruzione> istruzioni = {{"INSERT INTO bambini (nome, pittogramma, foto, chiave) VALUES (?, ?, ?, ?)",
                                     {Testo(bambino.nome), Testo(bambino.pittogramma), Foto(bambino.foto), chiave}}};
    if (!chiaveModifica.isEmpty())
        istruzioni.append({"INSERT INTO modifiche (chiave, tipo, bambino, nome, pittogramma, foto) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           {chiaveModifica, int(ModificaClasse::Aggiungi), chiave, Testo(bambino.nome),
                            Testo(bambino.pittogramma), Foto(bambino.foto)}});
    QSqlDatabase db = Connessione(nomeConnessione);
    if (!InUnaTransazione(db, istruzioni))
        return 0;
    // The id is looked up by the unique key because the last insert may have been the one into
    // modifiche, whose number is not the child's.
    QSqlQuery domanda(db);
    domanda.prepare(QStringLiteral("SELECT id FROM bambini WHERE chiave = ?"));
    domanda.addBindValue(chiave);
    return domanda.exec() && domanda.next() ? domanda.value(0).toLongLong() : 0;
}

bool ArchivioRegistro::TogliBambino(qint64 id, const QString& chiaveModifica)
{
    if (!errore.isEmpty())
        return false;
    QList<Istruzione> istruzioni;
    // The key and name are copied from the child's own row, so this must run before the DELETE. An
    // id that is not on the list queues nothing, deletes nothing and still returns true.
    if (!chiaveModifica.isEmpty())
        istruzioni.append({"INSERT INTO modifiche (chiave, tipo, bambino, nome) "
                           "SELECT ?, ?, chiave, nome FROM bambini WHERE id = ?",
                           {chiaveModifica, int(ModificaClasse::Togli), id}});
    istruzioni.append({"DELETE FROM bambini WHERE id = ?", {id}});
    return InUnaTransazione(Connessione(nomeConnessione), istruzioni);
}

// Rows know their child only by name, so the erase goes by name as well: all rows and all list
// entries with exactly this name are removed.
bool ArchivioRegistro::CancellaBambino(const QString& nome, const QString& chiaveModifica)
{
    if (!errore.isEmpty())
        return false;
    QList<Istruzione> istruzioni;
    // RigheNonInviate is left open so that each erase can narrow it; the ending closes the
    // subquery, the coalesce and the VALUES. With no matching rows group_concat gives NULL, which
    // coalesce turns into '' because the righe column refuses NULL.
    const QByteArray coda = QByteArray("INSERT INTO modifiche (chiave, tipo, nome, righe) VALUES (?, ?, ?, ")
                            + RigheNonInviate + " AND bambino = ?), ''))";
    // The name is bound twice, first for the nome column and then for the subquery. Queued after
    // the deletes, the list of unacknowledged rows would always be empty.
    if (!chiaveModifica.isEmpty())
        istruzioni.append({coda.constData(), {chiaveModifica, int(ModificaClasse::CancellaBambino), nome, nome}});
    istruzioni.append({"DELETE FROM partite WHERE bambino = ?", {nome}});
    istruzioni.append({"DELETE FROM bambini WHERE nome = ?", {nome}});
    return InUnaTransazione(Connessione(nomeConnessione), istruzioni);
}

// The queue in modifiche is not emptied: changes made earlier stay in it and come before this
// erase in ordine.
bool ArchivioRegistro::CancellaTutto(const QString& chiaveModifica)
{
    if (!errore.isEmpty())
        return false;
    QList<Istruzione> istruzioni;
    const QByteArray coda =
        QByteArray("INSERT INTO modifiche (chiave, tipo, righe) VALUES (?, ?, ") + RigheNonInviate + "), ''))";
    if (!chiaveModifica.isEmpty())
        istruzioni.append({coda.constData(), {chiaveModifica, int(ModificaClasse::CancellaTutto)}});
    istruzioni.append(Istruzione{"DELETE FROM partite", {}});
    istruzioni.append(Istruzione{"DELETE FROM bambini", {}});
    return InUnaTransazione(Connessione(nomeConnessione), istruzioni);
}

bool ArchivioRegistro::ProssimoInvio(int massimo, QList<ModificaClasse>& modifiche, QList<RigaRegistro>& righe)
{
    // Cleared first, so a failed call leaves both lists empty and not with the previous batch.
    modifiche.clear();
    righe.clear();
    QSqlDatabase db = Connessione(nomeConnessione);
    // One read transaction: both reads see the file at one moment.
    if (!errore.isEmpty() || !db.transaction())
        return false;
    QSqlQuery domanda(db);
    domanda.setForwardOnly(true);
    domanda.prepare(QStringLiteral(
        "SELECT chiave, tipo, bambino, nome, pittogramma, foto, righe FROM modifiche ORDER BY ordine LIMIT ?"));
    domanda.addBindValue(massimo);
    if (!domanda.exec()) {
        db.rollback();
        return false;
    }
    // The number in tipo is the enum's value as written when the change was queued, so renumbering
    // ModificaClasse::Tipo would alter the meaning of changes waiting in existing files. The keys
    // in righe are split at the spaces group_concat put between them: "k1 k2" gives two keys and
    // '' gives none.
    while (domanda.next())
        modifiche.append({.chiave = domanda.value(0).toString(),
                          .tipo = ModificaClasse::Tipo(domanda.value(1).toInt()),
                          .bambino = domanda.value(2).toString(),
                          .nome = domanda.value(3).toString(),
                          .pittogramma = domanda.value(4).toString(),
                          .foto = domanda.value(5).toByteArray(),
                          .righe = domanda.value(6).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)});
    // Ends the read of the queue before the next query and the commit; a statement still active
    // could hold the read open beyond them.
    domanda.finish();
    // Rows wait until the queue is empty. With one erase queued and three new rows, this call
    // returns only the erase; once SegnaEseguita has removed it, the next call returns the three
    // rows. DaInviare uses the same connection and so reads inside this transaction.
    if (modifiche.isEmpty())
        righe = DaInviare(massimo);
    db.commit();
    return true;
}

// A key that is no longer queued deletes nothing and still returns true, so confirming twice does
// no harm.
bool ArchivioRegistro::SegnaEseguita(const QString& chiaveModifica)
{
    return errore.isEmpty()
           && InUnaTransazione(Connessione(nomeConnessione),
                               {{"DELETE FROM modifiche WHERE chiave = ?", {chiaveModifica}}});
}

// Say this file holds A, marked sul_server, and B and C, unmarked, and the server sends B and D. A
// goes by its mark and B by its key, C is left and queued, then B and D are inserted with the
// mark. The server's children get new ids each time, so an id read before the copy must not be
// used after it.
bool ArchivioRegistro::SostituisciBambini(const QList<BambinoClasse>& delServer)
{
    QSqlDatabase db = Connessione(nomeConnessione);
    if (!errore.isEmpty())
        return false;
    // Begun by hand because Qt's transaction() issues a plain BEGIN, which takes no write lock
    // until the first write.
    QSqlQuery domanda(db);
    // Under the write lock, so that no change is queued between the look at the queue and the copy.
    if (!domanda.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // The error is logged before the ROLLBACK, whose own exec would replace it.
    const auto Annulla = [&domanda] {
        qCWarning(RegistroDati) << "Il registro della classe non si scrive:" << domanda.lastError().text();
        domanda.exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!domanda.exec(QStringLiteral("SELECT count(*) FROM modifiche")) || !domanda.next())
        return Annulla();
    // A list from the server may not yet reflect the waiting change: a child taken off here would
    // come back with it. The copy is left as it was, without a warning.
    if (domanda.value(0).toInt() > 0) {
        domanda.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    // A child the server had and has no more was taken off on another PC; one it has is taken as
    // the server has it.
    if (!domanda.exec(QStringLiteral("DELETE FROM bambini WHERE sul_server = 1")))
        return Annulla();
    // Removes the children added here that the server has since received. Left in place, they
    // would be queued again below and then clash with the server's copy on the unique key.
    domanda.prepare(QStringLiteral("DELETE FROM bambini WHERE chiave = ?"));
    for (const BambinoClasse& bambino : delServer) {
        domanda.addBindValue(bambino.chiave);
        if (!domanda.exec())
            return Annulla();
    }
    // Those left were added here while the class lived on this PC alone: they go to the server.
    if (!domanda.exec(QStringLiteral("SELECT chiave, nome, pittogramma, foto FROM bambini ORDER BY id")))
        return Annulla();
    // Collected in full first, because the same query object is prepared again for the inserts.
    QList<BambinoClasse> soloQui;
    while (domanda.next())
        soloQui.append({.id = 0,
                        .nome = domanda.value(1).toString(),
                        .pittogramma = domanda.value(2).toString(),
                        .foto = domanda.value(3).toByteArray(),
                        .chiave = domanda.value(0).toString()});
    domanda.prepare(QStringLiteral("INSERT INTO modifiche (chiave, tipo, bambino, nome, pittogramma, foto) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"));
    // These children stay unmarked until a later list from the server includes them. Their queued
    // additions also make this method refuse a new list until they are confirmed.
    for (const BambinoClasse& bambino : soloQui) {
        for (const QVariant& valore : QVariantList{NuovaChiaveRiga(), int(ModificaClasse::Aggiungi), bambino.chiave,
                                                   bambino.nome, bambino.pittogramma, Foto(bambino.foto)})
            domanda.addBindValue(valore);
        if (!domanda.exec())
            return Annulla();
    }
    // The final 1 sets sul_server, which lets the next copy remove a child the server has dropped.
    domanda.prepare(
        QStringLiteral("INSERT INTO bambini (nome, pittogramma, foto, chiave, sul_server) VALUES (?, ?, ?, ?, 1)"));
    for (const BambinoClasse& bambino : delServer) {
        for (const QVariant& valore :
             QVariantList{Testo(bambino.nome), Testo(bambino.pittogramma), Foto(bambino.foto), bambino.chiave})
            domanda.addBindValue(valore);
        if (!domanda.exec())
            return Annulla();
    }
    // A commit that fails is rolled back too, so the old class list stands complete.
    if (!domanda.exec(QStringLiteral("COMMIT")))
        return Annulla();
    return true;
}
