// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/tesselario/tesselario.h"
#include "tests/support/file_builders.h"
#include "tests/support/scripted_draws.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace {

// A picture with something different in every part, as a photo has.
QByteArray fotoDiProva(QSize dimensione = QSize(400, 300))
{
    // The gradient runs from corner to corner beneath the ellipse, so pieces differ in colour
    // wherever the picture is cut.
    QImage immagine(dimensione, QImage::Format_RGB32);
    QPainter pittore(&immagine);
    QLinearGradient sfumatura(0, 0, dimensione.width(), dimensione.height());
    sfumatura.setColorAt(0, Qt::yellow);
    sfumatura.setColorAt(1, Qt::darkBlue);
    pittore.fillRect(immagine.rect(), sfumatura);
    pittore.setBrush(Qt::red);
    pittore.drawEllipse(immagine.rect().adjusted(40, 40, -40, -40));
    // The painter must let go of the image before it is encoded.
    pittore.end();
    return Codifica(immagine, "JPEG");
}

// With a single flat colour, a pixel that is not red must have been drawn by the board itself: a
// line, the hole, the frame or the cursor.
QByteArray fotoTuttaRossa()
{
    QImage immagine(400, 300, QImage::Format_RGB32);
    immagine.fill(QColor(255, 0, 0));
    return Codifica(immagine, "JPEG");
}

// The same JPEG with an EXIF orientation tag in front, as a phone writes it for an upright shot.
QByteArray conOrientamento(const QByteArray& jpeg, quint16 orientamento)
{
    // The TIFF header: "II" announces little-endian numbers, and "*" with a NUL is the number 42.
    // The length of 4 keeps that NUL in the array.
    QByteArray tiff("II*\0", 4);
    // Writes the low byte first, as "II" promises; aggiungi32 does the same with two halves.
    auto aggiungi16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto aggiungi32 = [&](quint32 v) {
        aggiungi16(quint16(v & 0xffff));
        aggiungi16(quint16(v >> 16));
    };
    // Offset of the first directory, counted from the start of the TIFF header: it follows these 8
    // bytes directly.
    aggiungi32(8);
    // The directory has one entry: tag 0x0112, orientation, of type 3, a 16-bit number, with a
    // count of 1.
    aggiungi16(1);
    aggiungi16(0x0112);
    aggiungi16(3);
    aggiungi32(1);
    aggiungi16(orientamento);
    // Pads the 16-bit value to the four bytes that an entry's value field takes up; the zero after
    // it says that no other directory follows.
    aggiungi16(0);
    aggiungi32(0);
    const QByteArray corpo = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segmento("\xff\xe1", 2);
    // JPEG lengths are big-endian and include their own two bytes. The body is 6 + 26 = 32 bytes,
    // so the length written is 34.
    segmento.append(char((corpo.size() + 2) >> 8)).append(char((corpo.size() + 2) & 0xff));
    // The first two bytes are the start-of-image marker, which must stay in front; the new segment
    // goes right after it.
    return jpeg.left(2) + segmento + corpo + jpeg.mid(2);
}

// A real JPEG whose frame header claims 65000 x 65000 pixels.
QByteArray intestazioneEnorme()
{
    // The data itself is tiny, but decoding to the claimed size would need over four thousand
    // million pixels.
    return ConDimensioniDichiarate(fotoDiProva(QSize(40, 30)), QSize(65000, 65000));
}

// The generator lives inside the closure, so each call to sorgente starts its own sequence, and
// the same seed repeats the same draws. The values lie from 0 up to but not including 1.
std::function<double()> sorgente(quint32 seme)
{
    return [generatore = QRandomGenerator(seme)]() mutable { return generatore.generateDouble(); };
}

// The draws in turn, over and over.
std::function<double()> copione(const QList<double>& estrazioni)
{
    return FunzioneCopione(CopioneEstrazioni(estrazioni, true));
}

// Encoded once, on first use, and then shared; the static keeps the returned reference valid for
// the whole run.
const QByteArray& fotoComune()
{
    static const QByteArray foto = fotoDiProva();
    return foto;
}

// Gives a test a running game of known size and known draws. Rows, columns, mode and picture take
// effect only at ricomincia, so that call has to come last.
void prepara(Tesselario& t, bool scambio, qint16 righe, qint16 colonne, std::function<double()> estrai = sorgente(1),
             const QByteArray& foto = fotoComune())
{
    t.resize(220, 216);
    t.setScambio(scambio);
    t.setRighe(righe);
    t.setColonne(colonne);
    t.setGeneratoreCasuale(std::move(estrai));
    t.setPicture(foto);
    t.ricomincia();
}

// Presses and releases at the middle of a place, well away from the lines between pieces. The
// widget need not be shown, as the events go straight to it.
void clicca(Tesselario& t, int posto)
{
    QTest::mouseClick(&t, Qt::LeftButton, {}, t.rettangoloPosto(posto).center());
}

// The hole is the -1 in the arrangement. In exchange mode there is none, and the result is then -1
// as well.
int bucoDi(const Tesselario& t)
{
    return int(t.disposizione().indexOf(-1));
}

// Two presses, each in line with the hole, bring it anywhere.
void portaBuco(Tesselario& t, int posto)
{
    // The first press is in the hole's row and the target's column, the second in that column at
    // the target. With the hole at 15 on four columns and target 5, it presses 12 + 1 = 13 and
    // then 5. If the hole already stands in the right row or column, one of the presses hits the
    // hole itself and changes nothing.
    const int colonne = t.colonne();
    clicca(t, bucoDi(t) / colonne * colonne + posto % colonne);
    clicca(t, posto);
}

// Takes the list by value, so the caller's arrangement is not sorted along with it.
QList<int> ordinata(QList<int> posti)
{
    std::sort(posti.begin(), posti.end());
    return posti;
}

// Four places give 0, 1, 2, 3 in exchange mode and -1, 0, 1, 2 in slide mode, where the hole
// stands in for the last piece. The list is in the order that ordinata produces.
QList<int> pezziAttesi(int quanti, bool scambio)
{
    QList<int> attesi(quanti);
    std::iota(attesi.begin(), attesi.end(), scambio ? 0 : -1);
    return attesi;
}

// A slide puzzle can be solved exactly when the parity of its arrangement (the hole counted as the
// last piece) equals the parity of the hole's distance from the bottom-right corner.
bool siPuoRisolvere(const QList<int>& posti, int colonne)
{
    // Parity is enough because each single slide swaps the hole with a neighbour, which flips the
    // parity of the arrangement and of the distance together.
    const int quanti = int(posti.size());
    QList<int> pezzi = posti;
    const int buco = int(pezzi.indexOf(-1));
    // Without this the -1 would count as the smallest piece and distort the inversions.
    pezzi[buco] = quanti - 1;
    int inversioni = 0;
    for (int i = 0; i < quanti; ++i)
        for (int j = i + 1; j < quanti; ++j)
            inversioni += pezzi[i] > pezzi[j];
    // Example on 3 x 3: the solved board with the hole moved one place left reads 0 to 6, 8, 7.
    // That is one inversion at distance one, both odd, so it can be solved.
    const int righe = quanti / colonne;
    const int distanza = (righe - 1 - buco / colonne) + (colonne - 1 - buco % colonne);
    return inversioni % 2 == distanza % 2;
}

