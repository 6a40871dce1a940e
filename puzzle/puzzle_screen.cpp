// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/puzzle_screen.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/random_source.h"
#include "platform/reading_font.h"
#include "platform/twips.h"
#include "platform/zoom.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/game_record.h"
#include "shell/message_boxes.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "tales/picture_chooser.h"

#include <QAction>
#include <QFrame>
#include <QRadioButton>

namespace {
// Builds the puzzle screen around a Tesselario board and turns the child's choices into settings
// of that board. The constructor lays out the menu, the board and two framed groups of radio
// buttons, then loads the picture named in the shared state. A click on a level or a way of moving
// sets the board, restarts it and begins a new game in the record, in that order; a new picture
// does the same once it has loaded. The board's puzzleRisolto signal closes the recorded game.
constexpr std::uint32_t Lavanda = 0x00FFC0C0;

struct Livello
{
    qint16 righe;
    qint16 colonne;
};
// In the order of the option1 buttons, whose index picks the entry: "Difficile", index 2, gives 4
// rows of 5 columns.
constexpr std::array<Livello, 3> Livelli = {Livello{3, 3}, Livello{4, 4}, Livello{4, 5}};

QFrame* CreaCornice(const char* nome, int left, int top, int width, int height, QWidget* genitore)
{
    auto* cornice = new QFrame(genitore);
    cornice->setObjectName(QString::fromLatin1(nome));
    cornice->setGeometry(RettangoloTwip(left, top, width, height));
    cornice->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cornice->setLineWidth(SpessoreZoom(1));
    // Without this the frame would not paint the Window colour set below.
    cornice->setAutoFillBackground(true);
    ImpostaColori(cornice, {{QPalette::Window, ColoreDaValore(Lavanda)}});
    return cornice;
}
// The level as the record keeps it: 1 "Facile" to 3 "Difficile".
int LivelloScelto(const std::array<QRadioButton*, 3>& opzioni)
{
    for (std::size_t i = 0; i < opzioni.size(); ++i)
        if (opzioni[i]->isChecked())
            return int(i) + 1;
    // Reached only when no button is checked; the constructor checks one of each group.
    return 0;
}
} // namespace

// The size follows from the controls placed in the constructor: Frame1 ends at 5850 + 1935 = 7785,
// plus the left margin of 360 makes 8145; Frame2 ends at 2655 + 1725 = 4380, plus the top margin
// of 240 makes 4620. Moving or resizing those controls means changing these numbers too.
AreaDisegno FormPuzzle::Area(const Impostazioni&)
{
    return {.twip = QSize(8145, 4620), .barraMenu = true};
}

FormPuzzle::FormPuzzle(QWidget* genitore) : FinestraSchermo(Lavanda, Area(Piattaforma().impostazioni), genitore)
{
    setObjectName(QStringLiteral("FormPuzzle"));
    // A tool window is kept out of the task bar.
    setWindowFlag(Qt::Tool);
    connect(AggiungiVoceMenu(QStringLiteral("mnuInformazioni"), QStringLiteral("Informazioni          ")),
            &QAction::triggered, this, [this] { MostraInformazioni(this); });
    connect(AggiungiVoceMenu(QStringLiteral("mnuDisegno"), QStringLiteral("Cambia disegno                ")),
            &QAction::triggered, this, &FormPuzzle::mnuDisegno_Click);
    connect(AggiungiVoceMenu(QStringLiteral("mnuEsci"), QStringLiteral("Esci")), &QAction::triggered, this,
            [this] { ChiediRitornoMenu(this); });

    tesselario1 = new Tesselario(Fondo());
    tesselario1->setObjectName(QStringLiteral("Tesselario1"));
    tesselario1->setGeometry(RettangoloTwip(360, 240, 3300, 3240));
    tesselario1->setScalaBordi(FattoreZoom());
    // The random source is looked up again at each draw, not kept from the moment the screen is
    // built.
    tesselario1->setGeneratoreCasuale([] { return Piattaforma().casuale->Estrai(); });
    tesselario1->setRighe(4);
    // Four by four is the "Medio" level checked further down. Checking it does not run
    // Option1_Click, so the sizes here and that choice have to agree.
    tesselario1->setColonne(4);

    // Radio buttons exclude each other among children of one parent, so each group needs its own
    // frame: a level and a way of moving can then be chosen side by side.
    QFrame* frame1 = CreaCornice("Frame1", 5850, 495, 1935, 1950, Fondo());
    option1[0] = AggiungiOpzione(frame1, "Option1_0", QStringLiteral("Facile"), 90, 210, 1560);
    option1[1] = AggiungiOpzione(frame1, "Option1_1", QStringLiteral("Medio"), 90, 705, 1425);
    option1[2] = AggiungiOpzione(frame1, "Option1_2", QStringLiteral("Difficile"), 90, 1215, 1425);
    QFrame* frame2 = CreaCornice("Frame2", 5820, 2655, 1935, 1725, Fondo());
    option2[0] = AggiungiOpzione(frame2, "Option2_0", QStringLiteral("scambiare"), 150, 330, 1560);
    option2[1] = AggiungiOpzione(frame2, "Option2_1", QStringLiteral("scivolare"), 165, 840, 1560);
    option1[1]->setChecked(true);
    option2[0]->setChecked(true);

    // Every click restarts, on the option already chosen too: after a solved puzzle that is how
    // the child plays again. Arrow keys within a group click as well; setting the design's
    // choices above does not.
    for (int i = 0; i < 3; ++i)
        connect(option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });

    QWidget* ordine[] = {option1[0], option1[1], option1[2], option2[0], option2[1], tesselario1};
    // Each call links two neighbours, so the pairs must be set in order to form one chain.
    for (std::size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    // The menu opens this screen only on a picture it has checked, so a failure here means the
    // file went away since; the component then shows its empty board.
    DaiDisegno(Stato().PercorsoDisegno);
    tesselario1->ricomincia();
    // Made here but begun only in Attiva or by a click; the handlers use it unchecked, so it must
    // exist before the constructor ends.
    partita = new PartitaRegistrata(QStringLiteral("FormPuzzle"), this);
    connect(tesselario1, &Tesselario::puzzleRisolto, partita, &PartitaRegistrata::Finita);
}

