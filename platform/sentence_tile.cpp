// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sentence_tile.h"

#include "platform/controls.h"
#include "platform/reading_font.h"
#include "platform/zoom.h"

TesseraFrase::TesseraFrase(QWidget* genitore) : EtichettaDisegno(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, Qt::white}});
}

QFont FontTessere(const QString& nome, int dimensione)
{
    QFont font(nome);
    font.setPointSizeF(PuntiZoom(dimensione));
    font.setBold(false);
    ImpostaSpaziatura(font, StileLetturaDellaCorsa().spaziatura);
    return font;
}

bool FrasiDaAdattare(const QString& nome, int dimensione)
{
    return ZoomAttivo() || StileLetturaDellaCorsa().Attivo() || nome.compare(NomeFontTessere, Qt::CaseInsensitive) != 0
           || dimensione != DimensioneFontTessere;
}
