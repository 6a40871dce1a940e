// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace {
// Far more than any tile holds at any font the menu offers; laying out a longer text would only cost time.
constexpr qsizetype MassimoCaratteriMisurati = 4000;
// The games' sentence tiles are labels with a one-pixel box.
constexpr int Cornice = 1;
const QString Puntini = QStringLiteral("…");

// The first characters of the text, ended with "…", the most that fit: whole words where the first
// word fits at all, else as much of that word as fits. A longer text may fit where a shorter does
// not (a long word moved to a line of its own), so words are added one at a time until one fails.
QString Tronca(const QString& testo, const QFont& font, QSize tessera)
{
    const QString misurato = testo.left(MassimoCaratteriMisurati);
    const auto conPuntini = [&](qsizetype lunghezza) { return misurato.left(lunghezza).trimmed() + Puntini; };
    const auto entra = [&](qsizetype lunghezza) { return TestoEntraInTessera(conPuntini(lunghezza), font, tessera); };
    qsizetype parole = 0;
    for (qsizetype i = 1; i < misurato.size(); ++i) {
        if (!misurato.at(i).isSpace() || misurato.at(i - 1).isSpace())
            continue;
        if (!entra(i))
            break;
        parole = i;
    }
    if (parole > 0)
        return conPuntini(parole);
    QList<qsizetype> confini;
    QTextBoundaryFinder grafemi(QTextBoundaryFinder::Grapheme, misurato);
    for (qsizetype p = grafemi.toNextBoundary(); p > 0; p = grafemi.toNextBoundary())
        confini << p;
    // Within one word, more letters never take less room: the longest part that fits is found by halves.
    qsizetype dentro = 0;
    qsizetype fuori = confini.size();
    while (dentro < fuori) {
        const qsizetype mezzo = (dentro + fuori + 1) / 2;
        if (entra(confini[mezzo - 1]))
            dentro = mezzo;
        else
            fuori = mezzo - 1;
    }
    return conPuntini(dentro > 0 ? confini[dentro - 1] : 0);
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
    if (testo.size() > MassimoCaratteriMisurati)
        return false;
    const QRect riquadro = RiquadroScrittura(tessera, Cornice, font, nullptr, Qt::AlignLeft | Qt::AlignTop);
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

FraseAdattata AdattaFrase(const QString& testo, const QFont& font, QSize tessera)
{
    const int passi = int(std::lround((1 - RiduzioneMassima) / PassoAdattamento));
    QFont candidato = font;
    for (int passo = 0; passo <= passi; ++passo) {
        candidato = FontRidotto(font, 1 - passo * PassoAdattamento);
        if (TestoEntraInTessera(testo, candidato, tessera))
            return {.testo = testo, .font = candidato, .ridotta = passo > 0, .troncata = false};
    }
    return {.testo = Tronca(testo, candidato, tessera), .font = candidato, .ridotta = passi > 0, .troncata = true};
}
