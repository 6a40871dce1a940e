// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sentence_tile.h"

#include "platform/controls.h"
#include "platform/zoom.h"

#include <QLabel>

void PreparaTesseraFrase(QLabel* etichetta)
{
    etichetta->setFrameStyle(QFrame::Box | QFrame::Plain);
    etichetta->setLineWidth(SpessoreZoom(1));
    etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etichetta->setWordWrap(true);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setAutoFillBackground(true);
    ImpostaColori(etichetta, {{QPalette::Window, Qt::white}});
}

QLabel* CreaTesseraFrase(QWidget* genitore)
{
    auto* etichetta = new QLabel(genitore);
    PreparaTesseraFrase(etichetta);
    return etichetta;
}

QFont FontTessere(const QString& nome, int dimensione)
{
    QFont font(nome);
    font.setPointSizeF(PuntiZoom(dimensione));
    font.setBold(false);
    return font;
}
