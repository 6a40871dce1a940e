// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class ArchivioRegistro;

// The class record in an SQLite file, written on a thread of its own: the caller's thread only
// queues each row, so that a drop or a change of screen never waits for the disk.
class RegistroSqlite : public QObject, public RegistroClasse
{
    Q_OBJECT
public:
    explicit RegistroSqlite(const QString& percorso);
    // Writes every row queued so far before it returns.
    ~RegistroSqlite() override;

    void Scrivi(RigaRegistro riga) override;
    void ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta) override;

signals:
    // Sent from the writing thread once a row is on the disk, or could not be written.
    void RigaScritta(const QString& chiave);
    void ScritturaFallita(const QString& chiave);

private:
    QThread filo;
    // Lives on filo; the connection is made, used and closed there alone.
    std::unique_ptr<QObject> operaio;
    std::unique_ptr<ArchivioRegistro> archivio;
};
