// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/board_string.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"

#include <QRadioButton>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <functional>

// Replays scripted finger, mouse and cancel steps on the tile games and the puzzle, and checks
// that touch leads to the same result as the mouse. A data row carries a Copione; Tocca turns its
// steps into touch frames on the window, asks one callback where a place lies and hands Fermo and
// Libero to another that checks the screen in mid-script. The tests open the screen in a new
// AmbienteProva, keep the starting state, play the script and compare. A failed QCOMPARE leaves
// only the function it stands in, so callers ask QTest::currentTestFailed() before going on.
Q_DECLARE_METATYPE(Schermo)

namespace {

// Giu, Va and Su end in a touch frame; the other four leave the switch in Tocca before the commit.
enum class Gesto { Giu, Va, Su, Annulla, Fermo, Libero, Clic };

// One step on a screen: a finger (by its touch id) goes down on, moves to or is lifted over a
// place; the system cancels every touch; the mouse clicks a place; or a check that nothing has
// been judged yet, while a finger still drags (Fermo) or with nothing held (Libero).
struct Passo
{
    Gesto gesto;
    int dito = 0;
    // From 0 up this is a tile or piece place, below 0 one of the special places; the callback
    // given to Tocca turns it into a point.
    int luogo = 0;
    QPoint scarto;
};
using Copione = QList<Passo>;

// With no offset the finger lands exactly on the point the callback gives for the place.
Passo Giu(int dito, int luogo, QPoint scarto = {})
{
    return {Gesto::Giu, dito, luogo, scarto};
}
Passo Va(int dito, int luogo, QPoint scarto = {})
{
    return {Gesto::Va, dito, luogo, scarto};
}
Passo Su(int dito, int luogo, QPoint scarto = {})
{
    return {Gesto::Su, dito, luogo, scarto};
}
const Passo Annulla{Gesto::Annulla, 0, 0, {}};
const Passo Fermo{Gesto::Fermo, 0, 0, {}};
const Passo Libero{Gesto::Libero, 0, 0, {}};
Passo Clic(int luogo)
{
    return {Gesto::Clic, 0, luogo, {}};
}

// Places that are not a tile or a piece.
constexpr int Sfondo = -1;
// The hole is known only once the puzzle is open, so rows name it, and the place beside it, by
// these marks and the test resolves them later.
constexpr int Buco = -2;
constexpr int AccantoAlBuco = -3;

// Made on first use and then shared, so that the cancel event names the same device as the touch
// frames it cancels.
QPointingDevice* Schermo_tattile()
{
    static QPointingDevice* dispositivo = QTest::createTouchDevice();
    return dispositivo;
}

// Counts every mouse event that reaches a window or a widget, however it was made.
class ContaMouse : public QObject
{
public:
    // Filtering on the application shows one click on its way to the window and again to the
    // widget, so a click can count several times. Compare differences, not a fixed number per
    // click.
    ContaMouse() { qApp->installEventFilter(this); }
    ~ContaMouse() override { qApp->removeEventFilter(this); }
    int contati = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            ++contati;
            break;
        default:
            break;
        }
        // False lets the event go on to its receiver, so counting does not change what the test
        // sees.
        return false;
    }
};