// Reads the arrangement as a number in base 9: adding 1 turns -1 to 7 into the digits 0 to 8. Nine
// digits stay below 9^9 = 387420489, so the key fits 32 bits and no two 3 x 3 arrangements share
// one.
quint32 chiave(const QList<int>& posti)
{
    quint32 k = 0;
    for (int pezzo : posti)
        k = k * 9 + quint32(pezzo + 1);
    return k;
}

// For every arrangement of a 3 x 3 slide puzzle reachable from the solved one, the place to press
// to come one move nearer to solved: a search outward from the solved picture, with its own moves.
const QHash<quint32, int>& stradaPerTreXTre()
{
    // The lambda runs on the first call only; later calls reuse the finished table.
    static const QHash<quint32, int> strada = [] {
        QHash<quint32, int> verso;
        QList<QList<int>> coda{{0, 1, 2, 3, 4, 5, 6, 7, -1}};
        // The solved arrangement has no press to make, so it stores -1.
        verso.insert(chiave(coda.first()), -1);
        // The queue grows while it is walked. The index stays good when an append moves the
        // storage, and stato is a copy for the same reason.
        for (qsizetype i = 0; i < coda.size(); ++i) {
            const QList<int> stato = coda[i];
            const int buco = int(stato.indexOf(-1));
            // The sideways neighbours need the column check, or the hole at 3 would trade with 2
            // on the row above. The vertical ones simply leave the range 0 to 8 and are dropped by
            // the test below.
            for (int vicino : {buco - 3, buco + 3, buco % 3 > 0 ? buco - 1 : -1, buco % 3 < 2 ? buco + 1 : -1}) {
                if (vicino < 0 || vicino > 8)
                    continue;
                QList<int> dopo = stato;
                std::swap(dopo[buco], dopo[vicino]);
                const quint32 k = chiave(dopo);
                // The search goes outward level by level, so the first time an arrangement is met
                // is by a shortest way; later meetings must not overwrite it.
                if (verso.contains(k))
                    continue;
                // In dopo the moved piece stands where the hole was. Pressing that place slides it
                // back, which undoes this step and leads one move nearer to solved.
                verso.insert(k, buco);
                coda.append(dopo);
            }
        }
        return verso;
    }();
    return strada;
}

// The presses that bring the puzzle one step nearer to solved, worked out from its arrangement.
QList<int> passoVersoSoluzione(const Tesselario& t)
{
    const QList<int> posti = t.disposizione();
    // The table covers 3 x 3 only, so slide games of another size can't use this helper. An
    // arrangement not in the table gives -1, as the solved one does.
    if (!t.scambio())
        return {stradaPerTreXTre().value(chiave(posti), -1)};
    // Takes the first place that holds the wrong piece and the place where its right piece is.
    // Swapping them settles that place for good, so nine pieces need at most eight swaps.
    for (int posto = 0; posto < posti.size(); ++posto)
        if (posti[posto] != posto)
            return {posto, int(posti.indexOf(posto))};
    return {};
}

// These colour tests use wide limits because JPEG coding and scaling shift the values a little.
bool rossa(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Matches the light hole and lines; pure red fails on its green and blue.
bool chiara(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) > 150 && qBlue(c) > 150;
}

// High green tells gold from the red picture, and low blue tells it from the light lines.
bool dorata(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 110;
}

bool blu(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 110;
}

// QRect's bottom and right are the last pixels inside, hence the <= in both loops. The area must
// lie within the image.
bool cHaOro(const QImage& immagine, const QRect& zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (dorata(immagine.pixel(x, y)))
                return true;
    return false;
}

} // namespace

// Drives a Tesselario only through its public calls, mouse and key events, and checks the
// arrangement, the two signals and the grabbed pixels. Each test builds its own widget, so no
// state passes from one to the next.
class TestTesselario : public QObject
{
    Q_OBJECT

private slots:
    void boardHasOnePlacePerPieceWithSidesKeptInRange_data();
    void boardHasOnePlacePerPieceWithSidesKeptInRange();
    void pictureIsFittedKeepingItsShapeAndCutIntoEqualPieces_data();
    void pictureIsFittedKeepingItsShapeAndCutIntoEqualPieces();
    void phonePhotoIsShownUprightByItsOrientationTag();
    void largePhotoIsDecodedAtTheShownSizeOnly();

    void mixIsNeverSolvedAndSlideMixCanAlwaysBeSolved_data();
    void mixIsNeverSolvedAndSlideMixCanAlwaysBeSolved();
    void constantOrBrokenDrawsStillGiveAValidUnsolvedMix_data();
    void constantOrBrokenDrawsStillGiveAValidUnsolvedMix();
    void sameScriptedDrawsGiveTheSameMix_data();
    void sameScriptedDrawsGiveTheSameMix();

    void draggingAPieceOntoAnotherSwapsThem_data();
    void draggingAPieceOntoAnotherSwapsThem();
    void clickingOnePieceThenAnotherSwapsThem_data();
    void clickingOnePieceThenAnotherSwapsThem();
    void clickingTheChosenPieceAgainCancelsTheChoice();
    void arrowsMoveTheCursorAndSpaceOrEnterSwaps_data();
    void arrowsMoveTheCursorAndSpaceOrEnterSwaps();

    void pressingAPieceInLineWithTheHoleSlidesTheRun_data();
    void pressingAPieceInLineWithTheHoleSlidesTheRun();
    void pressingAPieceOutOfLineWithTheHoleDoesNothing_data();
    void pressingAPieceOutOfLineWithTheHoleDoesNothing();
    void draggingAPieceIntoTheHoleSlidesItOnce();
    void arrowSlidesThePieceThatMovesThatWay_data();
    void arrowSlidesThePieceThatMovesThatWay();

    void solvingIsAnnouncedOnceAndLaterMovesAreIgnored_data();
    void solvingIsAnnouncedOnceAndLaterMovesAreIgnored();
    void solvedBoardShowsTheWholePictureWithAGoldenMark();
    void goldenFrameGrowsWithTheScaleOfTheBorders_data();
    void goldenFrameGrowsWithTheScaleOfTheBorders();
    void touchMarginGrowsWithTheScaleOfTheBorders_data();
    void touchMarginGrowsWithTheScaleOfTheBorders();
    void restartingFromTheSolvedSignalGivesAFreshMix();
    void focusCursorIsDrawnOnlyWithFocus();

