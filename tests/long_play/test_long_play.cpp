// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "platform/screen_window.h"
#include "platform/twips.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/navigation.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace {
// Drives the tale games and the puzzle through real mouse, key and menu events for thousands of
// steps, comparing the screens with an independent model after each one. A seeded generator picks
// the events and also feeds the program's random draws, so a failing run can be repeated. Screens
// are opened from the menu and left through the exit question, with the scripted answers placed in
// AmbienteProva before the action that asks for them. Two more tests use the same helpers: one
// goes round the screens checking that those left are deleted, the other carries the drop counters
// across their 16-bit limit.
const double QuasiUno = std::nextafter(1.0, 0.0);
// The counters are qint16, so 32767 is the highest count they can show; the model stops there too
// instead of wrapping.
constexpr int Massimo = std::numeric_limits<qint16>::max();
const QString TestoCompletamento = QStringLiteral("Hai riordinato esattamente i disegni");
const QString TestoRitorno = QStringLiteral("Vuoi tornare al menù?");

// The length of a run can be shortened (a sanitizer build) or lengthened (a soak) from outside.
int NumeroDaAmbiente(const char* nome, int predefinito)
{
    // Zero is accepted and gives a run of no events or rounds; an unset, unreadable or negative
    // value falls back to the default.
    bool letto = false;
    const int valore = qEnvironmentVariableIntValue(nome, &letto);
    return letto && valore >= 0 ? valore : predefinito;
}

// Every screen that still exists, shown or not.
int SchermiEsistenti()
{
    // topLevelWidgets() lists hidden windows too, so a screen that was closed but not yet deleted
    // is still counted.
    int quanti = 0;
    for (QWidget* finestra : QApplication::topLevelWidgets())
        quanti += qobject_cast<FinestraSchermo*>(finestra) != nullptr;
    return quanti;
}

// Searches all descendants by object name and gives null if the name is absent or the type
// differs. Callers use the result unchecked, so a renamed widget stops the test at once.
template <typename T = QWidget> T* Figlio(QObject* genitore, const QString& nome)
{
    return genitore->findChild<T*>(nome);
}

// The text a counter label must show: zero is "0" with no space, any other count has one space in
// front, so 7 is " 7".
QString Contatore(int valore)
{
    return valore == 0 ? QStringLiteral("0") : QLatin1Char(' ') + QString::number(valore);
}

// The tale and the puzzle picture, and the menu with the tale chosen through its chooser.
FinestraSchermo* PreparaMenu(AmbienteProva& ambiente, FinestraSchermo* menu = nullptr)
{
    const QString fiaba = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // Written now although only the puzzle needs it: Apri and CambiaDisegno later name this same
    // path as the chosen file.
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(320, 240), Qt::blue);
    if (!menu)
        menu = ApriSchermo(Schermo::Menu);
    // The chooser's answer must be in place before the click, because the click is what opens the
    // chooser.
    ambiente.dialoghi.file = {{fiaba, QStringLiteral("lupo.TXT")}};
    QTest::mouseClick(Figlio<QPushButton>(menu, QStringLiteral("Command2")), Qt::LeftButton);
    // Null means that the tale did not load; the caller must check it before using the menu.
    return Stato().FiabaCaricata ? menu : nullptr;
}

// Pairs the object name of a menu button with that of the screen it must open, so that Apri can
// check where the click led.
struct Meta
{
    const char* pulsante;
    const char* schermo;
};
// The order matters, since tests pick entries by index: 1 to 5 are the screens the monkey plays,
// and 4 is the game used for the counters.
constexpr Meta Mete[] = {{"Command3", "Form1"}, {"Command4", "Form2"}, {"Command5", "Form3"},
                         {"Command6", "Form4"}, {"Command7", "Form5"}, {"Command8", "FormPuzzle"}};

// Opens a screen from the menu; for "gioca" the chooser gives the puzzle picture.
FinestraSchermo* Apri(AmbienteProva& ambiente, FinestraSchermo* menu, const Meta& meta)
{
    if (qstrcmp(meta.pulsante, "Command8") == 0)
        ambiente.dialoghi.file = {
            {ambiente.Cartella() + QStringLiteral("/immagini/mare.jpg"), QStringLiteral("mare.jpg")}};
    // The click replaces the menu with the new screen, so the caller's menu pointer must not be
    // used again after a successful opening.
    QTest::mouseClick(Figlio<QPushButton>(menu, QString::fromLatin1(meta.pulsante)), Qt::LeftButton);
    FinestraSchermo* schermo = SoloSchermo();
    return schermo && schermo->objectName() == QLatin1String(meta.schermo) ? schermo : nullptr;
}

// Leaves a screen by answering Yes and returns the menu that takes its place. That menu is a new
// object, so callers must store the result over their old pointer; null means that the menu did
// not come up.
FinestraSchermo* EsciSi(AmbienteProva& ambiente, FinestraSchermo* schermo)
{
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Figlio<QAction>(schermo, QStringLiteral("mnuEsci"))->trigger();
    FinestraSchermo* menu = SoloSchermo();
    return menu && menu->objectName() == QLatin1String("FormMenu") ? menu : nullptr;
}

