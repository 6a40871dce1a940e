// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <initializer_list>

namespace {

struct PassoSchema
{
    int versione;
    std::initializer_list<const char*> istruzioni;
};

// Each step brings a file from the version before it to its own. A released step is never edited:
// a change to the tables is one more step, and the table test keeps a file of every version.
// The child is kept by name in every row, so that a row still says who played after the child is
// taken off the class list, and a server gathering several PCs needs no shared numbering.
// "inviata" marks the rows a school's server has already acknowledged.
const std::array PassiSchema = {
    PassoSchema{.versione = 1,
                .istruzioni = {"CREATE TABLE bambini (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, "
                               "pittogramma TEXT NOT NULL DEFAULT '', foto BLOB)",
                               "CREATE TABLE partite (chiave TEXT PRIMARY KEY NOT NULL, bambino TEXT NOT NULL, "
                               "titolo_fiaba TEXT NOT NULL, file_fiaba TEXT NOT NULL, gioco TEXT NOT NULL, "
                               "livello INTEGER NOT NULL, esatti INTEGER NOT NULL, errati INTEGER NOT NULL, "
                               "secondi REAL NOT NULL, finita INTEGER NOT NULL, inizio TEXT NOT NULL, "
                               "inviata INTEGER NOT NULL DEFAULT 0)",
                               "CREATE INDEX partite_bambino ON partite (bambino, inizio)",
                               "CREATE INDEX partite_da_inviare ON partite (inviata)"}},
    // Each child gets a key of its own, so that the class can live on a school's server shared by
    // several PCs; "sul_server" marks the children this file last had from the server. "modifiche"
    // queues the class changes and erases for the server, in the order they were made.
    PassoSchema{.versione = 2,
                .istruzioni = {"ALTER TABLE bambini ADD COLUMN chiave TEXT NOT NULL DEFAULT ''",
                               "ALTER TABLE bambini ADD COLUMN sul_server INTEGER NOT NULL DEFAULT 0",
                               "UPDATE bambini SET chiave = lower(hex(randomblob(16)))",
                               "CREATE UNIQUE INDEX bambini_chiave ON bambini (chiave)",
                               "CREATE TABLE modifiche (ordine INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "chiave TEXT NOT NULL UNIQUE, tipo INTEGER NOT NULL, bambino TEXT NOT NULL DEFAULT '', "
                               "nome TEXT NOT NULL DEFAULT '', pittogramma TEXT NOT NULL DEFAULT '', foto BLOB, "
                               "righe TEXT NOT NULL DEFAULT '')"}},
};

} // namespace

int VersioneSchemaAttuale()
{
    return PassiSchema.back().versione;
}

int VersioneSchema(QSqlDatabase& db)
{
    QSqlQuery domanda(db);
    if (!domanda.exec(QStringLiteral("PRAGMA user_version")) || !domanda.next())
        return -1;
    return domanda.value(0).toInt();
}

QString MigraSchema(QSqlDatabase& db)
{
    QSqlQuery domanda(db);
    // The version is read under the write lock: two connections opening a new file at once (the
    // program's writer and its sender, or the tool) migrate it once, one after the other.
    if (!domanda.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return QStringLiteral("il file non è un registro leggibile (%1)").arg(domanda.lastError().text());
    const int versione = VersioneSchema(db);
    QString motivo;
    if (versione < 0)
        motivo = QStringLiteral("il file non è un registro leggibile (%1)").arg(db.lastError().text());
    else if (versione > VersioneSchemaAttuale())
        motivo = QStringLiteral("il registro è stato scritto da una versione più recente del programma "
                                "(versione %1, questa legge fino alla %2)")
                     .arg(versione)
                     .arg(VersioneSchemaAttuale());
    for (const PassoSchema& passo : PassiSchema) {
        if (!motivo.isEmpty() || passo.versione <= versione)
            continue;
        bool riuscito = true;
        for (const char* istruzione : passo.istruzioni)
            riuscito = riuscito && domanda.exec(QString::fromLatin1(istruzione));
        // A pragma takes no bound value; the number is the step's own.
        riuscito = riuscito && domanda.exec(QStringLiteral("PRAGMA user_version = %1").arg(passo.versione));
        if (!riuscito)
            motivo = QStringLiteral("il registro non si può aggiornare alla versione %1 (%2)")
                         .arg(passo.versione)
                         .arg(domanda.lastError().text());
    }
    if (!motivo.isEmpty()) {
        domanda.exec(QStringLiteral("ROLLBACK"));
        return motivo;
    }
    if (!domanda.exec(QStringLiteral("COMMIT")))
        return QStringLiteral("il registro non si può aggiornare (%1)").arg(domanda.lastError().text());
    return {};
}
