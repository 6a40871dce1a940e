// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/syllable_highlighter.h"

#include "platform/reading_text.h"

EvidenzaSillabe::EvidenzaSillabe(QTextDocument* documento, QColor sfondo_)
    : QSyntaxHighlighter(documento), sfondo(sfondo_)
{
    // At once rather than at the next turn of the event loop, so that the box never shows uncoloured.
    rehighlight();
}

void EvidenzaSillabe::highlightBlock(const QString& testo)
{
    for (const QTextLayout::FormatRange& sillaba : ScritturaLettura::Colora(testo, sfondo))
        setFormat(sillaba.start, sillaba.length, sillaba.format);
}