    void changesWaitForRicominciaAndTheGameStaysPlayable_data();
    void changesWaitForRicominciaAndTheGameStaysPlayable();
    void newPictureKeepsRowsColumnsAndMode();
    void resizingKeepsTheArrangementAndRefitsTheBoard();
    void badPictureGivesAnEmptyBoardThatIgnoresInput_data();
    void badPictureGivesAnEmptyBoardThatIgnoresInput();
};

void TestTesselario::boardHasOnePlacePerPieceWithSidesKeptInRange_data()
{
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("righeAttese");
    QTest::addColumn<int>("colonneAttese");

    QTest::newRow("3x3") << 3 << 3 << 3 << 3;
    QTest::newRow("3x4") << 3 << 4 << 3 << 4;
    QTest::newRow("3x5") << 3 << 5 << 3 << 5;
    QTest::newRow("4x4") << 4 << 4 << 4 << 4;
    QTest::newRow("4x5") << 4 << 5 << 4 << 5;
    // Each side is brought into 2 to 10 on its own: 1 row becomes 2 while the 4 columns stay.
    QTest::newRow("one row") << 1 << 4 << 2 << 4;
    QTest::newRow("zero") << 0 << 0 << 2 << 2;
    QTest::newRow("negative") << -7 << 3 << 2 << 3;
    QTest::newRow("too many") << 11 << 12 << 10 << 10;
    // The ends of the qint16 range, where a careless sum or sign change would wrap.
    QTest::newRow("extremes") << 32767 << -32768 << 10 << 2;
}

void TestTesselario::boardHasOnePlacePerPieceWithSidesKeptInRange()
{
    QFETCH(int, righe);
    QFETCH(int, colonne);
    QFETCH(int, righeAttese);
    QFETCH(int, colonneAttese);

    for (bool scambio : {true, false}) {
        Tesselario t;
        prepara(t, scambio, qint16(righe), qint16(colonne));
        QCOMPARE(t.righe(), qint16(righeAttese));
        QCOMPARE(t.colonne(), qint16(colonneAttese));
        const int quanti = righeAttese * colonneAttese;
        // Sorting removes the random order and leaves the rule that every piece is there exactly
        // once.
        QCOMPARE(ordinata(t.disposizione()), pezziAttesi(quanti, scambio));
        QCOMPARE(t.rettangoloPosto(quanti - 1).isEmpty(), false);
        // Places count from 0, so number quanti is one past the last and has an empty rectangle.
        QCOMPARE(t.rettangoloPosto(quanti).isEmpty(), true);
    }
}

void TestTesselario::pictureIsFittedKeepingItsShapeAndCutIntoEqualPieces_data()
{
    QTest::addColumn<QByteArray>("foto");
    QTest::addColumn<double>("proporzione");

    QTest::newRow("landscape") << fotoDiProva(QSize(400, 300)) << 4.0 / 3.0;
    QTest::newRow("portrait") << fotoDiProva(QSize(300, 400)) << 3.0 / 4.0;
    QTest::newRow("square") << fotoDiProva(QSize(500, 500)) << 1.0;
    QTest::newRow("wide strip") << fotoDiProva(QSize(1000, 250)) << 4.0;
    // Stored as 400 x 300 but turned a quarter by tag 6, so it must be laid out as 300 x 400.
    QTest::newRow("phone shot turned by its tag") << conOrientamento(fotoDiProva(QSize(400, 300)), 6) << 3.0 / 4.0;
}

void TestTesselario::pictureIsFittedKeepingItsShapeAndCutIntoEqualPieces()
{
    QFETCH(QByteArray, foto);
    QFETCH(double, proporzione);

    Tesselario t;
    prepara(t, true, 4, 5, sorgente(3), foto);
    // Places 0 and 19 are opposite corners of the 4 x 5 board, so their union is the whole picture
    // area.
    const QRect quadro = t.rettangoloPosto(0).united(t.rettangoloPosto(19));
    QVERIFY(t.rect().contains(quadro));
    QVERIFY(std::abs(quadro.center().x() - t.rect().center().x()) <= 1);
    QVERIFY(std::abs(quadro.center().y() - t.rect().center().y()) <= 1);
    // It fills the box along one side at least, so the picture is not needlessly small.
    QVERIFY(quadro.width() >= t.width() - 20 || quadro.height() >= t.height() - 20);
    const double misurata = double(quadro.width()) / quadro.height();
    // The pieces are equal and measured in whole pixels, so the area can't match the photo's
    // proportions exactly; 6% leaves room for that.
    QVERIFY2(std::abs(misurata / proporzione - 1.0) < 0.06, qPrintable(QString::number(misurata)));

    const QSize pezzo = t.rettangoloPosto(0).size();
    for (int posto = 0; posto < 20; ++posto) {
        const QRect dove = t.rettangoloPosto(posto);
        QCOMPARE(dove.size(), pezzo);
        // Places run row by row: place 7 is column 7 % 5 = 2, row 7 / 5 = 1. Any gap or overlap
        // between pieces would fail here.
        QCOMPARE(dove.topLeft(), quadro.topLeft() + QPoint(posto % 5 * pezzo.width(), posto / 5 * pezzo.height()));
    }
}

void TestTesselario::phonePhotoIsShownUprightByItsOrientationTag()
{
    // Stored lying on its side: red in the top-left quarter. Turned upright (tag 6 means a quarter
    // turn clockwise), the red is in the top-right quarter.
    QImage distesa(400, 300, QImage::Format_RGB32);
    distesa.fill(QColor(0, 0, 255));
    QPainter(&distesa).fillRect(0, 0, 200, 150, QColor(255, 0, 0));

    Tesselario t;
    prepara(t, true, 4, 4, sorgente(4), conOrientamento(Codifica(distesa, "JPEG"), 6));
    const QList<int> posti = t.disposizione();
    const QImage vista = t.grab().toImage();
    // The board is mixed, so the piece has to be found first: its index in posti is the place
    // where it is shown. The middle of the place avoids the lines.
    auto coloreDelPezzo = [&](int pezzo) { return vista.pixel(t.rettangoloPosto(int(posti.indexOf(pezzo))).center()); };
    // Uncut, pieces 3 and 6 lie in the top-right quarter. Pieces 0, 12 and 15 come from the other
    // three quarters, so any wrong turn or a mirror image shows.
    QVERIFY(rossa(coloreDelPezzo(3)));
    QVERIFY(rossa(coloreDelPezzo(6)));
    QCOMPARE(rossa(coloreDelPezzo(0)), false);
    QCOMPARE(rossa(coloreDelPezzo(12)), false);
    QCOMPARE(rossa(coloreDelPezzo(15)), false);
}

