// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/tile_board.h"

#include <QStringList>
#include <QtTest>

// A failed QCOMPARE of two boards prints both, tile by tile: index@(left,top)#mark, and L when the
// tile is locked; then the slots.
inline char* toString(const TavolaTessere& tavola)
{
    QStringList tessere;
    for (int k = 0; k < TavolaTessere::NumeroTessere; ++k) {
        const StatoTessera& t = tavola.LeggiTessera(k);
        tessere << QStringLiteral("%1@(%2,%3)#%4%5")
                       .arg(t.indice)
                       .arg(t.left)
                       .arg(t.top)
                       .arg(t.segnoPosto ? QString::number(*t.segnoPosto) : QStringLiteral("-"))
                       .arg(t.bloccata ? QStringLiteral("L") : QString());
    }
    QStringList posti;
    for (const Posto& p : tavola.Posti())
        posti << QStringLiteral("(%1,%2)").arg(p.left).arg(p.top);
    return QTest::toString(QStringLiteral("tiles %1; slots %2").arg(tessere.join(u' '), posti.join(u' ')));
}
