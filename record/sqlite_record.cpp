// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/sqlite_record.h"

#include "record/record_store.h"

RegistroSqlite::RegistroSqlite(const QString& percorso_)
    : percorso(percorso_), operaio(std::make_unique<QObject>()), ritorno(std::make_unique<QObject>())
{
    filo.setObjectName(QStringLiteral("registro"));
    operaio->moveToThread(&filo);
    filo.start();
    QMetaObject::invokeMethod(
        operaio.get(), [this] { archivio = std::make_unique<ArchivioRegistro>(percorso); }, Qt::QueuedConnection);
}

RegistroSqlite::~RegistroSqlite()
{
    // Queued behind every row, so that those are written first; the connection closes on its own thread.
    QMetaObject::invokeMethod(
        operaio.get(),
        [this] {
            archivio.reset();
            filo.quit();
        },
        Qt::QueuedConnection);
    filo.wait();
}

void RegistroSqlite::Scrivi(RigaRegistro riga)
{
    QMetaObject::invokeMethod(
        operaio.get(),
        [this, riga = std::move(riga)] {
            // A file that could not be opened (another program holding it at that moment) is tried again.
            if (!archivio->Errore().isEmpty())
                archivio = std::make_unique<ArchivioRegistro>(percorso);
            if (archivio->Scrivi(riga))
                emit RigaScritta(riga.chiave);
            else
                emit ScritturaFallita(riga.chiave);
        },
        Qt::QueuedConnection);
}

void RegistroSqlite::ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta)
{
    Chiedi<QList<BambinoClasse>>(
        contesto, [](ArchivioRegistro& archivio) { return archivio.Bambini(); }, std::move(risposta));
}

void RegistroSqlite::Esegui(std::function<void(ArchivioRegistro&)> lavoro)
{
    QMetaObject::invokeMethod(
        operaio.get(),
        [this, lavoro = std::move(lavoro)] {
            // As for a row: a file that could not be opened is tried again.
            if (!archivio->Errore().isEmpty())
                archivio = std::make_unique<ArchivioRegistro>(percorso);
            lavoro(*archivio);
        },
        Qt::QueuedConnection);
}