void TestTesselario::largePhotoIsDecodedAtTheShownSizeOnly()
{
    // At four bytes a pixel the whole photo needs 24 million bytes, well over the limit of 8 MB
    // set below.
    const QByteArray grande = fotoDiProva(QSize(3000, 2000));
    const int limitePrima = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(8);
    // The limit holds for the whole process, and a failing QVERIFY leaves the function early; the
    // guard puts the old value back on that path too.
    const auto ripristina = qScopeGuard([limitePrima] { QImageReader::setAllocationLimit(limitePrima); });
    {
        // A control: if a plain read succeeded here, the limit would not bite and the rest of the
        // test would prove nothing.
        QBuffer contenitore;
        contenitore.setData(grande);
        QImageReader lettore(&contenitore);
        QVERIFY2(lettore.read().isNull(), "the photo must be too big to decode whole under this limit");
    }

    Tesselario t;
    prepara(t, true, 4, 4, sorgente(2), grande);
    QCOMPARE(t.disposizione().size(), 16);
    QCOMPARE(t.rettangoloPosto(0).isEmpty(), false);
}

void TestTesselario::mixIsNeverSolvedAndSlideMixCanAlwaysBeSolved_data()
{
    QTest::addColumn<bool>("scambio");
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("colonne");

    for (bool scambio : {true, false}) {
        const char* modo = scambio ? "exchange" : "slide";
        // The first element spells out std::pair so that the braces after it can be deduced to the
        // same type.
        for (auto [righe, colonne] : {std::pair{2, 2}, {2, 3}, {3, 3}, {3, 4}, {4, 4}, {4, 5}})
            QTest::addRow("%s %dx%d", modo, righe, colonne) << scambio << righe << colonne;
    }
}

void TestTesselario::mixIsNeverSolvedAndSlideMixCanAlwaysBeSolved()
{
    QFETCH(bool, scambio);
    QFETCH(int, righe);
    QFETCH(int, colonne);

    Tesselario t;
    prepara(t, scambio, qint16(righe), qint16(colonne));
    const QList<int> attesi = pezziAttesi(righe * colonne, scambio);
    // The same widget is mixed again for each seed, so every round starts from an arrangement left
    // by the one before.
    for (quint32 seme = 0; seme < 300; ++seme) {
        t.setGeneratoreCasuale(sorgente(seme));
        t.ricomincia();
        const QList<int> posti = t.disposizione();
        QCOMPARE(ordinata(posti), attesi);
        QCOMPARE(t.risolto(), false);
        // Exchange mode needs no such test, because swaps can sort any arrangement.
        if (!scambio)
            QVERIFY2(siPuoRisolvere(posti, colonne), qPrintable(QString::number(seme)));
    }
}

void TestTesselario::constantOrBrokenDrawsStillGiveAValidUnsolvedMix_data()
{
    QTest::addColumn<double>("estrazione");

    QTest::newRow("always 0") << 0.0;
    QTest::newRow("always one half") << 0.5;
    QTest::newRow("always just below 1") << 0.9999999;
    // From here on the draws lie outside the 0 to 1 range, where an unchecked product with the
    // number of pieces would give an index off the board.
    QTest::newRow("1") << 1.0;
    QTest::newRow("negative") << -0.25;
    QTest::newRow("huge") << 1e300;
    // NaN is false in every ordered comparison, so a range check written the wrong way round lets
    // it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestTesselario::constantOrBrokenDrawsStillGiveAValidUnsolvedMix()
{
    QFETCH(double, estrazione);

    for (bool scambio : {true, false}) {
        // On the 2 x 2 board few arrangements exist, so a constant draw has more chance of leaving
        // it solved.
        for (qint16 lato : {qint16(2), qint16(4)}) {
            Tesselario t;
            prepara(t, scambio, lato, lato, [estrazione] { return estrazione; });
            // A bad index could lose or double a piece; the sorted list would show it.
            QCOMPARE(ordinata(t.disposizione()), pezziAttesi(lato * lato, scambio));
            QCOMPARE(t.risolto(), false);
        }
    }
}

void TestTesselario::sameScriptedDrawsGiveTheSameMix_data()
{
    QTest::addColumn<bool>("scambio");
    QTest::newRow("exchange") << true;
    QTest::newRow("slide") << false;
}

void TestTesselario::sameScriptedDrawsGiveTheSameMix()
{
    QFETCH(bool, scambio);
    const QList<double> unCopione{0.91, 0.07, 0.53, 0.38, 0.66, 0.12, 0.84, 0.29, 0.45};
    const QList<double> altroCopione{0.14, 0.72, 0.33, 0.98, 0.05, 0.61};

    Tesselario primo;
    // Each call to copione makes a source of its own, starting at the first draw, so the two games
    // do not use up each other's script.
    prepara(primo, scambio, 4, 4, copione(unCopione));
    Tesselario secondo;
    prepara(secondo, scambio, 4, 4, copione(unCopione));
    QCOMPARE(secondo.disposizione(), primo.disposizione());

    secondo.setGeneratoreCasuale(copione(altroCopione));
    secondo.ricomincia();
    // Rules out a mix that ignores the draws, which would pass the comparison above.
    QVERIFY(secondo.disposizione() != primo.disposizione());

    // The board now holds a different arrangement, yet the first script must give the first mix
    // again: the result depends on the draws and not on what was there before.
    secondo.setGeneratoreCasuale(copione(unCopione));
    secondo.ricomincia();
    QCOMPARE(secondo.disposizione(), primo.disposizione());
}

void TestTesselario::draggingAPieceOntoAnotherSwapsThem_data()
{
    QTest::addColumn<int>("partenza");
    QTest::addColumn<int>("arrivo");
    QTest::addColumn<bool>("scambiati");

    QTest::newRow("to the next piece") << 0 << 1 << true;
    QTest::newRow("across the board") << 0 << 15 << true;
    QTest::newRow("to the piece below") << 5 << 9 << true;
    // The pointer leaves the piece and comes back to it before the release, so nothing may be
    // swapped.
    QTest::newRow("back to where it started") << 6 << 6 << false;
    QTest::newRow("off the board") << 6 << -1 << false;
}

void TestTesselario::draggingAPieceOntoAnotherSwapsThem()
{
    QFETCH(int, partenza);
    QFETCH(int, arrivo);
    QFETCH(bool, scambiati);

    Tesselario t;
    prepara(t, true, 4, 4);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    const QList<int> prima = t.disposizione();
    const QPoint da = t.rettangoloPosto(partenza).center();
    // An arrivo of -1 stands for a release far outside the widget.
    const QPoint a = arrivo >= 0 ? t.rettangoloPosto(arrivo).center() : QPoint(-300, -300);

    // The moves in between carry the pointer well away from the press, so that this counts as a
    // drag and not as a click.
    QTest::mousePress(&t, Qt::LeftButton, {}, da);
    QTest::mouseMove(&t, da + QPoint(20, 18));
    QTest::mouseMove(&t, (da + a) / 2);
    QTest::mouseMove(&t, a);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, a);

    QList<int> attesa = prima;
    if (scambiati)
        std::swap(attesa[partenza], attesa[arrivo]);
    QCOMPARE(t.disposizione(), attesa);
    QCOMPARE(mosse.count(), scambiati ? 1 : 0);

    // A finished drag leaves no piece chosen: a later single click only chooses.
    clicca(t, 3);
    // In the row that returns to place 6, a piece still chosen would now be swapped with place 3.
    QCOMPARE(t.disposizione(), attesa);
}