// Plays a script on the window through the platform, the fingers as a touch screen sends them:
// every finger still down comes along as stationary. No finger may reach the program as a mouse
// event too.
void Tocca(QWidget* finestra, const Copione& copione, const std::function<QPoint(int)>& dove,
           const std::function<void(bool trascina)>& fermo)
{
    ContaMouse mouse;
    // Mouse events caused by the script's own Clic steps, taken off the total at the end.
    int cliccati = 0;
    // The false turns automatic sending off: a frame leaves only at commit(), once the step's
    // finger and the resting ones are both in it.
    QTest::QTouchEventSequence tocco = QTest::touchEvent(finestra->windowHandle(), Schermo_tattile(), false);
    QSet<int> giu;
    for (const Passo& passo : copione) {
        const bool altrove =
            passo.gesto == Gesto::Annulla || passo.gesto == Gesto::Fermo || passo.gesto == Gesto::Libero;
        // The place is looked up when its step is played, not when the script starts. Steps
        // without a place never reach the callback.
        const QPoint punto = altrove ? QPoint() : dove(passo.luogo) + passo.scarto;
        switch (passo.gesto) {
        case Gesto::Giu:
            tocco.press(passo.dito, punto);
            break;
        case Gesto::Va:
            tocco.move(passo.dito, punto);
            break;
        case Gesto::Su:
            tocco.release(passo.dito, punto);
            break;
        case Gesto::Annulla: {
            QTouchEvent annulla(QEvent::TouchCancel, Schermo_tattile());
            QCoreApplication::sendEvent(finestra->windowHandle(), &annulla);
            // Without this, the frame for Giu(3, 0) after a cancel would still report finger 1 as
            // resting on the screen.
            giu.clear();
            continue;
        }
        case Gesto::Fermo:
        case Gesto::Libero:
            fermo(passo.gesto == Gesto::Fermo);
            // The check runs in a callback and can only leave that callback, so the script has to
            // be stopped here.
            if (QTest::currentTestFailed())
                return;
            continue;
        case Gesto::Clic: {
            const int prima = mouse.contati;
            QTest::mouseClick(finestra->windowHandle(), Qt::LeftButton, {}, punto);
            cliccati += mouse.contati - prima;
            continue;
        }
        }
        // The step's own finger is left out, since marking it stationary would replace its press,
        // move or release. In Giu(1, 0), Va(1, 5), Giu(2, 1) the third frame holds finger 2
        // pressed and finger 1 stationary.
        for (int altro : std::as_const(giu))
            if (altro != passo.dito)
                tocco.stationary(altro);
        tocco.commit();
        // A lifted finger was part of the frame just sent and must be missing from the next one.
        if (passo.gesto == Gesto::Su)
            giu.remove(passo.dito);
        else
            giu.insert(passo.dito);
    }
    // Qt can make mouse events out of touches that nobody accepts; one made that way would be left
    // over here.
    QCOMPARE(mouse.contati - cliccati, 0);
}

// Every draw just below 1 deals tile 5 into slot 0 and tiles 0..4 into slots 1..5: tile 0
// dropped on tile 5 is right, tile 1 dropped on tile 5 is wrong.
FormGioco* ApriGiocoMescolato(AmbienteProva& ambiente, Schermo schermo)
{
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // The largest double below 1, as a draw must stay under 1. It is set before the screen opens,
    // so a deal made on opening already uses it.
    ambiente.casuale.ultima = std::nextafter(1.0, 0.0);
    // The cast is unchecked: pass only screens whose form is a FormGioco, as the rows here do with
    // Gioco2 to Gioco5.
    return static_cast<FormGioco*>(ApriSchermo(schermo));
}

QPoint LuogoNelGioco(FormGioco* gioco, int luogo)
{
    // Five pixels in from the bottom right corner, where the background rows expect no tile.
    if (luogo == Sfondo)
        return QPoint(gioco->width() - 5, gioco->height() - 5);
    // The number names a tile, not a slot: place 5 is wherever tile 5 stands, which is slot 0
    // after this deal.
    return CentroInFinestra(gioco, TesseraDi(gioco, luogo));
}

FormPuzzle* ApriPuzzle(AmbienteProva& ambiente)
{
    // One flat colour is enough, because the puzzle test compares the order of the pieces and not
    // their pixels.
    Stato().PercorsoDisegno = ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(640, 480), Qt::blue);
    return static_cast<FormPuzzle*>(ApriSchermo(Schermo::Puzzle));
}

// A colour half way between the picture and what lies under it, as the platform rounds it.
bool MetaStrada(QColor visto, QColor figura, QColor sotto)
{
    // Doubling v avoids halves: v may lie up to 3 from the mean. For 200 and 101 the mean is
    // 150.5, so 148 to 153 pass and 147 and 154 do not.
    const auto vicino = [](int v, int a, int b) { return std::abs(2 * v - a - b) <= 6; };
    return vicino(visto.red(), figura.red(), sotto.red()) && vicino(visto.green(), figura.green(), sotto.green())
           && vicino(visto.blue(), figura.blue(), sotto.blue());
}

} // namespace

// The macro specialises a global Qt template, so it stands outside the unnamed namespace and ahead
// of the columns that use the type.
Q_DECLARE_METATYPE(Copione)

class ProvaTocco : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the rows by the _data suffix, so rename both functions of a pair together.
    void fingersOnTheTilesAreJudgedAsTheMouse_data();
    void fingersOnTheTilesAreJudgedAsTheMouse();
    void fingersOnThePuzzleMovePiecesAsTheMouse_data();
    void fingersOnThePuzzleMovePiecesAsTheMouse();
    void dragShowsTheOutlineOrAPictureOfTheTileAlikeForMouseAndFinger_data();
    void dragShowsTheOutlineOrAPictureOfTheTileAlikeForMouseAndFinger();
};

