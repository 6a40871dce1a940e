// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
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

    // Runs lavoro on the record's thread, after every row queued before, and hands what it gives
    // to risposta on the thread that made the record, unless contesto is gone by then.
    template <typename Esito>
    void Chiedi(QObject* contesto, std::function<Esito(ArchivioRegistro&)> lavoro, std::function<void(Esito)> risposta)
    {
        Esegui([this, contesto = QPointer<QObject>(contesto), lavoro = std::move(lavoro),
                risposta = std::move(risposta)](ArchivioRegistro& archivio) {
            Esito esito = lavoro(archivio);
            QMetaObject::invokeMethod(
                ritorno.get(),
                [contesto, risposta, esito = std::move(esito)] {
                    if (contesto)
                        risposta(esito);
                },
                Qt::QueuedConnection);
        });
    }

signals:
    // Sent from the writing thread once a row is on the disk, or could not be written.
    void RigaScritta(const QString& chiave);
    void ScritturaFallita(const QString& chiave);

private:
    void Esegui(std::function<void(ArchivioRegistro&)> lavoro);

    QThread filo;
    QString percorso;
    // Lives on filo; the connection is made, used and closed there alone.
    std::unique_ptr<QObject> operaio;
    std::unique_ptr<ArchivioRegistro> archivio;
    // Lives on the thread that made the record: answers reach their caller through it, where a
    // gone caller can be told safely.
    std::unique_ptr<QObject> ritorno;
};