void TestTesselario::clickingOnePieceThenAnotherSwapsThem_data()
{
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("secondo");
    QTest::addColumn<QString>("comePrimo");

    QTest::newRow("neighbours") << 0 << 1 << "centre";
    QTest::newRow("far apart") << 12 << 3 << "centre";
    // The press is one pixel inside the right edge of place 5 and the release three pixels beyond
    // it, over place 6. It must still choose place 5.
    QTest::newRow("first press wobbles over into the next piece") << 5 << 10 << "wobbling";
    // Place 4 starts the second row, so four pixels left of it lies outside the picture but within
    // reach of the piece.
    QTest::newRow("first press just off the picture's edge") << 4 << 7 << "off the edge";
}

void TestTesselario::clickingOnePieceThenAnotherSwapsThem()
{
    QFETCH(int, primo);
    QFETCH(int, secondo);
    QFETCH(QString, comePrimo);

    Tesselario t;
    prepara(t, true, 4, 4);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    const QList<int> prima = t.disposizione();

    const QRect dove = t.rettangoloPosto(primo);
    QPoint pressione = dove.center();
    QPoint rilascio = pressione;
    if (comePrimo == "wobbling") {
        pressione = QPoint(dove.right() - 1, dove.center().y());
        rilascio = pressione + QPoint(4, 1);
    } else if (comePrimo == "off the edge") {
        pressione = rilascio = QPoint(dove.left() - 4, dove.center().y());
    }
    QTest::mousePress(&t, Qt::LeftButton, {}, pressione);
    QTest::mouseMove(&t, rilascio);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, rilascio);
    // Choosing a piece is not a move: the board stays as it is and no signal goes out.
    QCOMPARE(t.disposizione(), prima);
    QCOMPARE(mosse.count(), 0);

    clicca(t, secondo);
    QList<int> attesa = prima;
    std::swap(attesa[primo], attesa[secondo]);
    QCOMPARE(t.disposizione(), attesa);
    QCOMPARE(mosse.count(), 1);
}

void TestTesselario::clickingTheChosenPieceAgainCancelsTheChoice()
{
    Tesselario t;
    prepara(t, true, 3, 3);
    const QList<int> prima = t.disposizione();

    clicca(t, 4);
    clicca(t, 4);
    QCOMPARE(t.disposizione(), prima);
    // If place 4 were still chosen, this click would swap it with place 0, and the final
    // arrangement would differ.
    clicca(t, 0);
    clicca(t, 8);
    QList<int> attesa = prima;
    std::swap(attesa[0], attesa[8]);
    QCOMPARE(t.disposizione(), attesa);
}

void TestTesselario::arrowsMoveTheCursorAndSpaceOrEnterSwaps_data()
{
    QTest::addColumn<QList<int>>("tasti");
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("secondo");

    const int sinistra = Qt::Key_Left, destra = Qt::Key_Right, su = Qt::Key_Up, giu = Qt::Key_Down;
    // The cursor starts at place 0: right and down bring it to 5, one more right to 6.
    QTest::newRow("space, then enter") << QList<int>{destra, giu, Qt::Key_Space, destra, Qt::Key_Return} << 5 << 6;
    // Left and up at place 0 do nothing. Four rights stop at column 3 and four downs at row 3, so
    // the cursor ends at 15 without wrapping round. Key_Enter is the keypad key, Key_Return the
    // main one.
    QTest::newRow("cursor stops at the edges")
        << QList<int>{sinistra, su, Qt::Key_Enter, destra, destra, destra, destra, giu, giu, giu, giu, Qt::Key_Space}
        << 0 << 15;
    // Space chooses 0 and Escape drops it; the choice then made at 1 is swapped with 5 below it.
    QTest::newRow("escape drops the choice")
        << QList<int>{Qt::Key_Space, Qt::Key_Escape, destra, Qt::Key_Space, giu, Qt::Key_Space} << 1 << 5;
}

void TestTesselario::arrowsMoveTheCursorAndSpaceOrEnterSwaps()
{
    QFETCH(QList<int>, tasti);
    QFETCH(int, primo);
    QFETCH(int, secondo);

    Tesselario t;
    prepara(t, true, 4, 4);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    const QList<int> prima = t.disposizione();
    for (int tasto : tasti)
        QTest::keyClick(&t, Qt::Key(tasto));

    QList<int> attesa = prima;
    std::swap(attesa[primo], attesa[secondo]);
    QCOMPARE(t.disposizione(), attesa);
    // The choosing key and the cursor keys send no signal; only the swap does.
    QCOMPARE(mosse.count(), 1);
}

void TestTesselario::pressingAPieceInLineWithTheHoleSlidesTheRun_data()
{
    QTest::addColumn<QList<int>>("percorso");

    // The hole stands at place 5; the last place of the path is the one pressed.
    QTest::newRow("next one on the right") << QList<int>{5, 6};
    QTest::newRow("next one on the left") << QList<int>{5, 4};
    QTest::newRow("next one above") << QList<int>{5, 1};
    QTest::newRow("next one below") << QList<int>{5, 9};
    // Pressing 7 with the hole at 5 moves the piece of 6 to 5 and that of 7 to 6, and leaves the
    // hole at 7.
    QTest::newRow("two along the row") << QList<int>{5, 6, 7};
    QTest::newRow("two down the column") << QList<int>{5, 9, 13};
}

void TestTesselario::pressingAPieceInLineWithTheHoleSlidesTheRun()
{
    QFETCH(QList<int>, percorso);

    Tesselario t;
    prepara(t, false, 4, 4);
    // Done before the spy exists, so the slides that place the hole are not counted.
    portaBuco(t, 5);
    QCOMPARE(bucoDi(t), 5);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    const QList<int> prima = t.disposizione();

    clicca(t, percorso.last());
    QList<int> attesa = prima;
    // Each place on the path takes what the next one held. Reading from prima keeps the order of
    // the steps from mattering.
    for (qsizetype i = 0; i + 1 < percorso.size(); ++i)
        attesa[percorso[i]] = prima[percorso[i + 1]];
    attesa[percorso.last()] = -1;
    QCOMPARE(t.disposizione(), attesa);
    // A run of several pieces is still one move.
    QCOMPARE(mosse.count(), 1);
}

void TestTesselario::pressingAPieceOutOfLineWithTheHoleDoesNothing_data()
{
    QTest::addColumn<int>("premuto");
    QTest::newRow("diagonal neighbour") << 0;
    QTest::newRow("far corner") << 15;
    // The hole at 5 is in row 1, column 1; place 12 is in row 3, column 0, so they share neither
    // row nor column.
    QTest::newRow("knight's move") << 12;
    QTest::newRow("the hole itself") << 5;
}