QRadioButton* FormPuzzle::AggiungiOpzione(QFrame* cornice, const char* nome, const QString& testo, int left, int top,
                                          int width)
{
    auto* opzione = new QRadioButton(testo, cornice);
    opzione->setObjectName(QString::fromLatin1(nome));
    opzione->setGeometry(RettangoloTwip(left, top, width, 495));
    opzione->setFont(FontLettura(FontDesign(QStringLiteral("Arial"), 12, true)));
    AdattaScritta(opzione);
    return opzione;
}

// Replaces the picture only when loading succeeds. It does not restart the board: callers do that,
// and decide whether to show the error.
QString FormPuzzle::DaiDisegno(const QString& percorso)
{
    const EsitoDisegno esito = CaricaDisegnoScelto(percorso);
    if (esito.disegno)
        tesselario1->setPicture(esito.disegno->Dati());
    return esito.errore;
}

// Takes an index from 0 to 2, used unchecked in Livelli. The record counts levels from 1, so index
// 0 is noted as level 1.
void FormPuzzle::Option1_Click(int indice)
{
    tesselario1->setColonne(Livelli[indice].colonne);
    tesselario1->setRighe(Livelli[indice].righe);
    tesselario1->ricomincia();
    partita->Inizia(indice + 1);
}

// Index 0 is "scambiare", any other "scivolare". The level does not change, so it is read back
// from the buttons for the record.
void FormPuzzle::Option2_Click(int indice)
{
    tesselario1->setScambio(indice == 0);
    tesselario1->ricomincia();
    partita->Inizia(LivelloScelto(option1));
}

// The choice comes back through the callback, so what follows it belongs in DisegnoScelto, not
// after this call.
void FormPuzzle::mnuDisegno_Click()
{
    ScegliFile(this, TipoScelta::Disegni, [this](const SceltaFile& scelta) { DisegnoScelto(scelta); });
}

void FormPuzzle::DisegnoScelto(const SceltaFile& scelta)
{
    // No path means nothing was chosen: the board, the shared state and the recorded game are left
    // alone.
    if (scelta.percorso.isEmpty()) {
        MostraErrore(this, QStringLiteral("Non hai scelto nessun disegno da ricostruire!"));
        return;
    }
    Stato().PercorsoDisegno = scelta.percorso;
    if (const QString errore = DaiDisegno(scelta.percorso); !errore.isEmpty()) {
        // The puzzle in progress stays as it is.
        MostraDisegnoIllegibile(this, scelta.percorso, errore);
        return;
    }
    // Level and way of moving stay as chosen; only the picture is new, and it counts as a new
    // game.
    tesselario1->ricomincia();
    partita->Inizia(LivelloScelto(option1));
}

// Begins the recorded game only; the board itself was already started by the constructor or by the
// last choice.
void FormPuzzle::Attiva()
{
    partita->Inizia(LivelloScelto(option1));
    // The keyboard starts at the first control of the keyboard order, whichever level is chosen.
    option1[0]->setFocus();
}

// Closing the window asks the same question as the "Esci" command.
void FormPuzzle::RichiestaChiusura()
{
    ChiediRitornoMenu(this);
}
