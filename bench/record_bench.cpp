// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the class record written as the program writes it, queued from the user-interface
// thread to the record's own thread: what that costs the user-interface thread, against writing
// the same row there in one transaction, which the queue spares it.

#include "bench/bench_support.h"
#include "record/record_store.h"
#include "record/sqlite_record.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int Righe = 2000;
constexpr double LimiteMs = 0.2;

RigaRegistro Riga(int n)
{
    return {.chiave = NuovaChiaveRiga(),
            .bambino = QStringLiteral("Giulia"),
            .titoloFiaba = QStringLiteral("Cappuccetto Rosso"),
            .fileFiaba = QStringLiteral("CAPPUCCETTO.TXT"),
            .gioco = QStringLiteral("Form%1").arg(2 + n % 4),
            .livello = 0,
            .esatti = n % 13,
            .errati = n % 7,
            .secondi = 60.0 + n % 100,
            .finita = n % 3 != 0,
            .inizio = QDateTime::currentDateTimeUtc()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication applicazione(argc, argv);
    QTemporaryDir cartella;
    QList<double> accodate;
    {
        RegistroSqlite registro(cartella.filePath(QStringLiteral("coda.sqlite")));
        int scritte = 0;
        QObject::connect(&registro, &RegistroSqlite::RigaScritta, &applicazione, [&scritte] { ++scritte; });
        // One row at a time, as games end, each queued once the one before is on the disk, so that
        // the queue is never measured against a backlog.
        for (int n = 0; n < Righe; ++n) {
            RigaRegistro riga = Riga(n);
            const double inizio = OraMs();
            registro.Scrivi(std::move(riga));
            accodate << OraMs() - inizio;
            while (scritte <= n)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    QList<double> dirette;
    {
        ArchivioRegistro archivio(cartella.filePath(QStringLiteral("diretto.sqlite")));
        for (int n = 0; n < Righe / 10; ++n) {
            const RigaRegistro riga = Riga(n);
            const double inizio = OraMs();
            if (!archivio.Scrivi(riga))
                return 1;
            dirette << OraMs() - inizio;
        }
    }
    const double mediana = Mediana(accodate);
    const double base = Mediana(dirette);
    StampaRisultato(
        10, QStringLiteral("one class-record row written, user-interface thread time (median of %1)").arg(Righe),
        Ms(mediana), Ms(base) + QStringLiteral(" written on that thread"), Volte(mediana / base),
        QStringLiteral("<= 0.2 ms"), mediana <= LimiteMs ? Verdetto::Pass : Verdetto::Miss);
    std::printf("  95th percentile %s, slowest %s\n", qUtf8Printable(Ms(Percentile(accodate, 0.95))),
                qUtf8Printable(Ms(Massimo(accodate))));
    return 0;
}
