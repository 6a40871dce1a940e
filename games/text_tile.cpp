#include "games/text_tile.h"

#include "platform/controls.h"
#include "platform/zoom.h"
#include "shell/shared_state.h"

TesseraTesto::TesseraTesto(QWidget* genitore) : QLabel(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // A sentence is shown as the tale file writes it, even where it looks like markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, Qt::white}});
}

void TesseraTesto::PreparaParte(int k)
{
    QFont font(Stato().NomeFont);
    font.setPointSizeF(PuntiZoom(Stato().DimensioneFont));
    font.setBold(false);
    setFont(font);
    setText(Stato().Brani[k]);
}