void TestTesselario::pressingAPieceOutOfLineWithTheHoleDoesNothing()
{
    QFETCH(int, premuto);

    Tesselario t;
    prepara(t, false, 4, 4);
    portaBuco(t, 5);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    const QList<int> prima = t.disposizione();

    clicca(t, premuto);
    QCOMPARE(t.disposizione(), prima);
    QCOMPARE(mosse.count(), 0);
}

void TestTesselario::draggingAPieceIntoTheHoleSlidesItOnce()
{
    Tesselario t;
    prepara(t, false, 4, 4);
    portaBuco(t, 5);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    QList<int> attesa = t.disposizione();
    // The piece must be copied to place 5 before its old place is marked as the hole.
    attesa[5] = attesa[6];
    attesa[6] = -1;

    const QPoint da = t.rettangoloPosto(6).center();
    const QPoint a = t.rettangoloPosto(5).center();
    QTest::mousePress(&t, Qt::LeftButton, {}, da);
    QTest::mouseMove(&t, (da + a) / 2);
    QTest::mouseMove(&t, a);
    // The release lands on the piece's new place, next to the hole it left at 6. Taken as a second
    // press, it would slide the piece back.
    QTest::mouseRelease(&t, Qt::LeftButton, {}, a);
    QCOMPARE(t.disposizione(), attesa);
    QCOMPARE(mosse.count(), 1);
}

void TestTesselario::arrowSlidesThePieceThatMovesThatWay_data()
{
    QTest::addColumn<int>("buco");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("daDove");

    // The arrow names the way the piece travels, so the hole goes the opposite way.
    QTest::newRow("left brings the right neighbour") << 5 << int(Qt::Key_Left) << 6;
    QTest::newRow("right brings the left neighbour") << 5 << int(Qt::Key_Right) << 4;
    QTest::newRow("up brings the one below") << 5 << int(Qt::Key_Up) << 9;
    QTest::newRow("down brings the one above") << 5 << int(Qt::Key_Down) << 1;
    // Places 3 and 12 are the top-right and bottom-left corners, so between them the four rows
    // cover every edge; -1 means that no piece can move that way.
    QTest::newRow("left at the right edge") << 3 << int(Qt::Key_Left) << -1;
    QTest::newRow("down at the top edge") << 3 << int(Qt::Key_Down) << -1;
    QTest::newRow("right at the left edge") << 12 << int(Qt::Key_Right) << -1;
    QTest::newRow("up at the bottom edge") << 12 << int(Qt::Key_Up) << -1;
}

void TestTesselario::arrowSlidesThePieceThatMovesThatWay()
{
    QFETCH(int, buco);
    QFETCH(int, tasto);
    QFETCH(int, daDove);

    Tesselario t;
    prepara(t, false, 4, 4);
    portaBuco(t, buco);
    // Confirms the starting point, as the expected arrangement is worked out from it.
    QCOMPARE(bucoDi(t), buco);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    QList<int> attesa = t.disposizione();
    if (daDove >= 0) {
        attesa[buco] = attesa[daDove];
        attesa[daDove] = -1;
    }

    QTest::keyClick(&t, Qt::Key(tasto));
    QCOMPARE(t.disposizione(), attesa);
    QCOMPARE(mosse.count(), daDove >= 0 ? 1 : 0);
}

void TestTesselario::solvingIsAnnouncedOnceAndLaterMovesAreIgnored_data()
{
    QTest::addColumn<bool>("scambio");
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("colonne");

    QTest::newRow("exchange 4x4") << true << 4 << 4;
    QTest::newRow("exchange 3x5") << true << 3 << 5;
    // Slide mode is played to the end on 3 x 3 only, the one size the search table knows.
    QTest::newRow("slide 3x3") << false << 3 << 3;
}

void TestTesselario::solvingIsAnnouncedOnceAndLaterMovesAreIgnored()
{
    QFETCH(bool, scambio);
    QFETCH(int, righe);
    QFETCH(int, colonne);

    for (quint32 seme : {11u, 12u, 13u}) {
        Tesselario t;
        prepara(t, scambio, qint16(righe), qint16(colonne), sorgente(seme));
        QSignalSpy mosse(&t, &Tesselario::mossaFatta);
        QSignalSpy risolti(&t, &Tesselario::puzzleRisolto);

        int pressioni = 0;
        int passi = 0;
        // The cap of 40 stops a game that never ends. No 3 x 3 slide puzzle needs more than 31
        // moves, and 16 pieces need at most 15 swaps.
        while (!t.risolto() && passi++ < 40) {
            const QList<int> passo = passoVersoSoluzione(t);
            QVERIFY(!passo.isEmpty() && passo.first() >= 0);
            // Not solved yet, so the signal must not have been sent early.
            QCOMPARE(risolti.count(), 0);
            for (int posto : passo)
                clicca(t, posto);
            // Counts one per step, not per click: a swap takes two clicks but is one move.
            ++pressioni;
        }
        QCOMPARE(t.risolto(), true);
        QCOMPARE(risolti.count(), 1);
        QCOMPARE(mosse.count(), pressioni);

        const QList<int> finale = t.disposizione();
        clicca(t, 0);
        clicca(t, 1);
        // In slide mode this is the place beside the hole in the last corner, so the click would
        // move a piece if the game were still open.
        clicca(t, righe * colonne - 2);
        for (Qt::Key tasto : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space})
            QTest::keyClick(&t, tasto);
        QCOMPARE(t.disposizione(), finale);
        QCOMPARE(t.risolto(), true);
        QCOMPARE(mosse.count(), pressioni);
        QCOMPARE(risolti.count(), 1);

        // A new game clears the solved state, or the board would go on ignoring input.
        t.ricomincia();
        QCOMPARE(t.risolto(), false);
    }
}

void TestTesselario::solvedBoardShowsTheWholePictureWithAGoldenMark()
{
    Tesselario t;
    prepara(t, false, 3, 3, sorgente(5), fotoTuttaRossa());
    // A point on the border between places 3 and 4, halfway down the row, so it falls on a line
    // between pieces and not on a crossing.
    const QPoint sullaLinea(t.rettangoloPosto(4).left(), t.rettangoloPosto(3).center().y());
    const QRect tesseraAltaDestra = t.rettangoloPosto(2);

    QImage mescolata = t.grab().toImage();
    // While the game is open, the hole and the lines show light against the red photo, and there
    // is no gold.
    QVERIFY(chiara(mescolata.pixel(t.rettangoloPosto(bucoDi(t)).center())));
    QVERIFY(chiara(mescolata.pixel(sullaLinea)));
    QCOMPARE(cHaOro(mescolata, tesseraAltaDestra), false);

    for (int passi = 0; !t.risolto() && passi < 40; ++passi)
        clicca(t, passoVersoSoluzione(t).first());
    QCOMPARE(t.risolto(), true);

    const QImage risolta = t.grab().toImage();
    // Once solved, the last piece fills the hole at place 8 and the lines are gone, so both points
    // show the photo.
    QVERIFY(rossa(risolta.pixel(t.rettangoloPosto(8).center())));
    QVERIFY(rossa(risolta.pixel(sullaLinea)));
    QCOMPARE(cHaOro(risolta, tesseraAltaDestra), true);
}