// The seeded source of everything the monkey does, and of every draw the program takes.
class Caso
{
public:
    // The same seed gives the same run only with the same standard library, as the standard fixes
    // the output of mt19937 but not the algorithm of the distributions.
    explicit Caso(std::uint32_t seme) : generatore(seme) {}
    // Both ends are included, and da must not be greater than a.
    int Tra(int da, int a) { return std::uniform_int_distribution<int>(da, a)(generatore); }
    double Uniforme() { return std::uniform_real_distribution<double>(0.0, 1.0)(generatore); }
    bool Moneta(double p) { return Uniforme() < p; }
    // QRect::right() and bottom() are the last pixels inside, which suits the inclusive Tra. The
    // rectangle must not be empty, or right() would be less than left().
    QPoint PuntoIn(const QRect& r) { return QPoint(Tra(r.left(), r.right()), Tra(r.top(), r.bottom())); }
    // Tops the queue up to 16 draws before an event. The draws come from the same generator as the
    // events, so the number the program consumes also shifts what the monkey does next.
    void Rifornisci(CasualeFinto& casuale)
    {
        while (casuale.estrazioni.size() < 16)
            casuale.estrazioni.push_back(Uniforme());
    }

private:
    std::mt19937 generatore;
};

// Mouse events are sent to the window handle, so every rectangle must be in window coordinates.
// mapTo needs finestra to be an ancestor of elemento.
QRect InFinestra(const QWidget* finestra, const QWidget* elemento)
{
    return QRect(elemento->mapTo(finestra, QPoint(0, 0)), elemento->size());
}

// A point beyond one of the window's edges.
QPoint FuoriFinestra(Caso& caso, const QWidget* finestra)
{
    const int w = finestra->width();
    const int h = finestra->height();
    // Left, right, above, below. Pixels inside run from 0 to w - 1, so x = w is the first one
    // outside: a width of 400 gives 400 to 460 in case 1. The first two cases also cover the
    // corners.
    switch (caso.Tra(0, 3)) {
    case 0:
        return {caso.Tra(-60, -1), caso.Tra(-60, h + 60)};
    case 1:
        return {caso.Tra(w, w + 60), caso.Tra(-60, h + 60)};
    case 2:
        return {caso.Tra(0, w - 1), caso.Tra(-60, -1)};
    default:
        return {caso.Tra(0, w - 1), caso.Tra(h, h + 60)};
    }
}

// What a run reached, so that a run that never got to the states it claims to test fails.
struct Copertura
{
    // These totals run over all the screens of a run and are not cleared by a reset of the
    // counters, unlike the fields of the same name in PartitaGioco.
    int giuste = 0;
    int sbagliate = 0;
    int completamenti = 0;
    int riprove = 0;
    // This and the next two count drags that ended without a judgement: over the open panel, over
    // a locked tile, outside the window.
    int sulPannello = 0;
    int suBloccate = 0;
    int fuori = 0;
    int mossePuzzle = 0;
    int ricominciPuzzle = 0;
};

// One game screen played by the monkey. It keeps its own model of what every event must do (which
// drag is under way, which drop is judged and how, the counts, the boxes) and after each event
// checks the screen and the board against it.
class PartitaGioco
{
public:
    // The environment outlives a single screen, so the sound and message counts start from what is
    // already recorded there. Members are initialised in declaration order: gioco must stay
    // declared before the widgets that are looked up through it.
    PartitaGioco(AmbienteProva& ambiente_, Caso& caso_, Copertura& copertura_, FormGioco* gioco_)
        : ambiente(ambiente_),
          caso(caso_),
          copertura(copertura_),
          gioco(gioco_),
          sagoma(Figlio(gioco, QStringLiteral("SagomaTrascinamento"))),
          pannello(Figlio(gioco, QStringLiteral("Frame1"))),
          riprova(Figlio<QPushButton>(gioco, QStringLiteral("Command1"))),
          iconaSi(Figlio(gioco, QStringLiteral("ComandoIconaSi"))),
          iconaNo(Figlio(gioco, QStringLiteral("ComandoIconaNo"))),
          etichettaEsatti(Figlio<QLabel>(gioco, QStringLiteral("EtichettaEsatti"))),
          etichettaErrati(Figlio<QLabel>(gioco, QStringLiteral("EtichettaErrati"))),
          suoniVisti(ambiente.suono.suonati.size()),
          messaggiAttesi(ambiente.dialoghi.messaggi.size())
    {
        // Everything but the tiles and the panel: what a drop may land on and must ignore.
        for (QWidget* w : gioco->Fondo()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The tiles are recognised by comparing pointers with the six that TesseraDi gives, so
            // any other direct child counts as a fixed element.
            bool tessera = false;
            for (int k = 0; k < 6; ++k)
                tessera |= TesseraDi(gioco, k) == w;
            if (!tessera && w != pannello && w != sagoma)
                fissi.append(w);
        }
    }

