// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/reading_screen.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/design_label.h"
#include "platform/reading_font.h"
#include "platform/reading_text.h"
#include "platform/sentence_tile.h"
#include "platform/syllable_highlighter.h"
#include "platform/twips.h"
#include "platform/zoom.h"
#include "screens/tale_listening.h"
#include "shell/author_panel.h"
#include "shell/feedback_cues.h"
#include "shell/message_boxes.h"
#include "shell/read_aloud.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QAction>
#include <QLabel>

AreaDisegno Form1::Area(const Impostazioni& impostazioni)
{
    // Reading aloud puts its button at the right of the title, with the design's margin beyond it.
    return {.twip = QSize(impostazioni.leggiAdAltaVoce ? 10710 : 9495, 6855), .barraMenu = true};
}

Form1::Form1(QWidget* genitore)
    : FinestraSchermo(0x00FFFF00, Area(Piattaforma().impostazioni), genitore),
      label1(new EtichettaDisegno(Fondo())),
      text1(new CasellaTesto(Fondo()))
{
    setObjectName(QStringLiteral("Form1"));
    connect(
        AggiungiVoceMenu(QStringLiteral("MenuInformazioni"), QStringLiteral("Autore") + QString(19, QLatin1Char(' '))),
        &QAction::triggered, this, [this] { frame1->MostraAutore(); });
    connect(AggiungiVoceMenu(QStringLiteral("mnuEsci"), QStringLiteral("Esci")), &QAction::triggered, this,
            [this] { ChiediRitornoMenu(this); });

    label1->setObjectName(QStringLiteral("Label1"));
    label1->ImpostaRettangoloTwip(QRect(240, 120, 9015, 1095));
    label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    label1->setLineWidth(SpessoreZoom(1));
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1->setWordWrap(true);
    // A title is shown as the tale file writes it, even where it looks like markup.
    label1->setTextFormat(Qt::PlainText);
    label1->setAutoFillBackground(true);
    ImpostaColori(label1, {{QPalette::Window, ColoreDaValore(0x00FFFFFF)},
                           {QPalette::WindowText, ColoreDaValore(ColoriSistema::TestoPulsante)}});
    label1->setFont(FontDesign(QStringLiteral("Arial"), 14.25, true));

    text1->setObjectName(QStringLiteral("Text1"));
    text1->setGeometry(RettangoloTwip(240, 1320, 9015, 5415));
    text1->setFont(FontDesign(QStringLiteral("Arial"), 12, true));
    // A child playing with keys reads the tale; a key pressed by chance must not change it.
    text1->setReadOnly(Piattaforma().impostazioni.giocaConTastiera);

    frame1 = new PannelloAutore(2040, 600, Fondo());

    // The steps of the screen's loading, in their order; the design's bold stays.
    ImpostaSfondo(static_cast<std::uint32_t>(ColoreCasuale()));
    QFont fontTesto = text1->font();
    fontTesto.setFamily(Stato().NomeFont);
    QFont fontTitolo = label1->font();
    fontTitolo.setFamily(Stato().NomeFont);
    fontTitolo.setPointSizeF(PuntiZoom(Stato().DimensioneFont + 4));
    fontTesto.setPointSizeF(PuntiZoom(Stato().DimensioneFont));
    ImpostaSpaziatura(fontTitolo, StileLetturaDellaCorsa().spaziatura);
    ImpostaSpaziatura(fontTesto, StileLetturaDellaCorsa().spaziatura);
    text1->setFont(fontTesto);
    const ScritturaLettura scrittura(Piattaforma().impostazioni);
    const QString titolo = TestoPerSchermo(Stato().DatiFiaba(1) + QStringLiteral("\r\n") + Stato().DatiFiaba(2));
    QString testo;
    for (const QString& brano : Stato().Brani())
        testo += brano + QStringLiteral("\r\n\r\n");
    if (scrittura.Cambia()) {
        const TestoColorato scritto = scrittura.Scrivi(titolo, label1->palette().color(QPalette::Window));
        // Fitted as written: the capitals and dots take room the typed title did not.
        label1->MostraFrase(titolo, scritto.testo, scritto.formati, fontTitolo, true);
        text1->ImpostaTesto(scrittura.Testo(testo));
        if (Piattaforma().impostazioni.sillabe)
            new EvidenzaSillabe(text1->document(), text1->palette().color(QPalette::Base));
    } else {
        label1->MostraFrase(titolo, fontTitolo, FrasiDaAdattare(Stato().NomeFont, Stato().DimensioneFont));
        text1->ImpostaTesto(testo);
    }

    // Beside the title, as high as its box; under the author panel, which covers it when shown.
    if (Narratore* voce = VoceAttiva()) {
        QStringList letture = {Stato().DatiFiaba(1), Stato().DatiFiaba(2)};
        for (const QString& brano : Stato().Brani())
            letture.append(brano);
        auto* ascolto = new ComandoAscolto(voce, letture, text1, Fondo());
        ascolto->setGeometry(RettangoloTwip(9375, 120, 1095, 1095));
        ascolto->stackUnder(frame1);
    }
}

void Form1::Attiva()
{
    text1->setFocus();
}

void Form1::RichiestaChiusura()
{
    ChiediRitornoMenu(this);
}