void TestTesselario::goldenFrameGrowsWithTheScaleOfTheBorders_data()
{
    QTest::addColumn<double>("scala");
    QTest::addColumn<int>("spessore");
    QTest::newRow("as designed") << 1.0 << 5;
    // 5 x 2.5 = 12.5 is rounded up to 13, while 5 x 1.4 gives 7.
    QTest::newRow("zoomed 2.5 times") << 2.5 << 13;
    QTest::newRow("zoomed 1.4 times") << 1.4 << 7;
}

void TestTesselario::goldenFrameGrowsWithTheScaleOfTheBorders()
{
    QFETCH(double, scala);
    QFETCH(int, spessore);
    Tesselario t;
    prepara(t, false, 3, 3, sorgente(5), fotoTuttaRossa());
    t.setScalaBordi(scala);
    // The widget grows by the same factor, as it would under a zoom: 2.5 gives 550 x 540.
    t.resize(QSize(220, 216) * scala);
    for (int passi = 0; !t.risolto() && passi < 40; ++passi)
        clicca(t, passoVersoSoluzione(t).first());
    QCOMPARE(t.risolto(), true);

    // Outwards from the picture's edge, through the middle of a side (the star sits in a corner).
    const QImage risolta = t.grab().toImage();
    const QRect quadro = t.rettangoloPosto(0) | t.rettangoloPosto(8);
    const int y = quadro.center().y();
    int oro = 0;
    // Starts at the first pixel left of the picture and counts gold until the colour changes; the
    // first condition stops it at the widget's edge.
    while (quadro.left() - 1 - oro >= 0 && dorata(risolta.pixel(quadro.left() - 1 - oro, y)))
        ++oro;
    QCOMPARE(oro, spessore);
    // The frame lies wholly outside, so the picture's own first column stays red.
    QVERIFY(rossa(risolta.pixel(quadro.left(), y)));
    // The room around the picture grows with the frame, so that the frame is never cut.
    QVERIFY2(quadro.left() >= spessore && quadro.top() >= spessore,
             qPrintable(QStringLiteral("%1,%2").arg(quadro.left()).arg(quadro.top())));
}

void TestTesselario::touchMarginGrowsWithTheScaleOfTheBorders_data()
{
    QTest::addColumn<double>("scala");
    QTest::addColumn<int>("sopra");
    QTest::addColumn<bool>("preso");
    // The rows bracket a margin of about 12 pixels: 11 is within it and 13 is not. Scaled by 2.5
    // that is 30, between 29 and 31.
    QTest::newRow("as designed, just inside the margin") << 1.0 << 11 << true;
    QTest::newRow("as designed, just beyond it") << 1.0 << 13 << false;
    QTest::newRow("zoomed 2.5 times, just inside the margin") << 2.5 << 29 << true;
    QTest::newRow("zoomed 2.5 times, just beyond it") << 2.5 << 31 << false;
}

// A press that far above the picture's top edge, then a click on the next piece: a swap only when
// the press took the piece at the edge.
void TestTesselario::touchMarginGrowsWithTheScaleOfTheBorders()
{
    QFETCH(double, scala);
    QFETCH(int, sopra);
    QFETCH(bool, preso);
    Tesselario t;
    prepara(t, true, 3, 3, sorgente(5), fotoTuttaRossa());
    t.setScalaBordi(scala);
    t.resize(QSize(220, 216) * scala);
    const QList<int> prima = t.disposizione();
    const QPoint pressione(t.rettangoloPosto(0).center().x(), t.rettangoloPosto(0).top() - sopra);
    // If the point were outside the widget, the row would fail for a reason that has nothing to do
    // with the margin.
    QVERIFY(t.rect().contains(pressione));
    QTest::mouseClick(&t, Qt::LeftButton, {}, pressione);
    clicca(t, 1);
    QList<int> attesa = prima;
    // When the press missed, the click on place 1 is the first choice and swaps nothing.
    if (preso)
        std::swap(attesa[0], attesa[1]);
    QCOMPARE(t.disposizione(), attesa);
}

void TestTesselario::restartingFromTheSolvedSignalGivesAFreshMix()
{
    Tesselario t;
    prepara(t, true, 3, 3, sorgente(8));
    QSignalSpy risolti(&t, &Tesselario::puzzleRisolto);
    // Sender and receiver share a thread, so ricomincia runs inside the signal, while the board is
    // still handling the click that solved it. The spy was connected earlier and records the
    // signal first.
    connect(&t, &Tesselario::puzzleRisolto, &t, &Tesselario::ricomincia);

    // The loop watches the spy and not risolto, which is false again as soon as the restart has
    // run.
    for (int passi = 0; risolti.isEmpty() && passi < 20; ++passi)
        for (int posto : passoVersoSoluzione(t))
            clicca(t, posto);
    QCOMPARE(risolti.count(), 1);
    QCOMPARE(t.risolto(), false);
    QCOMPARE(ordinata(t.disposizione()), pezziAttesi(9, true));

    // The new game takes moves as any other.
    const QList<int> prima = t.disposizione();
    clicca(t, 0);
    clicca(t, 8);
    QList<int> attesa = prima;
    std::swap(attesa[0], attesa[8]);
    QCOMPARE(t.disposizione(), attesa);
}

void TestTesselario::focusCursorIsDrawnOnlyWithFocus()
{
    QWidget finestra;
    // Both children belong to finestra, which deletes them when it goes out of scope.
    auto* altro = new QWidget(&finestra);
    // A plain QWidget takes no focus by default, and the test needs somewhere else to put it.
    altro->setFocusPolicy(Qt::StrongFocus);
    auto* t = new Tesselario(&finestra);
    prepara(*t, true, 4, 4, sorgente(6), fotoTuttaRossa());
    finestra.resize(500, 300);
    altro->setGeometry(300, 0, 100, 100);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    // A widget has keyboard focus only while its window is active. That may take a while to
    // happen, so the checks below use QTRY_VERIFY.
    finestra.activateWindow();

    // Looks for blue at place 0, where the cursor starts. The photo is all red, so blue can only
    // come from the cursor.
    auto cursoreVisibile = [t] {
        const QImage vista = t->grab().toImage();
        const QRect posto = t->rettangoloPosto(0);
        for (int y = posto.top(); y <= posto.bottom(); ++y)
            for (int x = posto.left(); x <= posto.right(); ++x)
                if (blu(vista.pixel(x, y)))
                    return true;
        return false;
    };
    altro->setFocus();
    QTRY_VERIFY(altro->hasFocus());
    QCOMPARE(cursoreVisibile(), false);
    t->setFocus();
    QTRY_VERIFY(t->hasFocus());
    QCOMPARE(cursoreVisibile(), true);
}

