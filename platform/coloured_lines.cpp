// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/coloured_lines.h"

#include <QCache>
#include <QMutex>
#include <QPainter>

#include <algorithm>

namespace {
// Where a run of colour stands on its line, from the left.
struct Tratto
{
    qreal da;
    qreal a;
    QColor colore;
};

// What the coloured lines of a layout are made from: its text, where each line stands and what it
// holds and measures, and the colours. The font is compared apart, being no bytes of its own.
QByteArray ChiaveRighe(const QTextLayout& layout, const QList<QTextLayout::FormatRange>& colori)
{
    QByteArray chiave;
    const auto aggiungi = [&chiave](const auto& valore) {
        chiave.append(reinterpret_cast<const char*>(&valore), sizeof(valore));
    };
    const QString& testo = layout.text();
    aggiungi(testo.size());
    chiave.append(reinterpret_cast<const char*>(testo.constData()), testo.size() * qsizetype(sizeof(QChar)));
    aggiungi(layout.lineCount());
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine riga = layout.lineAt(n);
        for (const int numero : {riga.textStart(), riga.textLength()})
            aggiungi(numero);
        for (const qreal misura :
             {riga.x(), riga.y(), riga.width(), riga.naturalTextWidth(), riga.ascent(), riga.descent()})
            aggiungi(misura);
    }
    for (const QTextLayout::FormatRange& colore : colori) {
        for (const int numero : {colore.start, colore.length})
            aggiungi(numero);
        aggiungi(colore.format.foreground().color().rgba64());
    }
    return chiave;
}
} // namespace

RigheColorate::RigheColorate(const QTextLayout& layout, const QList<QTextLayout::FormatRange>& colori)
{
    if (colori.isEmpty())
        return;
    // A game shows the same sentences on tiles of the same size at each opening and each deal:
    // their glyphs are cut by colour once, and kept while they are shown again and again.
    struct Fatte
    {
        QFont font;
        QList<QList<Pezzo>> righe;
    };
    static QMutex guardia;
    // Never freed: its glyphs hold fonts, which are not to outlive the application's font
    // database at the program's end.
    static auto* const fatte = new QCache<QByteArray, Fatte>(200);
    const QByteArray chiave = ChiaveRighe(layout, colori);
    {
        const QMutexLocker chiusa(&guardia);
        if (const Fatte* fatta = fatte->object(chiave); fatta && fatta->font == layout.font()) {
            righe = fatta->righe;
            return;
        }
    }
    Taglia(layout, colori);
    const QMutexLocker chiusa(&guardia);
    fatte->insert(chiave, new Fatte{.font = layout.font(), .righe = righe});
}

void RigheColorate::Taglia(const QTextLayout& layout, const QList<QTextLayout::FormatRange>& colori)
{
    qsizetype prossimo = 0;
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine riga = layout.lineAt(n);
        const int inizio = riga.textStart();
        const int fine = inizio + riga.textLength();
        while (prossimo < colori.size() && colori[prossimo].start + colori[prossimo].length <= inizio)
            ++prossimo;
        const QList<QGlyphRun> corse = riga.glyphRuns();
        // The colour of each of the line's characters, none where no run of colour covers it.
        QList<std::optional<QColor>> coloreDi(fine - inizio);
        for (qsizetype k = prossimo; k < colori.size() && colori[k].start < fine; ++k)
            for (int c = std::max(colori[k].start, inizio); c < std::min(colori[k].start + colori[k].length, fine); ++c)
                coloreDi[c - inizio] = colori[k].format.foreground().color();
        // Where the line is one run of glyphs that are its characters one by one, as a line of
        // Italian in one font is (the spaces that end a broken line have none), each glyph takes
        // its character's colour; otherwise the runs of colour are found by where they stand on
        // the line, which takes longer.
        QStringView caratteri = QStringView(layout.text()).mid(inizio, fine - inizio);
        while (!caratteri.isEmpty() && caratteri.back().isSpace())
            caratteri.chop(1);
        const bool unoAUno =
            corse.size() == 1
            && corse.first().glyphIndexes() == corse.first().rawFont().glyphIndexesForString(caratteri.toString());
        QList<Tratto> tratti;
        for (qsizetype k = prossimo; !unoAUno && k < colori.size() && colori[k].start < fine; ++k) {
            const qreal da = riga.cursorToX(std::max(colori[k].start, inizio));
            const qreal a = riga.cursorToX(std::min(colori[k].start + colori[k].length, fine));
            tratti.append(
                {.da = std::min(da, a), .a = std::max(da, a), .colore = colori[k].format.foreground().color()});
        }
        // The line's glyphs as the layout shaped them, each run split by the colour its glyphs
        // stand in; a glyph in no run of colour keeps the painter's pen.
        QList<Pezzo>& pezzi = righe.emplace_back();
        for (const QGlyphRun& glifi : corse) {
            const QList<quint32> indici = glifi.glyphIndexes();
            const QList<QPointF> posizioni = glifi.positions();
            QList<std::pair<std::optional<QColor>, std::pair<QList<quint32>, QList<QPointF>>>> gruppi;
            for (qsizetype g = 0; g < indici.size(); ++g) {
                // Just inside the glyph, so that one ending where the next run begins is not its.
                const qreal x = posizioni[g].x() + 0.01;
                const auto tratto =
                    std::find_if(tratti.cbegin(), tratti.cend(), [x](const Tratto& t) { return x >= t.da && x < t.a; });
                const std::optional<QColor> colore = unoAUno                   ? coloreDi[g]
                                                     : tratto == tratti.cend() ? std::nullopt
                                                                               : std::optional<QColor>(tratto->colore);
                auto gruppo =
                    std::find_if(gruppi.begin(), gruppi.end(), [&](const auto& g) { return g.first == colore; });
                if (gruppo == gruppi.end())
                    gruppo = gruppi.insert(gruppi.end(), {colore, {}});
                gruppo->second.first.append(indici[g]);
                gruppo->second.second.append(posizioni[g]);
            }
            for (const auto& [colore, glifiDelColore] : gruppi) {
                QGlyphRun parte = glifi;
                parte.setGlyphIndexes(glifiDelColore.first);
                parte.setPositions(glifiDelColore.second);
                pezzi.append({.glifi = parte, .colore = colore});
            }
        }
    }
}

void RigheColorate::Disegna(QPainter& pittore, int n, QPointF posizione) const
{
    const QPen penna = pittore.pen();
    for (const Pezzo& pezzo : righe[n]) {
        pittore.setPen(pezzo.colore ? QPen(*pezzo.colore, penna.widthF()) : penna);
        pittore.drawGlyphRun(posizione, pezzo.glifi);
    }
    pittore.setPen(penna);
}
