// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_menu.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/reading_font.h"
#include "platform/reading_text.h"
#include "platform/twips.h"
#include "shell/feedback_cues.h"
#include "shell/message_boxes.h"
#include "shell/read_aloud.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "tales/picture_chooser.h"
#include "tales/tale_chooser.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace {
// What a button grows by where reading aloud adds its pictogram, at the design's size: three
// quarters of the 49 px button and the few pixels the style leaves before the caption.
constexpr int SpazioPittogrammaTwip = (49 * 3 / 4 + 8) * TwipPerPixel;

// In capitals a long caption is wider than its button: its font is made smaller a step at a time
// until the caption fits inside the button's margins.
void StringiDidascalia(QPushButton* pulsante)
{
    const QStyle* stile = pulsante->style();
    const int spazio = pulsante->width()
                       - 2
                             * (stile->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pulsante)
                                + stile->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pulsante));
    QFont font = pulsante->font();
    // A caption's width grows about as its size: the first step goes most of the way.
    const int larghezza = QFontMetrics(font, pulsante).horizontalAdvance(pulsante->text());
    if (larghezza > spazio)
        font.setPointSizeF(font.pointSizeF() * spazio / larghezza);
    while (QFontMetrics(font, pulsante).horizontalAdvance(pulsante->text()) > spazio && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() * 0.95);
    pulsante->setFont(font);
}
} // namespace

AreaDisegno FormMenu::Area(const Impostazioni& impostazioni)
{
    // Both columns grow by the pictogram's room, and the right one moves over by as much.
    const int larghezza = 9400 + (impostazioni.leggiAdAltaVoce ? 2 * SpazioPittogrammaTwip : 0);
    return {.twip = QSize(larghezza, 5292), .barraMenu = false};
}