    // Plays one random event, letting the action called update the model, then compares
    // everything. What may happen depends on whether a button is held, so the model never has two
    // buttons down.
    void Evento()
    {
        caso.Rifornisci(ambiente.casuale);
        // Cleared for each event, so that anything but a judged drop is expected to make no sound.
        atteso.reset();
        if (premuto != Qt::NoButton) {
            // The menu still works while a finger is down: the panel may come up under the drag.
            const double r = caso.Uniforme();
            // With a button held: 4% reset, 6% panel, 30% move and 60% release, which keeps most
            // drags short.
            if (r < 0.04)
                Azzera();
            else if (r < 0.10)
                MostraPannello();
            else if (r < 0.40)
                Muovi(PuntoCasuale());
            else
                Rilascia(premuto, PuntoCasuale());
        } else {
            const double r = caso.Uniforme();
            // When the retry button is hidden its share falls to the next branch: r = 0.15 skips
            // CliccaRiprova and resets the counters, because it is also below 0.23.
            if (r < 0.08)
                Muovi(PuntoCasuale());
            else if (r < 0.11)
                Rilascia(Qt::LeftButton, PuntoCasuale());
            else if (r < 0.20 && riprova->isVisible())
                CliccaRiprova();
            else if (r < 0.23)
                Azzera();
            else if (r < 0.27)
                MostraPannello();
            else if (r < 0.29)
                ChiediUscita(false);
            else if (r < 0.30)
                ChiediUscita(true);
            else
                Premi(caso.Moneta(0.9) ? Qt::LeftButton : Qt::RightButton, PuntoCasuale());
        }
        Verifica();
    }

    // Ends a drag still under way, so that the screen can be left with no button held.
    void Lascia()
    {
        // A button still held means that the last event was no release, so atteso is already
        // empty; releasing outside the window cannot fill it, since no tile is there.
        if (premuto != Qt::NoButton) {
            Rilascia(premuto, FuoriFinestra(caso, gioco));
            Verifica();
        }
    }

private:
    // Goes by geometry alone and gives -1 where there is no tile. It does not know that the panel
    // may cover a tile, so callers test SulPannello first or give it precedence.
    int TesseraIn(QPoint p) const
    {
        for (int k = 0; k < 6; ++k)
            if (InFinestra(gioco, TesseraDi(gioco, k)).contains(p))
                return k;
        return -1;
    }

    bool SulPannello(QPoint p) const { return pannelloVisibile && InFinestra(gioco, pannello).contains(p); }

    QPoint PuntoCasuale()
    {
        const double r = caso.Uniforme();
        // Shares: 55% a tile, 15% a fixed element, 8% the panel, 10% outside, 12% anywhere. With
        // the panel hidden its 8% goes to the points outside, as r = 0.75 is also below 0.88.
        if (r < 0.55)
            return caso.PuntoIn(InFinestra(gioco, TesseraDi(gioco, caso.Tra(0, 5))));
        if (r < 0.70)
            return caso.PuntoIn(InFinestra(gioco, fissi[caso.Tra(0, int(fissi.size()) - 1)]));
        if (r < 0.78 && pannelloVisibile)
            return caso.PuntoIn(InFinestra(gioco, pannello));
        if (r < 0.88)
            return FuoriFinestra(caso, gioco);
        // Anywhere below the menu bar, whose items are chosen by name, not by chance.
        return caso.PuntoIn(InFinestra(gioco, gioco->Fondo()));
    }

    void Premi(Qt::MouseButton tasto, QPoint p)
    {
        // Sent to the window and not to a chosen widget, so that Qt itself decides which widget
        // under the point receives it, as with a real mouse.
        QTest::mousePress(gioco->windowHandle(), tasto, {}, p);
        premuto = tasto;
        // The right button is remembered as held, but must start neither a drag nor a click.
        if (tasto != Qt::LeftButton)
            return;
        // The order follows what lies on top: a press on the open panel must not reach the retry
        // button or a tile beneath it.
        if (SulPannello(p)) {
            // The panel hides on the release over it that ends this press.
            pannelloPremuto = true;
            return;
        }
        if (riprova->isVisible() && InFinestra(gioco, riprova).contains(p)) {
            // A press on the button is only half a click; Rilascia counts it if the release is
            // over the button too.
            riprovaPremuto = true;
            return;
        }
        const int k = TesseraIn(p);
        // A locked tile cannot be picked up, so trascinata stays at -1 and the drag outline is
        // expected to remain hidden.
        if (k >= 0 && !gioco->Tavola().LeggiTessera(k).bloccata)
            trascinata = k;
    }

    void Muovi(QPoint p) { QTest::mouseMove(gioco->windowHandle(), p); }

    void Rilascia(Qt::MouseButton tasto, QPoint p)
    {
        // Kept aside because trascinata is cleared before the drop is judged.
        const int sorgente = trascinata;
        // Worked out before the release is sent: a successful click hides the button, and the
        // visibility test would then fail.
        const bool cliccaRiprova = riprovaPremuto && riprova->isVisible() && InFinestra(gioco, riprova).contains(p);
        // A stray left release with nothing held leaves premuto as it is; the rest then runs with
        // no source tile and expects nothing to happen.
        if (tasto == premuto)
            premuto = Qt::NoButton;
        if (tasto == Qt::LeftButton) {
            trascinata = -1;
            riprovaPremuto = false;
            // The press is forgotten wherever the release falls, but the panel closes only if both
            // were over it.
            if (std::exchange(pannelloPremuto, false) && SulPannello(p))
                pannelloVisibile = false;
            // The target is read before the release is sent, because a right drop moves the tiles
            // and changes the slots they stand on.
            const int bersaglio = TesseraIn(p);
            const StatoTessera& t = gioco->Tavola().LeggiTessera(bersaglio);
            // The order of the cases sets the precedence: the panel covers the tiles, and a locked
            // tile gives no judgement. A drop is right when the target stands on the home slot of
            // the dragged tile: with tile 5 on slot 0, dropping tile 0 on it is right and tile 1
            // is wrong. Dropping a tile on itself or on no tile leaves atteso empty.
            if (sorgente >= 0 && SulPannello(p))
                ++copertura.sulPannello;
            else if (sorgente >= 0 && bersaglio >= 0 && bersaglio != sorgente && t.bloccata)
                ++copertura.suBloccate;
            else if (sorgente >= 0 && !gioco->rect().contains(p))
                ++copertura.fuori;
            else if (sorgente >= 0 && bersaglio >= 0 && bersaglio != sorgente)
                atteso = t.segnoPosto == sorgente ? EsitoRilascio::Giusto : EsitoRilascio::Sbagliato;
        }
        QTest::mouseRelease(gioco->windowHandle(), tasto, {}, p);
        if (cliccaRiprova)
            DopoRiprova();
        if (atteso)
            DopoGiudizio();
    }

