// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/display.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

// Draws the label and a twin that differs only in being forced to plain text, then compares the
// two images pixel by pixel. With "<b>ciao</b>" a label that reads markup shows one bold word,
// while the twin shows the tags, so the result is false.
bool MostraTestoComeScritto(QLabel* etichetta)
{
    // A sibling, so that it inherits the same look from the same parent.
    QLabel gemella(etichetta->parentWidget());
    gemella.hide();
    gemella.setFont(etichetta->font());
    gemella.setPalette(etichetta->palette());
    gemella.setAutoFillBackground(etichetta->autoFillBackground());
    gemella.setFrameStyle(etichetta->frameStyle());
    gemella.setLineWidth(etichetta->lineWidth());
    gemella.setMidLineWidth(etichetta->midLineWidth());
    gemella.setContentsMargins(etichetta->contentsMargins());
    gemella.setAlignment(etichetta->alignment());
    gemella.setWordWrap(etichetta->wordWrap());
    gemella.setMargin(etichetta->margin());
    gemella.setIndent(etichetta->indent());
    gemella.setEnabled(etichetta->isEnabled());
    gemella.setTextFormat(Qt::PlainText);
    gemella.setText(etichetta->text());
    // The same size is needed for equal images and equal line breaks.
    gemella.setGeometry(etichetta->geometry());
    return etichetta->grab().toImage() == gemella.grab().toImage();
}
