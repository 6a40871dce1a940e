// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_fit.h"

#include <QCache>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMutex>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>
#include <functional>

namespace {
// Far more than any tile holds at any font the menu offers; laying out a longer text would only cost time.
constexpr qsizetype MassimoCaratteriMisurati = 4000;
const QString Puntini = QStringLiteral("…");

// The largest n in 0..fine for which entra(n) holds, where entra(0) is taken to hold, found by
// halves: entra(n + 1) has been seen to fail unless n is fine. Where more never takes less room
// that is the largest there is; where it may (a long word moved to a line of its own), it is still
// one that fits with one more failing.
qsizetype UltimoCheEntra(qsizetype fine, const std::function<bool(qsizetype)>& entra)
{
    qsizetype dentro = 0;
    while (dentro < fine) {
        const qsizetype mezzo = (dentro + fine + 1) / 2;
        if (entra(mezzo))
            dentro = mezzo;
        else
            fine = mezzo - 1;
    }
    return dentro;
}

// The first characters of the text, ended with "…", the most that fit: whole words where the first
// word fits at all, else as much of that word as fits.
QString Tronca(const QString& testo, const QFont& font, const FormaEtichetta& tessera)
{
    const QString misurato = testo.left(MassimoCaratteriMisurati);
    const auto conPuntini = [&](qsizetype lunghezza) { return misurato.left(lunghezza).trimmed() + Puntini; };
    const auto entra = [&](qsizetype lunghezza) { return TestoEntraInTessera(conPuntini(lunghezza), font, tessera); };
    QList<qsizetype> parole;
    for (qsizetype i = 1; i < misurato.size(); ++i)
        if (misurato.at(i).isSpace() && !misurato.at(i - 1).isSpace())
            parole << i;
    if (const qsizetype n = UltimoCheEntra(parole.size(), [&](qsizetype k) { return entra(parole[k - 1]); }); n > 0)
        return conPuntini(parole[n - 1]);
    QList<qsizetype> grafemi;
    QTextBoundaryFinder confini(QTextBoundaryFinder::Grapheme, misurato);
    for (qsizetype p = confini.toNextBoundary(); p > 0; p = confini.toNextBoundary())
        grafemi << p;
    const qsizetype n = UltimoCheEntra(grafemi.size(), [&](qsizetype k) { return entra(grafemi[k - 1]); });
    return conPuntini(n > 0 ? grafemi[n - 1] : 0);
}
} // namespace

QFont FontRidotto(const QFont& font, double quota)
{
    QFont ridotto = font;
    ridotto.setPointSizeF(std::round(font.pointSizeF() * quota * 100) / 100);
    if (font.letterSpacingType() == QFont::AbsoluteSpacing)
        ridotto.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * quota);
    ridotto.setWordSpacing(font.wordSpacing() * quota);
    return ridotto;
}

QRect RiquadroScrittura(QSize etichetta, int cornice, const QFont& font, const QPaintDevice* dispositivo,
                        Qt::Alignment allineamento)
{
    QRect riquadro = QRect(QPoint(0, 0), etichetta).adjusted(cornice, cornice, -cornice, -cornice);
    if (cornice > 0) {
        const int rientro = QFontMetrics(font, dispositivo).horizontalAdvance(QLatin1Char('x')) / 2;
        if (allineamento & Qt::AlignLeft)
            riquadro.setLeft(riquadro.left() + rientro);
        if (allineamento & Qt::AlignTop)
            riquadro.setTop(riquadro.top() + rientro);
    }
    return riquadro;
}

QString TestoComeEtichetta(QString testo)
{
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return testo;
}

