// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/record_row.h"

// The row a writer makes as its n-th, large enough that a write takes a while, so that a kill
// often lands inside one; whatever is read back can be checked against it whole.
inline RigaRegistro RigaNumerata(int n)
{
    return {.chiave = QStringLiteral("riga-%1").arg(n),
            .bambino = QStringLiteral("Bambino %1 ").arg(n) + QString(2000, QChar(u'a' + n % 26)),
            .titoloFiaba = QStringLiteral("Fiaba %1").arg(n % 7),
            .fileFiaba = QStringLiteral("FIABA%1.TXT").arg(n % 7),
            .gioco = QStringLiteral("Gioco%1").arg(2 + n % 4),
            .livello = n % 5,
            .esatti = n % 13,
            .errati = n % 11,
            .secondi = n * 0.25,
            .finita = n % 2 == 0,
            .inizio = QDateTime(QDate(2026, 9, 14), QTime(8, 30), Qt::UTC).addSecs(n)};
}