    void CliccaRiprova()
    {
        QTest::mouseClick(gioco->windowHandle(), Qt::LeftButton, {}, InFinestra(gioco, riprova).center());
        DopoRiprova();
    }

    // A retry must deal an unsolved board with no tile locked. The counts and the last judgement
    // are left alone in the model, so Verifica also fails if the retry clears them.
    void DopoRiprova()
    {
        ++copertura.riprove;
        QVERIFY(!riprova->isVisible());
        QVERIFY(!gioco->Tavola().Controlla());
        for (int k = 0; k < 6; ++k)
            QVERIFY(!gioco->Tavola().LeggiTessera(k).bloccata);
    }

    void DopoGiudizio()
    {
        // Unlike atteso, this survives later events, because the faces and the background keep
        // telling the last judged drop.
        ultimo = atteso;
        if (*atteso == EsitoRilascio::Giusto) {
            // At the limit another drop changes nothing: min(32767 + 1, 32767) is 32767.
            giuste = std::min(giuste + 1, Massimo);
            ++copertura.giuste;
        } else {
            sbagliate = std::min(sbagliate + 1, Massimo);
            ++copertura.sbagliate;
        }
        // Asked after the release, so it sees the board with this drop applied. Completing it must
        // bring exactly one message and the retry button.
        if (gioco->Tavola().Controlla()) {
            ++messaggiAttesi;
            ++copertura.completamenti;
            QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, TestoCompletamento);
            QVERIFY(riprova->isVisible());
        }
    }

    // Only the counts go back to zero; the board, a drag under way and the last judgement must
    // stay as they were.
    void Azzera()
    {
        Figlio<QAction>(gioco, QStringLiteral("MenuAzzera"))->trigger();
        giuste = sbagliate = 0;
    }

    void MostraPannello()
    {
        Figlio<QAction>(gioco, QStringLiteral("MenuInformazioni"))->trigger();
        pannelloVisibile = true;
    }

    // "Esci" or a close request from outside, answered No by the scripted box.
    void ChiediUscita(bool daFuori)
    {
        // Raised first, because the wait below compares against it.
        ++messaggiAttesi;
        if (daFuori) {
            gioco->close();
            QCoreApplication::processEvents();
        } else {
            Figlio<QAction>(gioco, QStringLiteral("mnuEsci"))->trigger();
        }
        // Keeps the event loop running until the question has been recorded, since a close request
        // may be handled later than the call; it fails if the time runs out.
        QTRY_COMPARE(ambiente.dialoghi.messaggi.size(), messaggiAttesi);
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, TestoRitorno);
    }

    void Verifica()
    {
        // A failed check in a helper returns only from that helper, so the flag is tested here to
        // keep one failure from causing a string of others.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(SoloSchermo(), gioco);

        // Exactly one cue for a judged drop, of its kind, and none for anything else.
        const QStringList& suonati = ambiente.suono.suonati;
        // QCOMPARE wants both sides of the same type, hence the cast.
        QCOMPARE(suonati.size() - suoniVisti, qsizetype(atteso ? 1 : 0));
        if (atteso) {
            const QString cue = QFileInfo(suonati.constLast()).fileName();
            QCOMPARE(cue.startsWith(QLatin1String("si")), *atteso == EsitoRilascio::Giusto);
        }
        suoniVisti = suonati.size();
        QCOMPARE(int(Stato().ContaEsatti), giuste);
        QCOMPARE(int(Stato().ContaErrati), sbagliate);
        QCOMPARE(etichettaEsatti->text(), Contatore(giuste));
        QCOMPARE(etichettaErrati->text(), Contatore(sbagliate));
        // Compares the running total, so a box that nobody expected fails here even if its text is
        // never looked at.
        QCOMPARE(ambiente.dialoghi.messaggi.size(), messaggiAttesi);

        // The faces and the background tell the last judged drop.
        QCOMPARE(iconaSi->isVisible(), ultimo != EsitoRilascio::Sbagliato);
        // An empty optional differs from both values, so before the first judged drop both faces
        // are expected to be visible.
        QCOMPARE(iconaNo->isVisible(), ultimo != EsitoRilascio::Giusto);
        // Background 0 belongs to a wrong drop and to no right one; before the first judgement the
        // background is not checked.
        if (ultimo)
            QCOMPARE(gioco->Sfondo() == 0, *ultimo == EsitoRilascio::Sbagliato);

        // The tiles stand on a permutation of the slots; locked ones at home and disabled.
        const TavolaTessere& tavola = gioco->Tavola();
        // Both lists are sorted and compared below. Two tiles on one slot would repeat a pair in
        // occupati and leave out another, so equal lists mean that every slot is taken once.
        QList<std::pair<int, int>> occupati;
        QList<std::pair<int, int>> posti;
        for (int k = 0; k < 6; ++k) {
            const StatoTessera& t = tavola.LeggiTessera(k);
            const Posto& casa = tavola.Posti()[k];
            occupati.append({t.left, t.top});
            posti.append({casa.left, casa.top});
            QCOMPARE(TesseraDi(gioco, k)->pos(), PuntoTwip(t.left, t.top));
            QCOMPARE(TesseraDi(gioco, k)->isEnabled(), !t.bloccata);
            if (t.bloccata) {
                QCOMPARE(t.left, casa.left);
                QCOMPARE(t.top, casa.top);
            } else {
                // Must come before the next line, which reads the optional: on failure QVERIFY
                // leaves the function.
                QVERIFY(t.segnoPosto.has_value());
                // The extra parentheses keep the comma inside the braces from being read as a
                // macro argument separator.
                QCOMPARE(tavola.Posti()[*t.segnoPosto], (Posto{t.left, t.top}));
            }
        }
        std::sort(occupati.begin(), occupati.end());
        std::sort(posti.begin(), posti.end());
        QCOMPARE(occupati, posti);
        // One direction only: a visible button requires a solved board. The other direction is
        // checked in DopoGiudizio at the moment the board is completed.
        if (riprova->isVisible())
            QVERIFY(tavola.Controlla());

        // The drag layer agrees with the model on whether a tile is being dragged.
        QCOMPARE(sagoma->isVisible(), trascinata >= 0);
        QCOMPARE(pannello->isVisible(), pannelloVisibile);
    }

    AmbienteProva& ambiente;
    Caso& caso;
    Copertura& copertura;
    FormGioco* gioco;
    QWidget* sagoma;
    QWidget* pannello;
    QPushButton* riprova;
    QWidget* iconaSi;
    QWidget* iconaNo;
    QLabel* etichettaEsatti;
    QLabel* etichettaErrati;
    QList<QWidget*> fissi;

    Qt::MouseButton premuto = Qt::NoButton;
    // Index of the tile being dragged, or -1 when there is none.
    int trascinata = -1;
    bool riprovaPremuto = false;
    bool pannelloVisibile = false;
    bool pannelloPremuto = false;
    // Judgement expected from the current event; empty if it must not be judged.
    std::optional<EsitoRilascio> atteso;
    std::optional<EsitoRilascio> ultimo;
    // The counts start from zero with each PartitaGioco, so a newly opened game must not carry
    // over those of the one before.
    int giuste = 0;
    int sbagliate = 0;
    qsizetype suoniVisti;
    qsizetype messaggiAttesi;
};

