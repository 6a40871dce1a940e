// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QSyntaxHighlighter>

class QTextDocument;

// Colours the syllables of a text box's document, written with its syllable dots, as the tiles
// colour theirs; a paragraph is coloured when it is set or typed into, never when it is painted.
// Without a meta-object of its own, as the core has none: it adds no signal or slot.
class EvidenzaSillabe : public QSyntaxHighlighter
{
public:
    EvidenzaSillabe(QTextDocument* documento, QColor sfondo);

protected:
    void highlightBlock(const QString& testo) override;

private:
    QColor sfondo;
};
