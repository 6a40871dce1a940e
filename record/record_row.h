// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// One game or puzzle a child finished or left, as the class record keeps it.
struct RigaRegistro
{
    // Made where the row is made, so that a row sent twice to a server is still one row.
    QString chiave;
    QString bambino;
    QString titoloFiaba;
    QString fileFiaba;
    QString gioco;
    // The puzzle's level; 0 for the games, which have none.
    int livello = 0;
    int esatti = 0;
    int errati = 0;
    double secondi = 0;
    bool finita = false;
    QDateTime inizio;

    bool operator==(const RigaRegistro&) const = default;
};

// A key no other row of any PC is given.
QString NuovaChiaveRiga();
