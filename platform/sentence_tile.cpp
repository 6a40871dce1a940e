// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sentence_tile.h"

#include "platform/controls.h"
#include "platform/reading_text.h"
#include "platform/zoom.h"

TesseraFrase::TesseraFrase(QWidget* genitore) : EtichettaDisegno(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, Qt::white}});
}

void TesseraFrase::MostraFrase(const QString& frase, const ScritturaLettura& scrittura)
{
    if (!scrittura.Cambia()) {
        setText(frase);
        setAccessibleName(QString());
        return;
    }
    const TestoColorato scritta = scrittura.Scrivi(frase, palette().color(QPalette::Window));
    ImpostaTestoColorato(scritta.testo, scritta.formati);
    // What a voice or a screen reader says: the sentence, not its capitals and dots.
    setAccessibleName(frase);
}

QFont FontTessere(const QString& nome, int dimensione)
{
    QFont font(nome);
    font.setPointSizeF(PuntiZoom(dimensione));
    font.setBold(false);
    return font;
}