// Seven scripts on four screens give 28 rows, and the screen's name in front keeps the row names
// distinct.
void ProvaTocco::fingersOnTheTilesAreJudgedAsTheMouse_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<Copione>("copione");
    QTest::addColumn<int>("esatti");
    QTest::addColumn<int>("errati");
    const QList<std::pair<const char*, Schermo>> giochi = {
        {"Form2", Schermo::Gioco2}, {"Form3", Schermo::Gioco3}, {"Form4", Schermo::Gioco4}, {"Form5", Schermo::Gioco5}};
    for (const auto& [nome, schermo] : giochi) {
        const auto riga = [nome = nome](const char* caso) -> QTestData& { return QTest::addRow("%s: %s", nome, caso); };
        riga("one finger, right drop") << schermo << Copione{Giu(1, 0), Va(1, 5), Su(1, 5)} << 1 << 0;
        riga("one finger, wrong drop") << schermo << Copione{Giu(1, 1), Va(1, 5), Su(1, 5)} << 0 << 1;
        riga("one finger, dropped on the background")
            << schermo << Copione{Giu(1, 1), Va(1, Sfondo), Su(1, Sfondo)} << 0 << 0;
        riga("a finger wobbling on its tile is a drop on itself")
            << schermo << Copione{Giu(1, 2), Va(1, 2, {5, -4}), Va(1, 2, {-3, 6}), Su(1, 2, {-3, 6})} << 0 << 0;
        // Had finger 2 picked up tile 1, lifting it over tile 5 would count as a wrong drop and
        // Fermo would see it.
        riga("a second finger on another tile is ignored, and lifting it drops nothing")
            << schermo << Copione{Giu(1, 0), Va(1, 5), Giu(2, 1), Va(2, 5), Su(2, 5), Fermo, Su(1, 5)} << 1 << 0;
        // Tile 5 would be a right drop for tile 0 and tile 3, on slot 4, is a wrong one. The
        // expected 0 and 1 therefore show that finger 1, not finger 2, decided the drop.
        riga("a second finger on the dragged tile is ignored, and lifting it drops nothing")
            << schermo << Copione{Giu(1, 0), Giu(2, 0), Va(2, 5), Su(2, 5), Fermo, Va(1, 3), Su(1, 3)} << 0 << 1;
        // If the cancel dropped tile 0 where it was, over tile 5, Libero would already find one
        // right drop.
        riga("a cancelled touch drops nothing, and the next finger drags again")
            << schermo << Copione{Giu(1, 0), Va(1, 5), Annulla, Libero, Giu(3, 0), Va(3, 5), Su(3, 5)} << 1 << 0;
    }
}

void ProvaTocco::fingersOnTheTilesAreJudgedAsTheMouse()
{
    QFETCH(Schermo, schermo);
    QFETCH(Copione, copione);
    QFETCH(int, esatti);
    QFETCH(int, errati);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGiocoMescolato(ambiente, schermo);
    // A copy of the board, so that later changes on the screen do not reach it.
    const TavolaTessere prima = gioco->Tavola();
    QWidget* sagoma = gioco->findChild<QWidget*>(QStringLiteral("SagomaTrascinamento"));
    Tocca(
        gioco, copione, [gioco](int luogo) { return LuogoNelGioco(gioco, luogo); },
        [&](bool trascina) {
            // Fermo passes true and wants the outline on screen; Libero passes false and wants it
            // gone.
            QCOMPARE(sagoma->isVisible(), trascina);
            QCOMPARE(gioco->Tavola(), prima);
            QCOMPARE(int(Stato().ContaEsatti), 0);
            QCOMPARE(int(Stato().ContaErrati), 0);
            QVERIFY(ambiente.suono.suonati.isEmpty());
        });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(int(Stato().ContaEsatti), esatti);
    QCOMPARE(int(Stato().ContaErrati), errati);
    // One sound for a judged drop and none for an ignored one.
    QCOMPARE(ambiente.suono.suonati.size(), esatti + errati);
    // Holds because tile 0 is the dragged tile in the rows that expect a right drop; a row that
    // gets another tile right would need a different check.
    QCOMPARE(TesseraDi(gioco, 0)->isEnabled(), esatti == 0);
    QVERIFY(!sagoma->isVisible());
}