// The puzzle screen played by the monkey: the pieces always form a valid arrangement for the level
// and the mode shown, and they change only through a move the component announces or a restart.
class PartitaPuzzle
{
public:
    // The spies record only signals sent after this point, so their counts belong to this screen
    // alone. They are built from componente, which is read from puzzle, so the three must stay
    // declared in this order.
    PartitaPuzzle(AmbienteProva& ambiente_, Caso& caso_, Copertura& copertura_, FormPuzzle* puzzle_)
        : ambiente(ambiente_),
          caso(caso_),
          copertura(copertura_),
          puzzle(puzzle_),
          componente(puzzle->Componente()),
          mosse(componente, &Tesselario::mossaFatta),
          risolti(componente, &Tesselario::puzzleRisolto),
          messaggiAttesi(ambiente.dialoghi.messaggi.size())
    {
        // The order is relied on later: entries 0 to 2 choose the size, 3 and 4 the mode.
        for (const char* nome : {"Option1_0", "Option1_1", "Option1_2", "Option2_0", "Option2_1"})
            opzioni.append(Figlio<QRadioButton>(puzzle, QString::fromLatin1(nome)));
    }

    void Evento()
    {
        caso.Rifornisci(ambiente.casuale);
        // State taken before the event, to tell afterwards whether it moved a piece, solved the
        // puzzle or did neither.
        const QList<int> prima = componente->disposizione();
        const bool risoltoPrima = componente->risolto();
        const qsizetype mossePrima = mosse.size();
        bool ricominciato = false;
        if (premuto != Qt::NoButton) {
            if (caso.Moneta(0.35)) {
                QTest::mouseMove(puzzle->windowHandle(), PuntoCasuale());
            } else {
                QTest::mouseRelease(puzzle->windowHandle(), premuto, {}, PuntoCasuale());
                premuto = Qt::NoButton;
            }
        } else {
            const double r = caso.Uniforme();
            if (r < 0.06) {
                // A click restarts the puzzle, on the option already chosen too.
                QTest::mouseClick(opzioni[caso.Tra(0, int(opzioni.size()) - 1)], Qt::LeftButton);
                ricominciato = true;
            } else if (r < 0.09) {
                ricominciato = CambiaDisegno();
            } else if (r < 0.10) {
                ++messaggiAttesi;
                Figlio<QAction>(puzzle, QStringLiteral("mnuInformazioni"))->trigger();
            } else if (r < 0.11) {
                ++messaggiAttesi;
                Figlio<QAction>(puzzle, QStringLiteral("mnuEsci"))->trigger();
                QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, TestoRitorno);
            } else if (r < 0.30) {
                static const Qt::Key tasti[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,
                                                Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape};
                // Sent straight to the component, so the test does not depend on which widget has
                // the focus.
                QTest::keyClick(componente, tasti[caso.Tra(0, int(std::size(tasti)) - 1)]);
            } else if (r < 0.36) {
                QTest::mouseMove(puzzle->windowHandle(), PuntoCasuale());
            } else {
                premuto = caso.Moneta(0.9) ? Qt::LeftButton : Qt::RightButton;
                QTest::mousePress(puzzle->windowHandle(), premuto, {}, PuntoCasuale());
            }
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(SoloSchermo(), puzzle);
        // The branches raise messaggiAttesi before acting, so a missing box and an unexpected one
        // both fail here.
        QCOMPARE(ambiente.dialoghi.messaggi.size(), messaggiAttesi);
        VerificaDisposizione();
        const QList<int> dopo = componente->disposizione();
        copertura.mossePuzzle += int(mosse.size() - mossePrima);
        copertura.ricominciPuzzle += ricominciato;
        if (ricominciato) {
            QVERIFY(!componente->risolto());
        } else {
            // The pieces must change exactly when a move was announced: a silent change fails, and
            // so does a signal with nothing moved.
            QCOMPARE(dopo != prima, mosse.size() > mossePrima);
            // Once solved, the arrangement must stay fixed until a restart, whatever the mouse and
            // the keys do.
            if (risoltoPrima)
                QCOMPARE(dopo, prima);
        }
        // The signal must come exactly on the step from unsolved to solved; neither a restart nor
        // further events on a solved puzzle may send it.
        QCOMPARE(risolti.size() > risoltiVisti, !risoltoPrima && componente->risolto());
        risoltiVisti = risolti.size();
    }

