// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sentence_tile.h"

#include "platform/controls.h"
#include "platform/reading_font.h"
#include "platform/reading_text.h"
#include "platform/text_fit.h"
#include "platform/zoom.h"

// Shows a sentence on a bordered tile and tells beforehand whether it would be cut there.
// MostraFrase has the ScritturaLettura write the sentence against the tile's window colour, set
// here, then passes it to EtichettaDisegno. FraseTagliata asks the same SiAdatta, so check and
// tile agree on fitting.
TesseraFrase::TesseraFrase(QWidget* genitore) : EtichettaDisegno(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, Qt::white}});
}

void TesseraFrase::MostraFrase(const QString& frase, const ScritturaLettura& scrittura, const QFont& font, bool adatta)
{
    // With nothing to change, the caller's adatta passes through untouched.
    if (!scrittura.Cambia()) {
        EtichettaDisegno::MostraFrase(frase, font, adatta);
        return;
    }
    // What is fitted is what shows.
    const TestoColorato scritta = scrittura.Scrivi(frase, palette().color(QPalette::Window));
    EtichettaDisegno::MostraFrase(frase, scritta.testo, scritta.formati, font, SiAdatta(scrittura, adatta));
}

bool TesseraFrase::SiAdatta(const ScritturaLettura& scrittura, bool adatta)
{
    return adatta || scrittura.Cambia();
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
    // The size compared is the one before zoom: "Arial" at 9 with no zoom or reading style gives
    // false, at 10 true.
    return ZoomAttivo() || StileLetturaDellaCorsa().Attivo() || nome.compare(NomeFontTessere, Qt::CaseInsensitive) != 0
           || dimensione != DimensioneFontTessere;
}

bool FraseTagliata(const QString& frase, const ScritturaLettura& scrittura, const QFont& font, QSize tessera,
                   bool adatta)
{
    const QString scritta = scrittura.Testo(frase);
    // Fitted text counts as cut only if AdattaFrase still had to truncate it; unfitted text must
    // enter at the font's own size.
    return TesseraFrase::SiAdatta(scrittura, adatta) ? AdattaFrase(scritta, font, tessera).troncata
                                                     : !TestoEntraInTessera(scritta, font, tessera);
}