void ProvaTocco::fingersOnThePuzzleMovePiecesAsTheMouse_data()
{
    QTest::addColumn<bool>("scambio");
    QTest::addColumn<Copione>("copione");
    // The two places whose pieces trade, or none.
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("secondo");
    QTest::newRow("scambiare: a finger drags a piece onto another")
        << true << Copione{Giu(1, 0), Va(1, 5), Su(1, 5)} << 0 << 5;
    // The small wobble must still count as a tap, and the second tap comes from a different finger
    // id.
    QTest::newRow("scambiare: two taps, the first wobbling, exchange the pieces")
        << true << Copione{Giu(1, 0), Va(1, 0, {2, 1}), Su(1, 0, {2, 1}), Giu(2, 6), Su(2, 6)} << 0 << 6;
    QTest::newRow("scambiare: a piece dropped off the board moves nothing")
        << true << Copione{Giu(1, 0), Va(1, Sfondo), Su(1, Sfondo), Libero} << -1 << -1;
    // Finger 2 would trade places 2 and 7 if it were heeded, and Fermo would find the order
    // changed.
    QTest::newRow("scambiare: a second finger is ignored, and lifting it drops nothing")
        << true << Copione{Giu(1, 0), Va(1, 5), Giu(2, 2), Va(2, 7), Su(2, 7), Fermo, Su(1, 5)} << 0 << 5;
    QTest::newRow("scambiare: a cancelled drag drops nothing, and the next finger plays")
        << true << Copione{Giu(1, 0), Va(1, 5), Annulla, Libero, Giu(3, 2), Va(3, 7), Su(3, 7)} << 2 << 7;
    QTest::newRow("scambiare: after a cancelled drag the mouse plays")
        << true << Copione{Giu(1, 0), Va(1, 5), Annulla, Libero, Clic(2), Clic(7)} << 2 << 7;
    QTest::newRow("scivolare: a finger slides the piece next to the hole")
        << false << Copione{Giu(1, AccantoAlBuco), Su(1, AccantoAlBuco)} << AccantoAlBuco << Buco;
    // If finger 2 were heeded after the piece had moved into the hole, it could slide the piece
    // back and the trade would be undone.
    QTest::newRow("scivolare: a second finger is ignored while the first is down")
        << false << Copione{Giu(1, AccantoAlBuco), Giu(2, Buco), Su(2, Buco), Su(1, AccantoAlBuco)} << AccantoAlBuco
        << Buco;
}

void ProvaTocco::fingersOnThePuzzleMovePiecesAsTheMouse()
{
    QFETCH(bool, scambio);
    QFETCH(Copione, copione);
    QFETCH(int, primo);
    QFETCH(int, secondo);
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    Tesselario* componente = puzzle->Componente();
    if (!scambio)
        QTest::mouseClick(puzzle->findChild<QRadioButton*>(QStringLiteral("Option2_1")), Qt::LeftButton);
    QCOMPARE(componente->scambio(), scambio);
    // Read after the mode is chosen, so that whatever the switch does to the order belongs to the
    // starting state.
    const QList<int> prima = componente->disposizione();
    const int buco = int(prima.indexOf(-1));
    // On the same row as the hole, so that it slides one place.
    const int accanto = buco % componente->colonne() == 0 ? buco + 1 : buco - 1;
    const auto posto = [&](int luogo) { return luogo == Buco ? buco : luogo == AccantoAlBuco ? accanto : luogo; };
    Tocca(
        puzzle, copione,
        [&](int luogo) {
            if (luogo == Sfondo)
                return QPoint(puzzle->width() - 5, puzzle->height() - 5);
            // Touches are sent to the window, so the centre of the place is converted from the
            // component's coordinates.
            return componente->mapTo(puzzle, componente->rettangoloPosto(posto(luogo)).center());
        },
        [&](bool) { QCOMPARE(componente->disposizione(), prima); });
    if (QTest::currentTestFailed())
        return;
    QList<int> attesa = prima;
    // Compared with -1 and not with "below 0", because Buco and AccantoAlBuco are negative too and
    // do name a trade.
    if (primo != -1)
        attesa.swapItemsAt(posto(primo), posto(secondo));
    QCOMPARE(componente->disposizione(), attesa);
}

void ProvaTocco::dragShowsTheOutlineOrAPictureOfTheTileAlikeForMouseAndFinger_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<bool>("figura");
    QTest::newRow("pictures, trascina-figura off") << Schermo::Gioco2 << false;
    QTest::newRow("sentences, trascina-figura off") << Schermo::Gioco5 << false;
    QTest::newRow("pictures, trascina-figura on") << Schermo::Gioco4 << true;
    QTest::newRow("sentences, trascina-figura on") << Schermo::Gioco3 << true;
}