    void Lascia()
    {
        if (premuto != Qt::NoButton) {
            QTest::mouseRelease(puzzle->windowHandle(), premuto, {}, FuoriFinestra(caso, puzzle));
            premuto = Qt::NoButton;
        }
    }

private:
    QPoint PuntoCasuale()
    {
        // 80% of the points fall on the component or within 15 pixels of it, so its edges are
        // tried from both sides; the rest is split evenly between outside the window and anywhere
        // on the background.
        if (caso.Moneta(0.8))
            return caso.PuntoIn(InFinestra(puzzle, componente).adjusted(-15, -15, 15, 15));
        if (caso.Moneta(0.5))
            return FuoriFinestra(caso, puzzle);
        return caso.PuntoIn(InFinestra(puzzle, puzzle->Fondo()));
    }

    // Returns whether the component started a new game.
    bool CambiaDisegno()
    {
        // One message is expected unless the valid picture is offered, which takes the increase
        // back: half the time the picture, a quarter a text file, a quarter no file.
        ++messaggiAttesi;
        const double r = caso.Uniforme();
        if (r < 0.5) {
            --messaggiAttesi;
            ambiente.dialoghi.file = {
                {ambiente.Cartella() + QStringLiteral("/immagini/mare.jpg"), QStringLiteral("mare.jpg")}};
        } else if (r < 0.75) {
            ambiente.dialoghi.file = {
                {ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT"), QStringLiteral("lupo.TXT")}};
        } else {
            ambiente.dialoghi.file.clear();
        }
        const qsizetype prima = ambiente.dialoghi.messaggi.size();
        Figlio<QAction>(puzzle, QStringLiteral("mnuDisegno"))->trigger();
        // No new message is taken to mean that the picture was accepted and the game restarted.
        // Evento then compares the total with the forecast, so an accepted text file or a refused
        // picture fails.
        return ambiente.dialoghi.messaggi.size() == prima;
    }

    void VerificaDisposizione()
    {
        // The expected size is derived from the checked option and not from the component, so the
        // two are compared independently.
        int righe = 0;
        int colonne = 0;
        if (opzioni[0]->isChecked())
            righe = colonne = 3;
        else if (opzioni[1]->isChecked())
            righe = colonne = 4;
        else
            righe = 4, colonne = 5;
        const bool scambio = opzioni[3]->isChecked();
        QCOMPARE(int(componente->righe()), righe);
        QCOMPARE(int(componente->colonne()), colonne);
        QCOMPARE(componente->scambio(), scambio);
        QList<int> pezzi = componente->disposizione();
        QCOMPARE(pezzi.size(), qsizetype(righe * colonne));
        std::sort(pezzi.begin(), pezzi.end());
        // Without exchange mode one cell is empty and is listed as -1: a 3 by 3 board must hold -1
        // and 0 to 7. With it there is no gap, and the same board holds 0 to 8.
        QList<int> attesi;
        if (!scambio)
            attesi.append(-1);
        for (int k = 0; k < righe * colonne - (scambio ? 0 : 1); ++k)
            attesi.append(k);
        QCOMPARE(pezzi, attesi);
    }

    AmbienteProva& ambiente;
    Caso& caso;
    Copertura& copertura;
    FormPuzzle* puzzle;
    Tesselario* componente;
    QSignalSpy mosse;
    QSignalSpy risolti;
    QList<QRadioButton*> opzioni;
    Qt::MouseButton premuto = Qt::NoButton;
    qsizetype risoltiVisti = 0;
    qsizetype messaggiAttesi;
};
} // namespace

// Keeps no members of its own: each test builds its own environment, and the slot ending in _data
// supplies the rows for the counter test.
class ProvaGiocoLungo : public QObject
{
    Q_OBJECT
public:
    // Qt Test calls this before the application object is created, early enough for the time limit
    // to be read. It allows ten minutes, unless a limit is already set outside.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", "600000");
    }

private slots:
    void randomPlayKeepsEveryBoardCountAndScreenConsistent();
    void roundTripsShowOneScreenAndDeleteEveryScreenLeft();
    void countersStayAtTheirLimitThroughRealDrops_data();
    void countersStayAtTheirLimitThroughRealDrops();
};

