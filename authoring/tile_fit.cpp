// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tile_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace {
// Far more than any tile holds at any font the menu offers; laying out a longer text would only cost time.
constexpr qsizetype MassimoCaratteriMisurati = 4000;
// The games' sentence tiles are labels with a one-pixel box.
constexpr int Cornice = 1;
} // namespace

bool TestoEntraInTessera(const QString& testo, const QFont& font, QSize tessera)
{
    if (testo.size() > MassimoCaratteriMisurati)
        return false;
    const QFontMetrics metriche(font);
    // A framed label indents its text by half an "x" from the side and the edge it is aligned to.
    const int rientro = metriche.horizontalAdvance(QLatin1Char('x')) / 2;
    const QRect spazio =
        QRect(QPoint(0, 0), tessera).adjusted(Cornice + rientro, Cornice + rientro, -Cornice, -Cornice);
    if (spazio.isEmpty())
        return testo.isEmpty();
    const QRect occupato = metriche.boundingRect(spazio, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, testo);
    return occupato.height() <= spazio.height() && occupato.width() <= spazio.width();
}
