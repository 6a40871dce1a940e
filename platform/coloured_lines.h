// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QTextLayout>

#include <optional>

class QPainter;

// The lines of a laid-out text cut where its colour changes, so that a label paints coloured
// syllables from the glyphs the layout shaped once for the whole text: colours set on the layout
// itself would have it shape every syllable apart, which costs far more than the painting.
class RigheColorate
{
public:
    RigheColorate() = default;
    // The colours as the layout's positions, ascending and apart, as ScritturaLettura::Colora
    // gives them; only their foreground counts.
    RigheColorate(const QTextLayout& layout, const QList<QTextLayout::FormatRange>& colori);

    bool Vuote() const { return righe.isEmpty(); }
    // Line n where QTextLine::draw would put it, each piece in its colour, the rest in the
    // painter's pen.
    void Disegna(QPainter& pittore, int n, QPointF posizione) const;

private:
    struct Pezzo
    {
        QGlyphRun glifi;
        std::optional<QColor> colore;
    };
    void Taglia(const QTextLayout& layout, const QList<QTextLayout::FormatRange>& colori);

    QList<QList<Pezzo>> righe;
};