void ProvaGiocoLungo::randomPlayKeepsEveryBoardCountAndScreenConsistent()
{
    const int eventi = NumeroDaAmbiente("VALDORSA_EVENTI_SCIMMIA", 20000);
    const auto seme = std::uint32_t(NumeroDaAmbiente("VALDORSA_SEME_SCIMMIA", 20261222));
    // Repeat a failing run with the seed and the count it names.
    const QByteArray corsa = "seed " + QByteArray::number(seme) + ", " + QByteArray::number(eventi) + " events";
    AmbienteProva ambiente;
    Caso caso(seme);
    FinestraSchermo* menu = PreparaMenu(ambiente);
    QVERIFY(menu);

    // The game screens and the puzzle in turns of random length, each opened afresh from the menu.
    const Meta giochi[] = {Mete[1], Mete[2], Mete[3], Mete[4], Mete[5]};
    // Events played on each screen, in the order of giochi, for the coverage check at the end.
    int perSchermo[std::size(giochi)] = {};
    Copertura copertura;
    int fatti = 0;
    for (int turno = 0; fatti < eventi; ++turno) {
        const int conta = int(std::size(giochi));
        // The first five turns visit each screen once, in order; after that the choice is random.
        const auto quale = std::size_t(turno < conta ? turno : caso.Tra(0, conta - 1));
        // The last turn is cut to what is left: with 20000 events and 19900 done, a draw of 700
        // plays 100.
        const int lunghezza = std::min(eventi - fatti, caso.Tra(200, 1200));
        // Opening a screen may already take draws to deal the board, so the queue is filled first.
        caso.Rifornisci(ambiente.casuale);
        FinestraSchermo* schermo = Apri(ambiente, menu, giochi[quale]);
        QVERIFY2(schermo, corsa.constData());
        if (auto* gioco = qobject_cast<FormGioco*>(schermo)) {
            // No board is ever dealt solved.
            QVERIFY2(!gioco->Tavola().Controlla(), corsa.constData());
            // Lives only inside this block, so its pointers into the screen are gone before EsciSi
            // leaves that screen.
            PartitaGioco partita(ambiente, caso, copertura, gioco);
            for (int k = 0; k < lunghezza && !QTest::currentTestFailed(); ++k)
                partita.Evento();
            partita.Lascia();
        } else {
            PartitaPuzzle partita(ambiente, caso, copertura, static_cast<FormPuzzle*>(schermo));
            for (int k = 0; k < lunghezza && !QTest::currentTestFailed(); ++k)
                partita.Evento();
            partita.Lascia();
        }
        // Evento cannot end this test by itself, so its failure is picked up here and reported
        // with the seed and the count.
        QVERIFY2(!QTest::currentTestFailed(), corsa.constData());
        fatti += lunghezza;
        perSchermo[quale] += lunghezza;
        menu = EsciSi(ambiente, schermo);
        QVERIFY2(menu, corsa.constData());
    }
    // A full-length run reaches every state it is meant to test.
    if (eventi >= 20000) {
        // 200 is the shortest full turn. The first five turns take at most 5 × 1200 = 6000 events,
        // so in a run of 20000 none of them is cut short.
        for (const int quanti : perSchermo)
            QVERIFY2(quanti >= 200, corsa.constData());
        for (const int quanti :
             {copertura.giuste, copertura.sbagliate, copertura.completamenti, copertura.riprove, copertura.sulPannello,
              copertura.suBloccate, copertura.fuori, copertura.mossePuzzle, copertura.ricominciPuzzle})
            QVERIFY2(quanti >= 5, corsa.constData());
    }
}

void ProvaGiocoLungo::roundTripsShowOneScreenAndDeleteEveryScreenLeft()
{
    const int giri = NumeroDaAmbiente("VALDORSA_GIRI_NAVIGAZIONE", 500);
    AmbienteProva ambiente;
    // A fixed seed, so the refusals fall in the same places in every run.
    std::mt19937 caso(7);
    // A QPointer turns null when its object is destroyed, which is how the deletions below are
    // observed.
    QPointer<FinestraSchermo> schermo = ApriSchermo(Schermo::Avvio);
    QTest::mouseClick(Figlio<QAbstractButton>(schermo, QStringLiteral("BottoneAvvio")), Qt::LeftButton);
    // A screen deleted with deleteLater waits for the event loop; delivering those requests by
    // hand makes it go now, so the next check is meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(schermo.isNull());
    QCOMPARE(SchermiEsistenti(), 1);
    QPointer<FinestraSchermo> menu = PreparaMenu(ambiente, SoloSchermo());
    QVERIFY(menu);
    QCOMPARE(SoloSchermo(), menu.data());
    // Taken at the end of the first round, so windows created once on first use are part of the
    // baseline and do not count as growth.
    qsizetype finestreDopoPrimoGiro = 0;

    for (int giro = 0; giro < giri; ++giro) {
        for (const Meta& meta : Mete) {
            // Follows the old menu while the menu variable still points to it, to show that
            // opening another screen destroys it.
            QPointer<FinestraSchermo> lasciato = menu;
            schermo = Apri(ambiente, menu, meta);
            QVERIFY2(schermo, meta.schermo);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(lasciato.isNull());
            QCOMPARE(SchermiEsistenti(), 1);
            // "Vuoi tornare al menù?" is answered No now and then before the Yes.
            while (caso() % 4 == 0) {
                // Given again for each attempt; after a No, the very same screen must still be
                // there.
                ambiente.dialoghi.risposte = {RispostaMessaggio::No};
                Figlio<QAction>(schermo, QStringLiteral("mnuEsci"))->trigger();
                QCOMPARE(SoloSchermo(), schermo.data());
                QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, TestoRitorno);
            }
            menu = EsciSi(ambiente, schermo);
            QVERIFY2(menu, meta.schermo);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(schermo.isNull(), meta.schermo);
            QCOMPARE(SchermiEsistenti(), 1);
        }
        // Nothing else is left behind either: no window piles up round after round.
        if (giro == 0)
            finestreDopoPrimoGiro = QApplication::topLevelWidgets().size();
        QCOMPARE(QApplication::topLevelWidgets().size(), finestreDopoPrimoGiro);
    }
}

