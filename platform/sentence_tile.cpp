#include "platform/sentence_tile.h"

#include <QLabel>
#include <QPalette>

QLabel* CreaTesseraFrase(QWidget* genitore)
{
    auto* etichetta = new QLabel(genitore);
    etichetta->setFrameStyle(QFrame::Box | QFrame::Plain);
    etichetta->setLineWidth(1);
    etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etichetta->setWordWrap(true);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setAutoFillBackground(true);
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::Window, Qt::white);
    tavolozza.setColor(QPalette::Disabled, QPalette::Window, Qt::white);
    etichetta->setPalette(tavolozza);
    return etichetta;
}

QFont FontTessere(const QString& nome, int dimensione)
{
    QFont font(nome);
    font.setPointSize(dimensione);
    font.setBold(false);
    return font;
}