std::unique_ptr<QTextLayout> DisponiTesto(const QString& testo, const QFont& font, const QPaintDevice* dispositivo,
                                          qreal larghezza, QTextOption::WrapMode a_capo)
{
    auto layout = std::make_unique<QTextLayout>(testo, font, dispositivo);
    QTextOption opzione;
    opzione.setWrapMode(a_capo);
    opzione.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(opzione);
    const qreal interlinea = QFontMetricsF(font, dispositivo).leading();
    qreal altezza = -interlinea;
    layout->beginLayout();
    for (QTextLine riga = layout->createLine(); riga.isValid(); riga = layout->createLine()) {
        riga.setLineWidth(std::max<qreal>(0, larghezza));
        altezza = std::ceil(altezza + interlinea);
        riga.setPosition(QPointF(0, altezza));
        altezza += riga.ascent() + riga.descent();
    }
    layout->endLayout();
    return layout;
}

bool TestoEntraInTessera(const QString& testo, const QFont& font, QSize tessera)
{
    return TestoEntraInTessera(testo, font, FormaEtichetta{.dimensione = tessera});
}

bool TestoEntraInTessera(const QString& testo, const QFont& font, const FormaEtichetta& etichetta)
{
    if (testo.size() > MassimoCaratteriMisurati)
        return false;
    const QRect riquadro =
        RiquadroScrittura(etichetta.dimensione, etichetta.cornice, font, nullptr, etichetta.allineamento);
    if (riquadro.isEmpty())
        return testo.isEmpty();
    const auto layout = DisponiTesto(TestoComeEtichetta(testo), font, nullptr, riquadro.width(), QTextOption::WordWrap);
    for (int n = 0; n < layout->lineCount(); ++n) {
        const QTextLine riga = layout->lineAt(n);
        if (riga.x() + riga.naturalTextWidth() > riquadro.width()
            || riga.y() + riga.ascent() + riga.descent() > riquadro.height())
            return false;
    }
    return true;
}

namespace {
FraseAdattata Adatta(const QString& testo, const QFont& font, const FormaEtichetta& tessera)
{
    if (TestoEntraInTessera(testo, font, tessera))
        return {.testo = testo, .font = font, .ridotta = false, .troncata = false};
    const int passi = int(std::lround((1 - RiduzioneMassima) / PassoAdattamento));
    const auto aPasso = [&](qsizetype passo) { return FontRidotto(font, 1 - double(passo) * PassoAdattamento); };
    // Smaller letters never take more room: the last step at which the text still does not fit is
    // found by halves, and the one after it fits.
    const qsizetype falliti =
        UltimoCheEntra(passi, [&](qsizetype passo) { return !TestoEntraInTessera(testo, aPasso(passo), tessera); });
    if (falliti < passi)
        return {.testo = testo, .font = aPasso(falliti + 1), .ridotta = true, .troncata = false};
    const QFont minimo = aPasso(passi);
    return {.testo = Tronca(testo, minimo, tessera), .font = minimo, .ridotta = true, .troncata = true};
}
} // namespace

FraseAdattata AdattaFrase(const QString& testo, const QFont& font, QSize tessera)
{
    return AdattaFrase(testo, font, FormaEtichetta{.dimensione = tessera});
}

FraseAdattata AdattaFrase(const QString& testo, const QFont& font, const FormaEtichetta& tessera)
{
    // A game fills its tiles again on each opening and each deal, with the same sentences, fonts
    // and tiles: each is worked out once. The folder check asks from its own threads.
    static QMutex guardia;
    static QCache<QString, FraseAdattata> fatte(1000);
    const QString chiave = font.toString() + QLatin1Char('|') + QString::number(tessera.dimensione.width())
                           + QLatin1Char('x') + QString::number(tessera.dimensione.height()) + QLatin1Char('|')
                           + QString::number(tessera.cornice) + QLatin1Char('|')
                           + QString::number(int(tessera.allineamento)) + QLatin1Char('|')
                           + testo.left(MassimoCaratteriMisurati + 1);
    {
        const QMutexLocker chiusa(&guardia);
        if (const FraseAdattata* fatta = fatte.object(chiave))
            return *fatta;
    }
    FraseAdattata adattata = Adatta(testo, font, tessera);
    if (testo.size() <= MassimoCaratteriMisurati) {
        const QMutexLocker chiusa(&guardia);
        fatte.insert(chiave, new FraseAdattata(adattata));
    }
    return adattata;
}