void ProvaGiocoLungo::countersStayAtTheirLimitThroughRealDrops_data()
{
    QTest::addColumn<bool>("giuste");
    QTest::addColumn<int>("partenza");
    // Starting at 32760, the seventh drop reaches 32767 and the last three must leave it there.
    QTest::newRow("right drops across the limit") << true << Massimo - 7;
    QTest::newRow("wrong drops across the limit") << false << Massimo - 7;
    QTest::newRow("every right drop from zero") << true << 0;
}

void ProvaGiocoLungo::countersStayAtTheirLimitThroughRealDrops()
{
    QFETCH(bool, giuste);
    QFETCH(int, partenza);
    AmbienteProva ambiente;
    FinestraSchermo* menu = PreparaMenu(ambiente);
    QVERIFY(menu);
    // Every draw just below 1 deals tile 5 into slot 0 and tiles 0..4 into slots 1..5, every time.
    ambiente.casuale.estrazioni.clear();
    // The largest double below 1, so it still lies in the range from 0 up to but not including 1
    // used for draws. It must be set before the game opens, because opening deals the board.
    ambiente.casuale.ultima = QuasiUno;
    auto* gioco = static_cast<FormGioco*>(Apri(ambiente, menu, Mete[4]));
    QVERIFY(gioco);
    // A reference to the program's own counter, so the test can set it and then read what real
    // drops make of it.
    qint16& contatore = giuste ? Stato().ContaEsatti : Stato().ContaErrati;
    QLabel* etichetta =
        Figlio<QLabel>(gioco, giuste ? QStringLiteral("EtichettaEsatti") : QStringLiteral("EtichettaErrati"));
    auto* riprova = Figlio<QPushButton>(gioco, QStringLiteral("Command1"));
    QWindow* finestra = gioco->windowHandle();
    // Computed afresh at each call, because the tiles change place after a right drop.
    const auto centro = [&](int k) { return InFinestra(gioco, TesseraDi(gioco, k)).center(); };
    // Set after the opening, as a newly opened game is expected to start from zero. The label is
    // compared only after the first drop.
    contatore = qint16(partenza);

    // Each right drop takes the next tile home onto tile 5; after five the board is done and
    // "Riprova" deals the same again. A wrong drop is tile 1 onto tile 5, which stands on slot 0.
    int aCasa = 0;
    // Three drops more than needed to reach the limit: 10 from 32760, 32770 from zero.
    const int cadute = Massimo - partenza + 3;
    for (int i = 1; i <= cadute; ++i) {
        if (giuste && aCasa == 5) {
            QVERIFY(riprova->isVisible());
            QTest::mouseClick(riprova, Qt::LeftButton);
            aCasa = 0;
        }
        // Tile 0 goes home to slot 0 and tile 5 takes slot 1, the home of tile 1, which is
        // therefore next. After five such drops tile 5 stands on slot 5, its own. A wrong drop
        // moves nothing, so the same one can be repeated.
        TrascinaTessera(gioco, giuste ? aCasa : 1, TesseraDi(gioco, 5));
        aCasa += giuste;
        const int atteso = std::min(partenza + i, Massimo);
        QCOMPARE(int(contatore), atteso);
        QCOMPARE(etichetta->text(), Contatore(atteso));
    }
    // The drops beyond the limit are still judged and must sound like the others.
    QCOMPARE(ambiente.suono.suonati.size(), qsizetype(cadute));
    QCOMPARE(etichetta->text(), QStringLiteral(" 32767"));

    Figlio<QAction>(gioco, QStringLiteral("MenuAzzera"))->trigger();
    QCOMPARE(etichetta->text(), QStringLiteral("0"));
    // Resetting the counters does not deal again. The rows for right drops make 10 or 32770 drops,
    // both multiples of five, so they end on a finished board and need a retry before another drop
    // is possible.
    if (giuste && aCasa == 5) {
        QTest::mouseClick(riprova, Qt::LeftButton);
        aCasa = 0;
    }
    // One more drop, by press and release alone with no move between, shows that counting resumes
    // from zero after the limit.
    QTest::mousePress(finestra, Qt::LeftButton, {}, centro(giuste ? aCasa : 1));
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, centro(5));
    QCOMPARE(int(contatore), 1);
    QCOMPARE(etichetta->text(), QStringLiteral(" 1"));
    QCOMPARE(SoloSchermo(), gioco);
}

QTEST_MAIN(ProvaGiocoLungo)
#include "test_long_play.moc"