// During a drag the tile stays where it is; what follows the pointer or the finger is the same
// for both: the outline, or with the setting a half-transparent picture of the tile.
void ProvaTocco::dragShowsTheOutlineOrAPictureOfTheTileAlikeForMouseAndFinger()
{
    QFETCH(Schermo, schermo);
    QFETCH(bool, figura);
    AmbienteProva ambiente;
    // Set after the environment is made and before the screen opens, so it is in force from the
    // first drag.
    Piattaforma().impostazioni.trascinaFigura = figura;
    FormGioco* gioco = ApriGiocoMescolato(ambiente, schermo);
    QWidget* tessera = TesseraDi(gioco, 0);
    QWidget* sagoma = gioco->findChild<QWidget*>(QStringLiteral("SagomaTrascinamento"));
    const QRect dovEra = tessera->geometry();
    const QPoint da = CentroInFinestra(gioco, tessera);
    // Still over the tile itself, so that the release judges nothing.
    const QPoint scarto(37, 23);
    // Taken before any drag: the whole screen gives the colours underneath, the tile alone the
    // colours of its picture.
    const QImage prima = gioco->grab().toImage();
    const QImage ritratto = tessera->grab().toImage();

    // The image comes back through the parameter because QCOMPARE and QVERIFY return without a
    // value.
    const auto controllaDurante = [&](QImage& visto) {
        visto = gioco->grab().toImage();
        QCOMPARE(tessera->geometry(), dovEra);
        // Looked up on each call, as with the setting off this widget must not exist at all.
        QWidget* seguace = gioco->findChild<QWidget*>(QStringLiteral("FiguraTrascinamento"));
        if (!figura) {
            QVERIFY(!seguace);
            seguace = sagoma;
        } else {
            QVERIFY(seguace);
            QVERIFY(!sagoma->isVisible());
        }
        QVERIFY(seguace->isVisible());
        QCOMPARE(seguace->geometry(), dovEra.translated(scarto));
        // Four pixels are cut from each side, so the border is not sampled.
        const QRect dentro = QRect(seguace->mapTo(gioco, QPoint()), seguace->size()).adjusted(4, 4, -4, -4);
        // Samples a grid in steps of a fifth: a height of 103 gives steps of 20 and six rows, 0 to
        // 100. The inner area must be at least 5 pixels each way, or the step would be 0.
        for (int y = dentro.top(); y <= dentro.bottom(); y += dentro.height() / 5)
            for (int x = dentro.left(); x <= dentro.right(); x += dentro.width() / 5) {
                const QColor sotto = prima.pixelColor(x, y);
                const QColor colore = visto.pixelColor(x, y);
                if (!figura) {
                    // The outline is a frame: inside it the screen shows through unchanged.
                    QCOMPARE(colore, sotto);
                } else {
                    // Adds back the 4 pixels cut off above: a point 20 right of the inner edge is
                    // column 24 of the tile's picture.
                    const QPoint nellaFigura = QPoint(x, y) - dentro.topLeft() + QPoint(4, 4);
                    QVERIFY2(MetaStrada(colore, ritratto.pixelColor(nellaFigura), sotto),
                             qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
                }
            }
    };

    QImage colMouse;
    QWindow* finestra = gioco->windowHandle();
    QTest::mousePress(finestra, Qt::LeftButton, {}, da);
    QTest::mouseMove(finestra, da + scarto);
    controllaDurante(colMouse);
    // Released over its own tile, so nothing is judged and the finger drag below starts from the
    // same board.
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, da + scarto);
    if (QTest::currentTestFailed())
        return;

    QImage colDito;
    // Fermo sits between the move and the lift because that is when the screen is captured;
    // without it colDito would stay empty.
    Tocca(
        gioco, Copione{Giu(1, 0), Va(1, 0, scarto), Fermo, Su(1, 0, scarto)},
        [gioco](int luogo) { return LuogoNelGioco(gioco, luogo); }, [&](bool) { controllaDurante(colDito); });
    if (QTest::currentTestFailed())
        return;
    // Compares the two captures whole, so a difference outside the sampled grid also shows.
    QCOMPARE(colDito, colMouse);
    QVERIFY(!sagoma->isVisible());
    // The picture may be gone or kept hidden after a drag; both are accepted.
    if (QWidget* seguace = gioco->findChild<QWidget*>(QStringLiteral("FiguraTrascinamento")))
        QVERIFY(!seguace->isVisible());
    QCOMPARE(int(Stato().ContaEsatti + Stato().ContaErrati), 0);
}

// Creates a QApplication, which the widgets and ContaMouse's use of qApp need.
QTEST_MAIN(ProvaTocco)
#include "test_touch.moc"
