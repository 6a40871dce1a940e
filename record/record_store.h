// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_change.h"
#include "record/class_child.h"
#include "record/record_row.h"
#include "record/record_summary.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where this user's class record is kept: the program's folder in the user's data location, the
// same for the program and the teachers' tool, never the tale folder (read-only or shared).
QString PercorsoRegistro();

// One connection to an SQLite class record, opened and brought to the current schema when made.
// A Qt SQL connection belongs to the thread that opens it: make, use and destroy it on one thread,
// never the user-interface thread's.
class ArchivioRegistro
{
public:
    explicit ArchivioRegistro(const QString& percorso);
    ~ArchivioRegistro();
    ArchivioRegistro(const ArchivioRegistro&) = delete;
    ArchivioRegistro& operator=(const ArchivioRegistro&) = delete;

    // Empty when the record is open; else why not, in Italian.
    const QString& Errore() const { return errore; }

    // One transaction per row: after a crash a row is there whole or not at all. A key already
    // there is left as it is. False, and one warning logged, when the row could not be written.
    bool Scrivi(const RigaRegistro& riga);
    QList<RigaRegistro> Righe();
    // One line per child and tale, by child and then tale.
    QList<RiepilogoFiaba> Riepilogo();
    // The child's right and wrong drops per game and week, oldest week first.
    QList<SettimanaGioco> Settimane(const QString& bambino);

    // Rows a school's server has not acknowledged yet, oldest first, at most massimo.
    QList<RigaRegistro> DaInviare(int massimo);
    // Marks those rows as on the server, in one transaction.
    bool SegnaInviate(const QStringList& chiavi);

    QList<BambinoClasse> Bambini();
    // The changes below, given a chiaveModifica, are also queued for the school's server in the
    // same transaction, so that the server meets them in the order they were made here.
    // The new child's id, 0 on failure; the child's key is made here when it has none.
    qint64 AggiungiBambino(const BambinoClasse& bambino, const QString& chiaveModifica = {});
    // Takes the child off the class list; their rows stay until erased.
    bool TogliBambino(qint64 id, const QString& chiaveModifica = {});
    // Every row of the named child, and the child off the list.
    bool CancellaBambino(const QString& nome, const QString& chiaveModifica = {});
    // Every row and the whole class list.
    bool CancellaTutto(const QString& chiaveModifica = {});

    // In one look at the file: the changes still to be carried out on the server, oldest first, or,
    // when there are none, the rows not acknowledged yet. A row written after an erase is never
    // seen without the erase, so that it never reaches the server before the erase does.
    bool ProssimoInvio(int massimo, QList<ModificaClasse>& modifiche, QList<RigaRegistro>& righe);
    // The change is on the server: off the queue.
    bool SegnaEseguita(const QString& chiaveModifica);
    // Takes the server's class list as this PC's copy, unless a change made here still waits for
    // the server. Children added here before the class was on the server stay, and are queued.
    bool SostituisciBambini(const QList<BambinoClasse>& delServer);

    // The SQLite check of the whole file, "ok" when it is sound.
    QString ControllaIntegrita();
    int Versione();

private:
    QString nomeConnessione;
    QString errore;
};
