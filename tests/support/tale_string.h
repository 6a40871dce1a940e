// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tales/loaded_tale.h"

#include <QStringList>
#include <QtTest>

// A failed QCOMPARE of two loaded tales prints both, line by line, each line quoted so that an
// empty one shows.
inline char* toString(const FiabaLetta& fiaba)
{
    QStringList righe = {fiaba.titolo, fiaba.autore};
    for (const QString& brano : fiaba.brani)
        righe << brano;
    for (QString& riga : righe)
        riga = u'"' + riga + u'"';
    return QTest::toString(QStringLiteral("%1: %2").arg(fiaba.nomeBase, righe.join(u' ')));
}
