// SPDX-License-Identifier: GPL-3.0-or-later
// Writes numbered rows to a class record one after another until it is killed, printing each
// row's number once the record says it is written. Usage: scrittore_registro FILE FIRST

#include "record/sqlite_record.h"
#include "tests/record/numbered_row.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() != 3)
        return 2;
    RegistroSqlite registro(argomenti.at(1));
    int prossima = argomenti.at(2).toInt();
    // One row in flight at a time, so that a kill can cost at most that one.
    QObject::connect(&registro, &RegistroSqlite::RigaScritta, &applicazione, [&](const QString& chiave) {
        std::printf("%s\n", qPrintable(chiave.mid(5)));
        std::fflush(stdout);
        registro.Scrivi(RigaNumerata(++prossima));
    });
    QObject::connect(&registro, &RegistroSqlite::ScritturaFallita, &applicazione, [] { QCoreApplication::exit(1); });
    registro.Scrivi(RigaNumerata(prossima));
    return QCoreApplication::exec();
}