void TestTesselario::changesWaitForRicominciaAndTheGameStaysPlayable_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<int>("pezziDopo");
    QTest::addColumn<bool>("bucoDopo");

    QTest::newRow("rows") << "righe" << 12 << false;
    QTest::newRow("columns") << "colonne" << 20 << false;
    // Going over to slide mode keeps the 16 places, but one of them becomes the hole.
    QTest::newRow("mode") << "scivolare" << 16 << true;
    // A picture that can't be read leaves no pieces at all, though only after ricomincia.
    QTest::newRow("a bad picture") << "foto rotta" << 0 << false;
    QTest::newRow("a portrait picture") << "foto verticale" << 16 << false;
}

void TestTesselario::changesWaitForRicominciaAndTheGameStaysPlayable()
{
    QFETCH(QString, cambio);
    QFETCH(int, pezziDopo);
    QFETCH(bool, bucoDopo);

    Tesselario t;
    prepara(t, true, 4, 4);
    const QList<int> prima = t.disposizione();
    // Just one setting changes in each row, so a failure points to that setter.
    if (cambio == "righe")
        t.setRighe(3);
    else if (cambio == "colonne")
        t.setColonne(5);
    else if (cambio == "scivolare")
        t.setScambio(false);
    else if (cambio == "foto rotta")
        t.setPicture("non è una fotografia");
    else
        t.setPicture(fotoDiProva(QSize(300, 400)));

    // Until ricomincia, the game on the board goes on as it was, through a resize too.
    QCOMPARE(t.disposizione(), prima);
    // The resize lays the board out again, which must use the rows, columns and picture of the
    // running game and not the ones that are waiting.
    t.resize(240, 230);
    QCOMPARE(t.disposizione(), prima);
    // These clicks must still swap, even in the row that has already asked for slide mode.
    clicca(t, 15);
    clicca(t, 14);
    QList<int> attesa = prima;
    std::swap(attesa[14], attesa[15]);
    QCOMPARE(t.disposizione(), attesa);
    QCOMPARE(t.grab().isNull(), false);

    t.ricomincia();
    // Only now does the waiting change show, in the number of pieces and in the hole.
    QCOMPARE(t.disposizione().size(), pezziDopo);
    QCOMPARE(t.disposizione().contains(-1), bucoDopo);
}

void TestTesselario::newPictureKeepsRowsColumnsAndMode()
{
    Tesselario t;
    prepara(t, false, 3, 5);
    t.setPicture(fotoDiProva(QSize(300, 400)));
    t.ricomincia();

    QCOMPARE(t.righe(), qint16(3));
    QCOMPARE(t.colonne(), qint16(5));
    QCOMPARE(t.scambio(), false);
    QCOMPARE(ordinata(t.disposizione()), pezziAttesi(15, false));
    const QRect quadro = t.rettangoloPosto(0).united(t.rettangoloPosto(14));
    // The first picture was wider than high, so this shows that the new one is in use.
    QVERIFY(quadro.height() > quadro.width());
}

void TestTesselario::resizingKeepsTheArrangementAndRefitsTheBoard()
{
    Tesselario t;
    prepara(t, true, 4, 4);
    const QList<int> prima = t.disposizione();
    const int larghezzaPrima = t.rettangoloPosto(0).width();

    t.resize(440, 432);
    QCOMPARE(t.disposizione(), prima);
    // Twice the widget should give about twice the piece; the 4 pixels allow for rounding to whole
    // pixels.
    QVERIFY(t.rettangoloPosto(0).width() >= 2 * larghezzaPrima - 4);
    QVERIFY(t.rect().contains(t.rettangoloPosto(15)));

    // Too small for sixteen visible pieces. The arrangement must survive it and painting must
    // still work.
    t.resize(8, 8);
    QCOMPARE(t.disposizione(), prima);
    QCOMPARE(t.grab().isNull(), false);

    t.resize(220, 216);
    QCOMPARE(t.disposizione(), prima);
    // Back at the first size, the board takes clicks at the right places again.
    clicca(t, 0);
    clicca(t, 5);
    QList<int> attesa = prima;
    std::swap(attesa[0], attesa[5]);
    QCOMPARE(t.disposizione(), attesa);
}

void TestTesselario::badPictureGivesAnEmptyBoardThatIgnoresInput_data()
{
    QTest::addColumn<QByteArray>("dati");

    QTest::newRow("empty bytes") << QByteArray();
    QTest::newRow("text") << QByteArray("C'era una volta un lupo che viveva nel bosco.\r\n");
    QTest::newRow("header claiming 65000x65000") << intestazioneEnorme();
    // The start is a genuine JPEG, so the format is recognised and the failure comes only when the
    // rest is read.
    QTest::newRow("JPEG cut after 100 bytes") << fotoComune().left(100);
    QTest::newRow("noise") << QByteArray(4096, '\xff');
}

void TestTesselario::badPictureGivesAnEmptyBoardThatIgnoresInput()
{
    QFETCH(QByteArray, dati);

    Tesselario t;
    prepara(t, true, 4, 4);
    // Begins with a working game, so that the bad picture has something to clear away.
    QCOMPARE(t.disposizione().size(), 16);
    QSignalSpy mosse(&t, &Tesselario::mossaFatta);
    QSignalSpy risolti(&t, &Tesselario::puzzleRisolto);

    for (bool scambio : {true, false}) {
        t.setScambio(scambio);
        t.setPicture(dati);
        t.ricomincia();
        // With no pieces, "every piece is in its place" would hold trivially, so an empty board
        // has to be told apart from a solved one.
        QCOMPARE(t.risolto(), false);
        QCOMPARE(t.disposizione(), QList<int>());
        QCOMPARE(t.rettangoloPosto(0), QRect());

        // The places have no rectangles now, so the events aim at the widget's middle, where the
        // pieces were.
        const QPoint centro = t.rect().center();
        QTest::mouseClick(&t, Qt::LeftButton, {}, centro);
        QTest::mouseClick(&t, Qt::LeftButton, {}, centro + QPoint(40, 40));
        QTest::mousePress(&t, Qt::LeftButton, {}, centro);
        QTest::mouseMove(&t, centro + QPoint(60, 0));
        QTest::mouseRelease(&t, Qt::LeftButton, {}, centro + QPoint(60, 0));
        for (Qt::Key tasto : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(&t, tasto);
        // Laying out and painting an empty board must not divide by its missing rows and columns.
        t.resize(300, 200);
        QCOMPARE(t.grab().isNull(), false);
        t.resize(220, 216);
        QCOMPARE(t.disposizione(), QList<int>());
    }
    QCOMPARE(mosse.count(), 0);
    QCOMPARE(risolti.count(), 0);

    // One good picture is enough to recover. The loop ended in slide mode, hence a set of pieces
    // with a hole.
    t.setPicture(fotoComune());
    t.ricomincia();
    QCOMPARE(ordinata(t.disposizione()), pezziAttesi(16, false));
}

// Widgets and focus need a full QApplication, which this macro creates.
QTEST_MAIN(TestTesselario)
#include "test_tesselario.moc"
