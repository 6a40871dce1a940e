// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sentence_tile.h"

#include "platform/controls.h"
#include "platform/reading_font.h"
#include "platform/text_fit.h"
#include "platform/zoom.h"

TesseraFrase::TesseraFrase(QWidget* genitore) : EtichettaDisegno(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, Qt::white}});
}

void TesseraFrase::MostraFrase(const QString& testo, const QFont& font, bool adatta)
{
    frase = testo;
    mostrata = testo;
    QFont scelto = font;
    if (adatta) {
        const FraseAdattata adattata = AdattaFrase(testo, FontDisegno(font), MisuraDisegno());
        mostrata = adattata.testo;
        if (adattata.ridotta) {
            // Back at the run's zoom, from the design's size the rule settled on.
            const double z = FattoreZoom();
            scelto.setPointSizeF(adattata.font.pointSizeF() * z);
            if (adattata.font.letterSpacingType() == QFont::AbsoluteSpacing)
                scelto.setLetterSpacing(QFont::AbsoluteSpacing, adattata.font.letterSpacing() * z);
            scelto.setWordSpacing(adattata.font.wordSpacing() * z);
        }
    }
    setFont(scelto);
    setText(mostrata);
}

QString TesseraFrase::Frase() const
{
    return text() == mostrata ? frase : text();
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