FormMenu::FormMenu(QWidget* genitore) : FinestraSchermo(0x00C000C0, Area(Piattaforma().impostazioni), genitore)
{
    setObjectName(QStringLiteral("FormMenu"));

    QPushButton* command2 = AggiungiPulsante("Command2", QStringLiteral("scegli fiaba"), 600, 480, 4000, 13.5);
    QPushButton* command3 = AggiungiPulsante("Command3", QStringLiteral("leggi la fiaba"), 600, 1320, 4000, 13.5);
    QPushButton* command4 =
        AggiungiPulsante("Command4", QStringLiteral("abbina le immagini alle parole"), 600, 2160, 4000, 13.5);
    QPushButton* command5 =
        AggiungiPulsante("Command5", QStringLiteral("abbina le parole alle immagini "), 600, 3000, 4000, 13.5);
    QPushButton* command9 = AggiungiPulsante("Command9", QStringLiteral("Informazioni"), 600, 4080, 3975, 18);
    QPushButton* command6 =
        AggiungiPulsante("Command6", QStringLiteral("riordina le immagini "), 4800, 480, 4000, 13.5);
    QPushButton* command7 = AggiungiPulsante("Command7", QStringLiteral("riordina il testo"), 4800, 1320, 4000, 13.5);
    QPushButton* command8 = AggiungiPulsante("Command8", QStringLiteral("gioca"), 4800, 2160, 4000, 13.5);
    QPushButton* command10 = AggiungiPulsante("Command10", QStringLiteral("scegli il font"), 4800, 3000, 4000, 13.5);
    command1 = AggiungiPulsante("Command1", QStringLiteral("Esci"), 4800, 4080, 3975, 18);

    // The keyboard runs from "Esci" through the buttons in their numbered order.
    QWidget* ordine[] = {command1, command2, command3, command4, command5,
                         command6, command7, command8, command9, command10};
    for (std::size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    connect(command2, &QPushButton::clicked, this, [this] { ScegliFiaba(this); });
    connect(command3, &QPushButton::clicked, this, [this] { AperturaProtetta(Schermo::Lettura); });
    connect(command4, &QPushButton::clicked, this, [this] { AperturaProtetta(Schermo::Gioco2); });
    connect(command5, &QPushButton::clicked, this, [this] { AperturaProtetta(Schermo::Gioco3); });
    connect(command6, &QPushButton::clicked, this, [this] { AperturaProtetta(Schermo::Gioco4); });
    connect(command7, &QPushButton::clicked, this, [this] { AperturaProtetta(Schermo::Gioco5); });
    connect(command8, &QPushButton::clicked, this, &FormMenu::ScegliDisegno);
    connect(command10, &QPushButton::clicked, this, &FormMenu::ScegliFont);
    connect(command9, &QPushButton::clicked, this, [this] { MostraInformazioni(this); });
    // With the class record on, "Esci" hands the PC to the next child: the program ends from "Chi gioca?".
    connect(command1, &QPushButton::clicked, this, [this] {
        if (Piattaforma().registro)
            ApriSchermo(Schermo::ChiGioca, this);
        else
            ChiediUscita(this);
    });

    // Each game its own pictogram: which tiles move, and where to.
    const std::pair<QPushButton*, const char*> pittogrammi[] = {
        {command2, "fiaba"},         {command3, "leggi"},           {command4, "abbina_immagini"},
        {command5, "abbina_parole"}, {command6, "ordina_immagini"}, {command7, "ordina_testo"},
        {command8, "puzzle"},        {command10, "carattere"},      {command9, "informazioni"},
        {command1, "esci"}};
    const int colonnaSinistra = command2->geometry().right();
    for (const auto& [pulsante, nome] : pittogrammi) {
        // Each button grows by its pictogram's room, and the right column moves over by as much.
        const bool destra = pulsante->x() > colonnaSinistra;
        const int spazio =
            AggiungiLetturaPulsante(pulsante, QStringLiteral(":/assets/menu_%1.png").arg(QLatin1String(nome)),
                                    QStringLiteral(":/assets/menu_%1_512.png").arg(QLatin1String(nome)));
        pulsante->setGeometry(pulsante->x() + (destra ? spazio : 0), pulsante->y(), pulsante->width() + spazio,
                              pulsante->height());
    }

    for (QPushButton* pulsante : findChildren<QPushButton*>())
        AdattaScritta(pulsante);

    ImpostaSfondo(static_cast<std::uint32_t>(ColoreCasuale()));
}

QPushButton* FormMenu::AggiungiPulsante(const char* nome, const QString& testo, int left, int top, int width,
                                        double punti)
{
    const ScritturaLettura scrittura(Piattaforma().impostazioni);
    auto* pulsante = new QPushButton(scrittura.Maiuscolo(testo), Fondo());
    pulsante->setObjectName(QString::fromLatin1(nome));
    pulsante->setGeometry(RettangoloTwip(left, top, width, 732));
    pulsante->setFont(FontLettura(FontDesign(QStringLiteral("Arial"), punti, true)));
    if (pulsante->text() != testo)
        StringiDidascalia(pulsante);
    return pulsante;
}

void FormMenu::Attiva()
{
    command1->setFocus();
}

void FormMenu::RichiestaChiusura()
{
    ChiediUscita(this);
}

void FormMenu::AperturaProtetta(Schermo schermo)
{
    if (Stato().FiabaCaricata)
        ApriSchermo(schermo, this);
    else
        MostraErrore(this, QStringLiteral("devi prima scegliere una fiaba"));
}

void FormMenu::ScegliDisegno()
{
    ScegliFile(this, TipoScelta::Disegni, [this](const SceltaFile& scelta) { DisegnoScelto(scelta); });
}

void FormMenu::DisegnoScelto(const SceltaFile& scelta)
{
    Stato().PercorsoDisegno = scelta.percorso;
    if (Stato().PercorsoDisegno.isEmpty()) {
        MostraErrore(this, QStringLiteral("Non hai scelto nessun disegno da ricostruire!"));
        return;
    }
    // The puzzle screen must never open on a picture it cannot show.
    if (const EsitoDisegno esito = CaricaDisegnoScelto(Stato().PercorsoDisegno); !esito.disegno) {
        MostraDisegnoIllegibile(this, Stato().PercorsoDisegno, esito.errore);
        return;
    }
    ApriSchermo(Schermo::Puzzle, this);
}

void FormMenu::ScegliFont()
{
    // A cancelled dialog keeps the font the child or the teacher chose before.
    const SceltaFont scelta =
        Piattaforma().dialoghi->ScegliFont(this, Stato().NomeFont, static_cast<double>(Stato().DimensioneFont));
    if (!scelta.confermata)
        return;
    if (!scelta.nome.isEmpty())
        Stato().NomeFont = scelta.nome;
    // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
    const double arrotondata = std::nearbyint(scelta.dimensione);
    if (arrotondata >= 1 && arrotondata <= 32767)
        Stato().DimensioneFont = static_cast<qint16>(arrotondata);
}
