// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "games/picture_tile.h"
#include "platform/colors.h"
#include "platform/keyboard_play.h"
#include "platform/parallel_work.h"
#include "platform/twips.h"
#include "shell/feedback_cues.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/board_string.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"

#include <QAction>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <cmath>

// Opens the game screens on a throw-away tale, plays them with the mouse, the keys and the menu,
// and checks tiles, counts, background, cues and messages after each step. ApriGioco fixes the
// random draws, so the deal is known and a test can name a right or a wrong drop by tile number.
// AmbienteProva comes first in a test, since the screens take sound, dialogs and chance from it.
// Settings and fonts in the shared Piattaforma() and Stato() are written before a screen opens.
// Tests common to several games take the screen from a data column.
Q_DECLARE_METATYPE(Schermo)

// What may stand at a tale's picture file.
enum class FormaDisegno { Buona, Mancante, Testo, TroncataNeiDati, Dichiara65000, ProgressivaOltreIlLimite };
// Lets a data column and QFETCH carry the enum by value.
Q_DECLARE_METATYPE(FormaDisegno)

namespace {
// The largest double below 1, hence the highest draw possible from a range that excludes 1. It
// picks the last entry wherever a draw selects from a list.
const double QuasiUno = std::nextafter(1.0, 0.0);

// Every draw just below 1 deals tile 5 into slot 0 and tiles 0..4 into slots 1..5.
FormGioco* ApriGioco(AmbienteProva& ambiente, Schermo schermo, double estrazione = QuasiUno)
{
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // Queued draws are used up first and "ultima" answers when none is left. Emptying the queue
    // therefore makes all the draws of the deal equal.
    ambiente.casuale.estrazioni.clear();
    ambiente.casuale.ultima = estrazione;
    auto* gioco = static_cast<FormGioco*>(ApriSchermo(schermo));
    // Forgets the draws spent on the deal, so that the tests count only those made by answers.
    ambiente.casuale.contate = 0;
    return gioco;
}

// The name must belong to a label of this screen, as the result of the search is used directly.
QString Testo(FormGioco* gioco, const char* nome)
{
    return gioco->findChild<QLabel*>(QString::fromLatin1(nome))->text();
}

// True only when the widget and its parents are all shown, so the screen has to be open.
bool Visibile(FormGioco* gioco, const char* nome)
{
    return gioco->findChild<QWidget*>(QString::fromLatin1(nome))->isVisible();
}

// A photo-like picture larger than any tile, so that the decoder really scales it down.
void ScriviSfumatura(const AmbienteProva& ambiente, const QString& relativo, bool progressiva = false)
{
    // Red grows to the right and green downwards, up to 254 at x = 799, while the blue pattern
    // changes from pixel to pixel. Any difference in scaling or decoding therefore alters the
    // result.
    QImage immagine(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            immagine.setPixelColor(x, y, QColor(x * 255 / 800, y * 255 / 600, (x ^ y) & 0xFF));
    QImageWriter scrittore(ambiente.Cartella() + QLatin1Char('/') + relativo, "jpeg");
    scrittore.setQuality(90);
    scrittore.setProgressiveScanWrite(progressiva);
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but its caller
    // carries on.
    QVERIFY(scrittore.write(immagine));
}

// Turns an existing good picture into the wanted form. The file must be there even for Mancante,
// because it is read before the form is looked at. Cases that return have finished with the file;
// those that break leave their new bytes for the common write at the end.
void ScriviForma(const AmbienteProva& ambiente, const QString& relativo, FormaDisegno forma)
{
    const QString percorso = ambiente.Cartella() + QLatin1Char('/') + relativo;
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray dati = file.readAll();
    file.close();
    switch (forma) {
    case FormaDisegno::Buona:
        return;
    case FormaDisegno::ProgressivaOltreIlLimite:
        ScriviSfumatura(ambiente, relativo, true);
        return;
    case FormaDisegno::Mancante:
        QVERIFY(QFile::remove(percorso));
        return;
    case FormaDisegno::Testo:
        dati = "Questo non è un disegno.\r\n";
        break;
    case FormaDisegno::TroncataNeiDati: {
        // FF DA is the JPEG marker that opens the scan data. What lies before it stays whole, so
        // the size is still readable and only the image data is cut: with the marker at 600 in a
        // file of 2600 bytes, 1600 bytes remain.
        const qsizetype scansione = dati.indexOf(QByteArray("\xFF\xDA", 2));
        QVERIFY(scansione > 0);
        dati.truncate(scansione + (dati.size() - scansione) / 2);
        break;
    }
    case FormaDisegno::Dichiara65000:
        // Changes only the size the file claims. At four bytes a pixel, 65000 x 65000 would need
        // about 17 GB, so the reader must refuse it although the file itself is small.
        dati = ConDimensioniDichiarate(dati, QSize(65000, 65000));
        QVERIFY(!dati.isEmpty());
        break;
    }
    ambiente.ScriviFile(relativo, dati);
}

// Every picture element of the screen as it is drawn, in the order of its group.
QList<QImage> DisegniMostrati(FormGioco* gioco)
{
    // Grabs the widgets instead of reading their pictures, so scaling and placeholders are part of
    // what is compared. An absent element is passed over, which leaves the list shorter than six.
    QList<QImage> disegni;
    for (int k = 0; k < 6; ++k)
        if (auto* elemento = gioco->findChild<TesseraDisegno*>(QStringLiteral("Image1_%1").arg(k)))
            disegni << elemento->grab().toImage();
    return disegni;
}

void AddVariants()
{
    // Each test that uses these rows fetches a Schermo called "schermo". The row names are the
    // screens' object names, so Form2 stands for Gioco2.
    QTest::addColumn<Schermo>("schermo");
    QTest::newRow("Form2") << Schermo::Gioco2;
    QTest::newRow("Form3") << Schermo::Gioco3;
    QTest::newRow("Form4") << Schermo::Gioco4;
    QTest::newRow("Form5") << Schermo::Gioco5;
}
} // namespace

class ProvaGiochi : public QObject
{
    Q_OBJECT
private slots:
    void openingDealsTilesOntoSlotsWithBothFaces_data() { AddVariants(); }
    void openingDealsTilesOntoSlotsWithBothFaces();
    void rightDropSwapsLocksAndAnswers_data() { AddVariants(); }
    void rightDropSwapsLocksAndAnswers();
    void wrongDropMovesNothingAndTurnsBackgroundBlack_data() { AddVariants(); }
    void wrongDropMovesNothingAndTurnsBackgroundBlack();
    void dropsOutsideTheTilesDoNothing_data() { AddVariants(); }
    void dropsOutsideTheTilesDoNothing();
    void clickOnATileIsIgnored_data() { AddVariants(); }
    void clickOnATileIsIgnored();
    void feedbackFollowsTheSequenceOfDrops();
    void gentlerAnswersKeepTheBackgroundAndRecolourSoftly_data() { AddVariants(); }
    void gentlerAnswersKeepTheBackgroundAndRecolourSoftly();
    void gentlerColoursKeepEveryScreenReadable_data();
    void everyGameIsPlayedToTheEndWithKeysAlone_data();
    void everyGameIsPlayedToTheEndWithKeysAlone();
    void keysLiftCarryPutBackAndJudgeAsADrag();
    void withoutKeyboardPlayTheScreenTakesNoKeys();
    void gentlerColoursKeepEveryScreenReadable();
    void resetWritesZeroWithoutBlankAndKeepsFaceAndColour();
    void finishedBoardAnnouncesAndRiprovaDealsAgain_data() { AddVariants(); }
    void finishedBoardAnnouncesAndRiprovaDealsAgain();
    void solvedDealIsDealtAgainAtOpeningAndOnRiprova_data() { AddVariants(); }
    void solvedDealIsDealtAgainAtOpeningAndOnRiprova();
    void textTilesUseTheChosenFontInRegularWeight_data();
    void textTilesUseTheChosenFontInRegularWeight();
    void identicalSentencesAreTheSameContent();
    void lockedPictureTileLooksUnchanged();
    void missingPictureGivesPlaceholderThatStillPlays();
    void picturesDecodedSideBySideLookAsDecodedOneByOne_data();
    void picturesDecodedSideBySideLookAsDecodedOneByOne();
    void countersStopAtTheirLimit();
    void authorPanelShowsPhotoOrFallback_data();
    void authorPanelShowsPhotoOrFallback();
    void authorPanelTakesNoDropAndHidesOnClick();
    void fixedElementsStandWhereTheDesignSays();
    void designValuesMatchTheTables_data();
    void designValuesMatchTheTables();
};

void ProvaGiochi::openingDealsTilesOntoSlotsWithBothFaces()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    const auto& posti = gioco->Tavola().Posti();
    // Slot positions are design units and PuntoTwip turns them into the pixels that widgets use.
    QCOMPARE(TesseraDi(gioco, 5)->pos(), PuntoTwip(posti[0].left, posti[0].top));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(TesseraDi(gioco, k)->pos(), PuntoTwip(posti[k + 1].left, posti[k + 1].top));
    // Both faces show until the first answer; from then on only the one that fits it.
    QVERIFY(Visibile(gioco, "ComandoIconaSi"));
    QVERIFY(Visibile(gioco, "ComandoIconaNo"));
    QVERIFY(!Visibile(gioco, "Command1"));
    QVERIFY(!Visibile(gioco, "Frame1"));
    // Colour values hold red in the lowest byte and blue in the third, so this is red 255 with
    // green 128, the orange a game starts with.
    QCOMPARE(gioco->Sfondo(), 0x000080FFu);
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral("0"));
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral("0"));
}

void ProvaGiochi::rightDropSwapsLocksAndAnswers()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    const auto& posti = gioco->Tavola().Posti();
    // Tile 5 stands in slot 0, the home of tile 0, so this drop is right. The two change places:
    // tile 0 goes home and locks, and tile 5 takes slot 1, where tile 0 was.
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QCOMPARE(TesseraDi(gioco, 0)->pos(), PuntoTwip(posti[0].left, posti[0].top));
    QCOMPARE(TesseraDi(gioco, 5)->pos(), PuntoTwip(posti[1].left, posti[1].top));
    QVERIFY(!TesseraDi(gioco, 0)->isEnabled());
    QVERIFY(TesseraDi(gioco, 5)->isEnabled());
    QVERIFY(Visibile(gioco, "ComandoIconaSi"));
    QVERIFY(!Visibile(gioco, "ComandoIconaNo"));
    // A count written after an answer has a blank before the number; the opening "0" has none.
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 1"));
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(gioco->Sfondo(), 0x000080FFu);
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/suoni/si4.wav")});
    // The one draw chose the cue, and a draw near 1 gives the last, si4. The background was not
    // black, so no colour was drawn.
    QCOMPARE(ambiente.casuale.contate, 1);
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
}

void ProvaGiochi::wrongDropMovesNothingAndTurnsBackgroundBlack()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    // A copy of the whole board, to be compared after the drop.
    const TavolaTessere prima = gioco->Tavola();
    // Tile 1 belongs in slot 1 but is let go over slot 0, so the answer is wrong. It must return
    // to slot 2, where the deal put it.
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    QCOMPARE(gioco->Tavola(), prima);
    QCOMPARE(TesseraDi(gioco, 1)->pos(), PuntoTwip(prima.Posti()[2].left, prima.Posti()[2].top));
    QVERIFY(TesseraDi(gioco, 1)->isEnabled());
    QVERIFY(Visibile(gioco, "ComandoIconaNo"));
    QVERIFY(!Visibile(gioco, "ComandoIconaSi"));
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral(" 1"));
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral("0"));
    QCOMPARE(gioco->Sfondo(), 0u);
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/suoni/no.wav")});
    // The wrong cue is always the same file and needs no draw.
    QCOMPARE(ambiente.casuale.contate, 0);
}

void ProvaGiochi::dropsOutsideTheTilesDoNothing()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5)); // locks tile 0
    const TavolaTessere prima = gioco->Tavola();
    // The sum is 1 from the locking drop and has to stay so: a judged drop would raise one of the
    // two counts whichever way it went.
    const int contati = int(Stato().ContaEsatti + Stato().ContaErrati);
    QList<QWidget*> bersagli{TesseraDi(gioco, 0), gioco->findChild<QWidget*>(QStringLiteral("DidascaliaEsatti")),
                             gioco->findChild<QWidget*>(QStringLiteral("EtichettaErrati")),
                             gioco->findChild<QWidget*>(QStringLiteral("ComandoIconaNo"))};
    // Adds the sentence boxes or pictures that share the tiles' name prefixes but are not tiles.
    // Real tiles are left out, because a drop on a free one would be judged.
    for (QWidget* fisso : gioco->findChildren<QWidget*>()) {
        const QString nome = fisso->objectName();
        if (nome.startsWith(QStringLiteral("Label3_")) || nome.startsWith(QStringLiteral("Image1_"))) {
            bool tessera = false;
            for (int k = 0; k < 6; ++k)
                tessera |= TesseraDi(gioco, k) == fisso;
            if (!tessera)
                bersagli << fisso;
        }
    }
    for (QWidget* bersaglio : bersagli)
        TrascinaTessera(gioco, 1, bersaglio);
    // The background, far from every control, and beyond the window's edge.
    const QPoint da = CentroInFinestra(gioco, TesseraDi(gioco, 1));
    // Starts from a tile that can still move, so only the landing point can be what makes the drop
    // void.
    Trascina(gioco, da, QPoint(gioco->width() - 5, gioco->height() - 5));
    Trascina(gioco, da, QPoint(gioco->width() + 50, 10));
    QCOMPARE(gioco->Tavola(), prima);
    QCOMPARE(int(Stato().ContaEsatti + Stato().ContaErrati), contati);
    // The one cue belongs to the drop that locked tile 0.
    QCOMPARE(ambiente.suono.suonati.size(), 1);
}

void ProvaGiochi::clickOnATileIsIgnored()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    const TavolaTessere prima = gioco->Tavola();
    // Sent to the window, not the tile, so the press takes the same way as the start of a drag.
    // Press and release at one point must not count as an answer.
    QTest::mouseClick(gioco->windowHandle(), Qt::LeftButton, {}, CentroInFinestra(gioco, TesseraDi(gioco, 2)));
    QCOMPARE(gioco->Tavola(), prima);
    QVERIFY(ambiente.suono.suonati.isEmpty());
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral("0"));
    QVERIFY(Visibile(gioco, "ComandoIconaSi") && Visibile(gioco, "ComandoIconaNo"));
}

void ProvaGiochi::feedbackFollowsTheSequenceOfDrops()
{
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco2);
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5)); // wrong
    QCOMPARE(gioco->Sfondo(), 0u);
    // Right on black: one draw for the colour (entry 1), then one for the sound (si2).
    ambiente.casuale.estrazioni = {0.0, 0.3};
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QCOMPARE(gioco->Sfondo(), ModuloColoriSuoni::Tavolozza[0]);
    QCOMPARE(ambiente.suono.suonati.constLast(), ambiente.Cartella() + QStringLiteral("/suoni/si2.wav"));
    QCOMPARE(ambiente.casuale.contate, 2);
    // Right on a colour: the colour stays, one draw for the sound.
    ambiente.casuale.estrazioni = {0.6};
    // The same drop was wrong at the start. The right answer in between moved tile 5 to slot 1,
    // the home of tile 1.
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    QCOMPARE(gioco->Sfondo(), ModuloColoriSuoni::Tavolozza[0]);
    QCOMPARE(ambiente.casuale.contate, 3);
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 2"));
    // Wrong, wrong: black stays, two more wrong.
    TrascinaTessera(gioco, 3, TesseraDi(gioco, 5));
    TrascinaTessera(gioco, 3, TesseraDi(gioco, 5));
    // Tile 5 now stands in slot 2, so tile 3 is wrong there both times and the wrong count goes
    // from 1 to 3.
    QCOMPARE(gioco->Sfondo(), 0u);
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral(" 3"));
    QCOMPARE(ambiente.casuale.contate, 3);
}

void ProvaGiochi::gentlerAnswersKeepTheBackgroundAndRecolourSoftly()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    // Written after the environment is set up and before the screen opens, so that the game starts
    // with it.
    Piattaforma().impostazioni.rispostaGentile = true;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    // The softer palette depends on the colour of the text it must be readable behind, so the test
    // builds it from the colour the label really has.
    const QColor testo =
        gioco->findChild<QLabel*>(QStringLiteral("EtichettaErrati"))->palette().color(QPalette::WindowText);
    const QList<std::uint32_t> tenui = TavolozzaGentile(testo);

    // Wrong: the sad face and the wrong cue as always, the background and the counts stay readable.
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    QCOMPARE(gioco->Sfondo(), 0x000080FFu);
    QVERIFY(Visibile(gioco, "ComandoIconaNo"));
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/suoni/no.wav")});
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral(" 1"));
    // Right after wrong: a new colour, drawn among the softer entries only (the last for a draw near 1).
    ambiente.casuale.estrazioni = {QuasiUno, 0.3};
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QCOMPARE(gioco->Sfondo(), tenui.constLast());
    // Two draws although the background never went black: with gentle answers, the new colour has
    // to follow from the previous answer being wrong, not from a black background.
    QCOMPARE(ambiente.casuale.contate, 2);
    // Right after right: the colour stays, one draw for the sound only.
    ambiente.casuale.estrazioni = {0.0};
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    QCOMPARE(gioco->Sfondo(), tenui.constLast());
    QCOMPARE(ambiente.casuale.contate, 3);
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 2"));
}

void ProvaGiochi::gentlerColoursKeepEveryScreenReadable_data()
{
    // The last row turns the setting off and expects poor contrast, which proves that the
    // measurement can fail.
    QTest::addColumn<bool>("gentile");
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("scritta");
    QTest::newRow("gentler: splash title") << true << Schermo::Avvio << QStringLiteral("Label2_0");
    QTest::newRow("gentler: splash name") << true << Schermo::Avvio << QStringLiteral("Label1");
    QTest::newRow("gentler: game counts") << true << Schermo::Gioco2 << QStringLiteral("EtichettaEsatti");
    QTest::newRow("as designed: the splash may take pure blue") << false << Schermo::Avvio << QStringLiteral("Label1");
}

void ProvaGiochi::gentlerColoursKeepEveryScreenReadable()
{
    QFETCH(bool, gentile);
    QFETCH(Schermo, schermo);
    QFETCH(QString, scritta);
    // One draw per palette entry, so that every colour the screen can take is tried.
    double peggiore = 21;
    QList<std::uint32_t> visti;
    for (int k = 0; k < 18; ++k) {
        // A new environment for each draw, so that no colour, count or open screen carries over
        // from the pass before.
        AmbienteProva ambiente;
        Piattaforma().impostazioni.rispostaGentile = gentile;
        // The middle of the k-th of 18 equal parts, from about 0.028 to 0.972, so that rounding
        // cannot slip into a neighbouring part. A palette of fewer than 18 entries is covered as
        // well, some of its entries more than once.
        ambiente.casuale.ultima = (k + 0.5) / 18;
        FinestraSchermo* finestra;
        if (schermo == Schermo::Avvio) {
            finestra = ApriSchermo(schermo);
        } else {
            // The game's random colour comes after a wrong answer and then a right one.
            auto* gioco = ApriGioco(ambiente, schermo, QuasiUno);
            TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
            // The first draw gives the colour under test; the second only picks the cue and does
            // not matter here.
            ambiente.casuale.estrazioni = {(k + 0.5) / 18, 0.0};
            TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
            finestra = gioco;
        }
        auto* etichetta = finestra->findChild<QLabel*>(scritta);
        QVERIFY(etichetta);
        const std::uint32_t sfondo = finestra->Sfondo();
        visti << sfondo;
        peggiore = std::min(
            peggiore, RapportoContrasto(ColoreDaValore(sfondo), etichetta->palette().color(QPalette::WindowText)));
    }
    if (gentile) {
        // 4.5 to 1 is the usual accessibility minimum for normal text. The worst of all the passes
        // has to reach it, and it is printed on failure.
        QVERIFY2(peggiore >= 4.5, qPrintable(QString::number(peggiore)));
        QVERIFY(!visti.contains(0x000000FFu) && !visti.contains(0x00FF0000u) && !visti.contains(0u));
    } else {
        // The designed palette does contain pure blue, and some colour of it falls below the
        // limit.
        QVERIFY(visti.contains(0x00FF0000u));
        QVERIFY(peggiore < 4.5);
    }
}

namespace {

// The keys' frame shows while the board has the focus, which only an active window gives.
void Attiva(FormGioco* gioco)
{
    gioco->activateWindow();
    // Waits because activation comes from the window system later. On failure only this helper
    // returns, and the test goes on marked as failed.
    QVERIFY(QTest::qWaitForWindowActive(gioco));
}

void Premi(FormGioco* gioco, Qt::Key tasto)
{
    // Keys go where Qt sends them: to the widget that has the focus.
    QWidget* destinatario = gioco->focusWidget();
    // Fails here when nothing has the focus, instead of sending a key to a null widget.
    QVERIFY(destinatario);
    QTest::keyClick(destinatario, tasto);
}

// Steps the frame (with an arrow, or with the scanning clock) until it stands on that tile.
bool PortaCornice(FormGioco* gioco, GiocoConTastiera* tastiera, QWidget* tessera, bool conScansione)
{
    // Eight steps are more than one round of six tiles, so a frame that never reaches the tile
    // gives false and not an endless loop. Nothing is pressed when it is already there.
    for (int passo = 0; passo < 8 && tastiera->TesseraConFuoco() != tessera; ++passo) {
        if (conScansione)
            tastiera->PassoScansione();
        else
            Premi(gioco, Qt::Key_Right);
    }
    return tastiera->TesseraConFuoco() == tessera;
}

// The tile that a drop of tile k is right on: the free one standing on k's home slot.
QWidget* TesseraSulPosto(FormGioco* gioco, int k)
{
    const TavolaTessere& tavola = gioco->Tavola();
    // segnoPosto is the slot a tile stands on and indice the tile's own home. After the usual
    // deal, k = 0 finds tile 5, which stands on slot 0. Null means that a locked tile, or none,
    // holds that slot.
    for (int j = 0; j < 6; ++j)
        if (!tavola.LeggiTessera(j).bloccata && tavola.LeggiTessera(j).segnoPosto == tavola.LeggiTessera(k).indice)
            return TesseraDi(gioco, j);
    return nullptr;
}

} // namespace

void ProvaGiochi::everyGameIsPlayedToTheEndWithKeysAlone_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<bool>("scansione");
    // Gives each game two rows, one for each way of playing.
    for (const auto& [nome, schermo] : {std::pair{"Gioco2", Schermo::Gioco2}, std::pair{"Gioco3", Schermo::Gioco3},
                                        std::pair{"Gioco4", Schermo::Gioco4}, std::pair{"Gioco5", Schermo::Gioco5}}) {
        QTest::addRow("%s, arrows and Space or Enter", nome) << schermo << false;
        QTest::addRow("%s, one switch and the scanning clock", nome) << schermo << true;
    }
}

void ProvaGiochi::everyGameIsPlayedToTheEndWithKeysAlone()
{
    QFETCH(Schermo, schermo);
    QFETCH(bool, scansione);
    AmbienteProva ambiente;
    // The scanning rows switch key play off, so the scanning interval alone must be enough to
    // bring up the keyboard helper.
    Piattaforma().impostazioni.giocaConTastiera = !scansione;
    Piattaforma().impostazioni.scansione = scansione ? 2.5 : 0;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    Attiva(gioco);
    auto* tastiera = gioco->findChild<GiocoConTastiera*>();
    QVERIFY(tastiera);
    // The setting is in seconds and the helper's interval in milliseconds: 2.5 gives 2500, and 0
    // means no scanning.
    QCOMPARE(tastiera->IntervalloScansione(), scansione ? 2500 : 0);
    QCOMPARE(gioco->focusWidget(), tastiera->Cornice()->parentWidget());
    auto* cornice = tastiera->Cornice();

    int rilasci = 0;
    // The message at the end of the board stops the loop. The deal needs five right drops, tiles 0
    // to 4, after which tile 5 is home as well; 12 only keeps a failing game from running on.
    for (; rilasci < 12 && ambiente.dialoghi.messaggi.isEmpty(); ++rilasci) {
        int k = 0;
        // The first tile that can still move. One exists as long as the closing message has not
        // come.
        while (gioco->Tavola().LeggiTessera(k).bloccata)
            ++k;
        QVERIFY(PortaCornice(gioco, tastiera, TesseraDi(gioco, k), scansione));
        // The frame is thick and lies around the framed tile, not over it.
        QVERIFY(cornice->isVisible());
        QVERIFY(cornice->geometry().contains(TesseraDi(gioco, k)->geometry()));
        // At least 4 pixels on each side of the tile.
        QVERIFY(cornice->width() - TesseraDi(gioco, k)->width() >= 2 * 4);
        // Alternates the keys from drop to drop, so that Space and Return are both tried for
        // lifting.
        Premi(gioco, rilasci % 2 ? Qt::Key_Return : Qt::Key_Space);
        auto* sagoma = gioco->findChild<QWidget*>(QStringLiteral("SagomaTrascinamento"));
        QVERIFY(sagoma->isVisible());
        // The lifted tile keeps its slot on the board until it is dropped, so the target can be
        // worked out now.
        QWidget* bersaglio = TesseraSulPosto(gioco, k);
        QVERIFY(PortaCornice(gioco, tastiera, bersaglio, scansione));
        // The outline and the tile may have different parents, so the tile's corner is converted
        // to the outline's coordinates. The carried outline has to lie exactly on the framed tile.
        QCOMPARE(sagoma->geometry().topLeft(), bersaglio->mapTo(sagoma->parentWidget(), QPoint(0, 0)));
        Premi(gioco, scansione ? Qt::Key_Space : Qt::Key_Enter);
        QVERIFY(!sagoma->isVisible());
        // Only a right drop locks a tile, so this also proves that the answer was accepted.
        QVERIFY(!TesseraDi(gioco, k)->isEnabled());
    }
    QVERIFY(gioco->Tavola().Controlla());
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(int(Stato().ContaEsatti), rilasci);
    QCOMPARE(int(Stato().ContaErrati), 0);
    // Tab reaches "Riprova", and Enter on it deals again with the frame on the first tile.
    auto* riprova = gioco->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(riprova->isVisible());
    Premi(gioco, Qt::Key_Tab);
    QCOMPARE(gioco->focusWidget(), riprova);
    // The frame belongs to the board's focus and goes when the button takes it.
    QVERIFY(!cornice->isVisible());
    Premi(gioco, Qt::Key_Return);
    QVERIFY(!riprova->isVisible());
    QVERIFY(cornice->isVisible());
    QVERIFY(tastiera->TesseraConFuoco() && tastiera->TesseraConFuoco()->isEnabled());
}

void ProvaGiochi::keysLiftCarryPutBackAndJudgeAsADrag()
{
    AmbienteProva ambiente;
    Piattaforma().impostazioni.giocaConTastiera = true;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco4);
    Attiva(gioco);
    auto* tastiera = gioco->findChild<GiocoConTastiera*>();
    auto* sagoma = gioco->findChild<QWidget*>(QStringLiteral("SagomaTrascinamento"));
    const TavolaTessere prima = gioco->Tavola();

    // Escape puts the lifted tile back: nothing judged, nothing heard.
    QVERIFY(PortaCornice(gioco, tastiera, TesseraDi(gioco, 1), false));
    Premi(gioco, Qt::Key_Space);
    QVERIFY(sagoma->isVisible());
    // The carried tile is moved one step first, so that Escape has to undo a move and not just a
    // lift.
    Premi(gioco, Qt::Key_Right);
    Premi(gioco, Qt::Key_Escape);
    QVERIFY(!sagoma->isVisible());
    QCOMPARE(gioco->Tavola(), prima);
    QVERIFY(ambiente.suono.suonati.isEmpty());

    // A drop from the keys is judged as a drag: tile 1 on the tile of slot 0 is wrong.
    QVERIFY(PortaCornice(gioco, tastiera, TesseraDi(gioco, 1), false));
    Premi(gioco, Qt::Key_Space);
    // Frames the tile on slot 0, where only tile 0 would be right, while tile 1 is being carried.
    QVERIFY(PortaCornice(gioco, tastiera, TesseraSulPosto(gioco, 0), false));
    Premi(gioco, Qt::Key_Space);
    QCOMPARE(gioco->Tavola(), prima);
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral(" 1"));
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/suoni/no.wav")});

    // The pointer takes over from a lifted tile: the mouse drag plays as ever.
    Premi(gioco, Qt::Key_Space);
    QVERIFY(sagoma->isVisible());
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QVERIFY(!TesseraDi(gioco, 0)->isEnabled());
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 1"));
    // Alt alone opens the menu bar with its first menu highlighted.
    QTest::keyClick(gioco->focusWidget(), Qt::Key_Alt);
    QVERIFY(gioco->menuBar()->activeAction());
    // Closes the menu again; otherwise it would take the arrow keys that follow.
    QTest::keyClick(gioco->focusWidget(), Qt::Key_Escape);
    // Up and down stay on the board's tiles that can still move.
    for (const Qt::Key tasto : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left}) {
        Premi(gioco, tasto);
        // Tile 0 is locked in slot 0 by now, so the frame has to step over it in every direction.
        QVERIFY(tastiera->TesseraConFuoco()->isEnabled());
    }
}

void ProvaGiochi::withoutKeyboardPlayTheScreenTakesNoKeys()
{
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco3);
    // Neither setting for the keys is on, so the helper must not even exist, let alone react.
    QVERIFY(!gioco->findChild<GiocoConTastiera*>());
    QVERIFY(!gioco->findChild<QWidget*>(QStringLiteral("CorniceTastiera")));
    const TavolaTessere prima = gioco->Tavola();
    // With the helper present this sequence would move the frame, lift a tile, carry it and drop
    // it. Here it must leave the board and the sound alone.
    for (const Qt::Key tasto : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Return})
        QTest::keyClick(gioco, tasto);
    QCOMPARE(gioco->Tavola(), prima);
    QVERIFY(ambiente.suono.suonati.isEmpty());
}

void ProvaGiochi::resetWritesZeroWithoutBlankAndKeepsFaceAndColour()
{
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco4);
    // A wrong answer first, so that there is a count to clear and a black background and sad face
    // that must survive it.
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    gioco->findChild<QAction*>(QStringLiteral("MenuAzzera"))->trigger();
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral("0"));
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral("0"));
    QCOMPARE(int(Stato().ContaErrati), 0);
    QCOMPARE(gioco->Sfondo(), 0u);
    QVERIFY(Visibile(gioco, "ComandoIconaNo"));
    // Counting goes on from the cleared value and brings the leading blank back.
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 1"));
    // The ten trailing blanks are part of the designed caption.
    QCOMPARE(gioco->findChild<QAction*>(QStringLiteral("MenuAzzera"))->text(),
             QStringLiteral("Azzera conteggio") + QString(10, QLatin1Char(' ')));
}

void ProvaGiochi::finishedBoardAnnouncesAndRiprovaDealsAgain()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    bool riprovaNascostoDurante = false;
    // Runs while the message is up, which is the only moment to see that "Riprova" appears after
    // it and not behind it.
    ambiente.dialoghi.durante = [&](const MessaggioMostrato&) {
        riprovaNascostoDurante = !gioco->findChild<QWidget*>(QStringLiteral("Command1"))->isVisible();
    };
    // Tile 5 moves one slot on with every right drop until it reaches its own.
    for (int k = 0; k < 5; ++k) {
        // Checked before each drop, so an announcement that comes too early fails at the drop that
        // caused it.
        QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
        TrascinaTessera(gioco, k, TesseraDi(gioco, 5));
    }
    // Tile 5 has gone from slot 0 to slot 5 in five steps, leaving tile k in slot k each time.
    QVERIFY(gioco->Tavola().Controlla());
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    const MessaggioMostrato messaggio = ambiente.dialoghi.messaggi.constFirst();
    QCOMPARE(messaggio.testo, QStringLiteral("Hai riordinato esattamente i disegni"));
    // Null, not merely empty: the game passes no title at all.
    QVERIFY(messaggio.titolo.isNull());
    QCOMPARE(messaggio.icona, IconaMessaggio::Nessuna);
    QCOMPARE(messaggio.pulsanti, PulsantiMessaggio::Ok);
    QVERIFY(riprovaNascostoDurante);
    auto* riprova = gioco->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(riprova->isVisible());
    QCOMPARE(riprova->text(), QStringLiteral("Riprova"));

    // A different draw for the new deal, so that it does not rest on the one used for opening.
    ambiente.casuale.ultima = 0.5;
    QTest::mouseClick(riprova, Qt::LeftButton);
    QVERIFY(!riprova->isVisible());
    for (int k = 0; k < 6; ++k)
        QVERIFY(TesseraDi(gioco, k)->isEnabled());
    QVERIFY(!gioco->Tavola().Controlla());
    // A new deal unlocks the tiles but keeps the score.
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 5"));
    QCOMPARE(int(Stato().ContaEsatti), 5);
}

void ProvaGiochi::solvedDealIsDealtAgainAtOpeningAndOnRiprova()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // Six draws 0 deal every tile home; the draws after them deal as ApriGioco's do.
    const std::deque<double> primaRisolta = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, QuasiUno};
    // Set directly, as ApriGioco would clear the queue. Once it is used up, its last value, close
    // to 1, goes on answering.
    ambiente.casuale.estrazioni = primaRisolta;
    auto* gioco = static_cast<FormGioco*>(ApriSchermo(schermo));
    // Six draws for the solved deal that is thrown away and six for the one that is shown.
    QCOMPARE(ambiente.casuale.contate, 12);
    const auto& posti = gioco->Tavola().Posti();
    QVERIFY(!gioco->Tavola().Controlla());
    QCOMPARE(TesseraDi(gioco, 5)->pos(), PuntoTwip(posti[0].left, posti[0].top));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(TesseraDi(gioco, k)->pos(), PuntoTwip(posti[k + 1].left, posti[k + 1].top));

    // The child's first drop onto the tile in its home slot is right, and announces nothing.
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 1"));
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral("0"));
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
    for (int k = 1; k < 5; ++k)
        TrascinaTessera(gioco, k, TesseraDi(gioco, 5));
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);

    auto* riprova = gioco->findChild<QPushButton*>(QStringLiteral("Command1"));
    ambiente.casuale.estrazioni = primaRisolta;
    // The right drops drew cues in the meantime, so the count starts afresh before the same twelve
    // are expected again.
    ambiente.casuale.contate = 0;
    QTest::mouseClick(riprova, Qt::LeftButton);
    QCOMPARE(ambiente.casuale.contate, 12);
    QVERIFY(!gioco->Tavola().Controlla());
    QVERIFY(!riprova->isVisible());
    QCOMPARE(TesseraDi(gioco, 5)->pos(), PuntoTwip(posti[0].left, posti[0].top));
    for (int k = 0; k < 6; ++k)
        QVERIFY(TesseraDi(gioco, k)->isEnabled());
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    // Five right answers on the first board and one on this. None of them was spoilt by the solved
    // deal in between.
    QCOMPARE(Testo(gioco, "EtichettaEsatti"), QStringLiteral(" 6"));
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral("0"));
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
}

void ProvaGiochi::textTilesUseTheChosenFontInRegularWeight_data()
{
    // Form4 has no row, as its tiles are pictures. Form2's sentences are fixed boxes and not
    // tiles, yet they have to follow the chosen font too.
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("gruppo");
    QTest::newRow("Form2 sentence boxes") << Schermo::Gioco2 << "Label3_";
    QTest::newRow("Form3 sentence tiles") << Schermo::Gioco3 << "Label3_";
    QTest::newRow("Form5 sentence tiles") << Schermo::Gioco5 << "Label3_";
}

void ProvaGiochi::textTilesUseTheChosenFontInRegularWeight()
{
    QFETCH(Schermo, schermo);
    QFETCH(QString, gruppo);
    AmbienteProva ambiente;
    // The screen picks up the font when it is built, so the choice comes before ApriGioco.
    Stato().NomeFont = QStringLiteral("DejaVu Serif");
    Stato().DimensioneFont = 16;
    FormGioco* gioco = ApriGioco(ambiente, schermo);
    for (int k = 0; k < 6; ++k) {
        auto* testo = gioco->findChild<QLabel*>(gruppo + QString::number(k));
        QVERIFY(testo);
        // The label's index is the sentence's index in the tale and does not depend on the slot
        // the tile was dealt to.
        QCOMPARE(testo->text(), Stato().Brani()[k]);
        QCOMPARE(testo->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(testo->font().pointSize(), 16);
        QVERIFY(!testo->font().bold());
        QVERIFY(testo->wordWrap());
    }
}

void ProvaGiochi::identicalSentencesAreTheSameContent()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    FiabaLetta fiaba = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    // The first and last sentence belong to tiles 0 and 5, the very pair whose drop is right after
    // this deal.
    fiaba.brani[0] = fiaba.brani[5] = QStringLiteral("uguale");
    ambiente.CaricaFiaba(fiaba);
    ambiente.casuale.ultima = QuasiUno;
    auto* gioco = static_cast<FormGioco*>(ApriSchermo(Schermo::Gioco5));
    const TavolaTessere prima = gioco->Tavola();
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5)); // would be right, but the texts are identical
    QCOMPARE(gioco->Tavola(), prima);
    QVERIFY(ambiente.suono.suonati.isEmpty());
}

void ProvaGiochi::lockedPictureTileLooksUnchanged()
{
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco4);
    // Locking disables the widget, and disabled widgets are often drawn greyed. A grab before and
    // after shows that this one is not; its new position does not enter into the grab.
    const QImage prima = TesseraDi(gioco, 0)->grab().toImage();
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QVERIFY(!TesseraDi(gioco, 0)->isEnabled());
    QCOMPARE(TesseraDi(gioco, 0)->grab().toImage(), prima);
    // And the picture really is the tale's: picture 1 is red.
    const QColor centro = prima.pixelColor(prima.rect().center());
    // Leaves room on each channel because JPEG does not keep colours exactly.
    QVERIFY2(centro.red() > 200 && centro.green() < 60 && centro.blue() < 60, qPrintable(centro.name()));
}

void ProvaGiochi::missingPictureGivesPlaceholderThatStillPlays()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // File numbers start at 1 and tiles at 0, so lupo1 is tile 0 and lupo6 is tile 5. One file is
    // absent and the other cannot be read: both ways to a placeholder in one drop.
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/lupo1.jpg"));
    ambiente.ScriviFile(QStringLiteral("immagini/lupo6.jpg"), "non un disegno");
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.ultima = QuasiUno;
    auto* gioco = static_cast<FormGioco*>(ApriSchermo(Schermo::Gioco2));
    // A copy, so that it stays valid while the tiles change. Tile 0's picture is checked near the
    // corner, where the card is plain white.
    const QImage segnaposto = *static_cast<TesseraDisegno*>(TesseraDi(gioco, 0))->Disegno();
    QCOMPARE(segnaposto.pixelColor(2, 2), QColor(Qt::white));
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
    // Two placeholders are still two pictures: the drop is judged, and it is right.
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    QCOMPARE(int(Stato().ContaEsatti), 1);
}

void ProvaGiochi::picturesDecodedSideBySideLookAsDecodedOneByOne_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<FormaDisegno>("forma");
    // Three screens with six forms each. Form5 is left out because it shows sentences only.
    const std::pair<const char*, Schermo> schermi[] = {
        {"Form2", Schermo::Gioco2}, {"Form3", Schermo::Gioco3}, {"Form4", Schermo::Gioco4}};
    const std::pair<const char*, FormaDisegno> forme[] = {
        {"all good", FormaDisegno::Buona},
        {"one missing", FormaDisegno::Mancante},
        {"one text file", FormaDisegno::Testo},
        {"one cut in its data", FormaDisegno::TroncataNeiDati},
        {"one claiming 65000 x 65000", FormaDisegno::Dichiara65000},
        {"one progressive over Qt's allocation limit", FormaDisegno::ProgressivaOltreIlLimite}};
    for (const auto& [nomeSchermo, schermo] : schermi)
        for (const auto& [nomeForma, forma] : forme)
            QTest::addRow("%s, %s", nomeSchermo, nomeForma) << schermo << forma;
}

void ProvaGiochi::picturesDecodedSideBySideLookAsDecodedOneByOne()
{
    QFETCH(Schermo, schermo);
    QFETCH(FormaDisegno, forma);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // The second picture becomes larger than its tile, so at least one decode has to scale.
    ScriviSfumatura(ambiente, QStringLiteral("immagini/lupo2.jpg"));
    // The fourth picture takes the form under test and comes back at index 3 below.
    ScriviForma(ambiente, QStringLiteral("immagini/lupo4.jpg"), forma);
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.ultima = QuasiUno;
    // 1 MB is less than the coefficients of that progressive picture, and far more than a tile.
    const int limitePrima = QImageReader::allocationLimit();
    if (forma == FormaDisegno::ProgressivaOltreIlLimite)
        QImageReader::setAllocationLimit(1);

    // The thread count and Qt's limit hold for the whole process. The guard puts them back even
    // when a failed comparison leaves the test early.
    const auto ripristina = qScopeGuard([limitePrima] {
        ImpostaFiliParalleli(0);
        QImageReader::setAllocationLimit(limitePrima);
    });
    // With one thread every picture is decoded in turn on the user-interface thread.
    const auto mostrati = [schermo](int fili) {
        // Set before the screen opens, because opening already decodes the pictures.
        ImpostaFiliParalleli(fili);
        auto* gioco = static_cast<FormGioco*>(ApriSchermo(schermo));
        QList<QImage> disegni = DisegniMostrati(gioco);
        // "Riprova" reads and decodes them all again.
        gioco->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // The button is still hidden at this point; click() works on it all the same, where a
        // mouse click would not reach it.
        disegni += DisegniMostrati(gioco);
        // Lets the next call build its screen from nothing, so that it cannot show pictures kept
        // from the previous one.
        ChiudiTuttiGliSchermi();
        return disegni;
    };
    const QList<QImage> unoAllaVolta = mostrati(1);
    const QList<QImage> affiancati = mostrati(6);
    // Six pictures at opening and six after "Riprova". Fewer would mean that an element was not
    // found and passed over.
    QCOMPARE(unoAllaVolta.size(), 12);
    // All the draws are equal, so both runs deal alike and pictures of the same index can be
    // compared pixel for pixel.
    for (qsizetype k = 0; k < unoAllaVolta.size(); ++k)
        QCOMPARE(affiancati[k], unoAllaVolta[k]);
    // A picture that cannot be read is the placeholder, a white card; the others are all different.
    const bool segnaposto = forma != FormaDisegno::Buona && forma != FormaDisegno::TroncataNeiDati;
    // The file cut in its data does not count as unreadable: its size and first half are intact,
    // so what there is of it is shown.
    QCOMPARE(affiancati[3].pixelColor(3, 3) == QColor(Qt::white), segnaposto);
    // Guards the comparison above, which would also hold if every picture came out the same.
    QVERIFY(affiancati[0] != affiancati[1]);
}

void ProvaGiochi::countersStopAtTheirLimit()
{
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco2);
    // One below the limit. The first wrong drop reaches 32767, the largest 16-bit value, and the
    // second must leave it there without wrapping round or failing.
    Stato().ContaErrati = 32766;
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5));
    QCOMPARE(int(Stato().ContaErrati), 32767);
    QCOMPARE(Testo(gioco, "EtichettaErrati"), QStringLiteral(" 32767"));
}

void ProvaGiochi::authorPanelShowsPhotoOrFallback_data()
{
    QTest::addColumn<QString>("foto");
    QTest::addColumn<bool>("riserva");
    QTest::addColumn<QSize>("attesa");
    // The label takes the size of the photo it shows. With neither file there it stays at its
    // design size: 2010 x 2550 twips at 15 to the pixel are 134 x 170, which is also the size of
    // the test tale's own photo.
    QTest::newRow("own photo") << "photo" << true << QSize(134, 170);
    QTest::newRow("large photo at its own size") << "large" << true << QSize(600, 500);
    QTest::newRow("missing photo") << "missing" << true << QSize(100, 120);
    QTest::newRow("text named .jpg") << "text" << true << QSize(100, 120);
    QTest::newRow("fallback missing too") << "missing" << false << QSize(134, 170);
}

void ProvaGiochi::authorPanelShowsPhotoOrFallback()
{
    QFETCH(QString, foto);
    QFETCH(bool, riserva);
    QFETCH(QSize, attesa);
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco3);
    const QString percorso = QStringLiteral("fotografie/lupo.jpg");
    // The files are changed with the screen already open, so the panel is right only if it reads
    // the photo when the menu entry is chosen.
    if (foto == QLatin1String("missing"))
        QFile::remove(ambiente.Cartella() + QLatin1Char('/') + percorso);
    else if (foto == QLatin1String("text"))
        ambiente.ScriviFile(percorso, "testo");
    else if (foto == QLatin1String("large"))
        ambiente.ScriviJpeg(percorso, QSize(600, 500), Qt::blue);
    if (riserva)
        ambiente.ScriviJpeg(QStringLiteral("fotografie/valdorsa2.jpg"), QSize(100, 120), Qt::yellow);

    gioco->findChild<QAction*>(QStringLiteral("MenuInformazioni"))->trigger();
    auto* pannello = gioco->findChild<QWidget*>(QStringLiteral("Frame1"));
    QVERIFY(pannello->isVisible());
    QCOMPARE(pannello->geometry(), RettangoloTwip(1560, 480, 5775, 4695));
    auto* immagine = pannello->findChild<QLabel*>(QStringLiteral("Image10"));
    QCOMPARE(immagine->pos(), PuntoTwip(1680, 240));
    QCOMPARE(immagine->size(), attesa);
    // Empty only when both files are missing. A text file called .jpg counts as no photo and leads
    // to the fallback.
    QCOMPARE(immagine->pixmap().isNull(), !riserva && foto == QLatin1String("missing"));
    QCOMPARE(pannello->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Autore di lupo"));
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
}

void ProvaGiochi::authorPanelTakesNoDropAndHidesOnClick()
{
    AmbienteProva ambiente;
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco2);
    gioco->findChild<QAction*>(QStringLiteral("MenuInformazioni"))->trigger();
    auto* pannello = gioco->findChild<QWidget*>(QStringLiteral("Frame1"));
    const TavolaTessere prima = gioco->Tavola();
    // Tile 0 stands in slot 1, under the panel's middle; tile 5 in slot 0 is partly uncovered.
    TrascinaTessera(gioco, 3, pannello);
    QCOMPARE(gioco->Tavola(), prima);
    QVERIFY(ambiente.suono.suonati.isEmpty());
    // Tiles outside the panel still play.
    Trascina(gioco, CentroInFinestra(gioco, TesseraDi(gioco, 4)), TesseraDi(gioco, 5)->mapTo(gioco, QPoint(5, 5)));
    // Tile 5 stands in slot 0, where only tile 0 is right, so tile 4 counts as wrong. The drop
    // point near its corner lies outside the panel.
    QCOMPARE(int(Stato().ContaErrati), 1);
    // Aims at a label inside the panel: a click on a child has to close the panel just like one on
    // its bare ground.
    QTest::mouseClick(gioco->windowHandle(), Qt::LeftButton, {},
                      pannello->findChild<QWidget*>(QStringLiteral("Label2"))->mapTo(gioco, QPoint(3, 3)));
    QVERIFY(!pannello->isVisible());
    QCOMPARE(gioco->findChild<QAction*>(QStringLiteral("MenuInformazioni"))->text(),
             QStringLiteral("Autore") + QString(12, QLatin1Char(' ')));
}

void ProvaGiochi::fixedElementsStandWhereTheDesignSays()
{
    AmbienteProva ambiente;
    FormGioco* form2 = ApriGioco(ambiente, Schermo::Gioco2);
    QCOMPARE(form2->findChild<QLabel*>(QStringLiteral("Label3_4"))->geometry(), RettangoloTwip(2760, 5640, 2500, 1305));
    QCOMPARE(form2->findChild<QWidget*>(QStringLiteral("Command1"))->geometry(),
             RettangoloTwip(8160, 3600, 1335, 1335));
    QCOMPARE(form2->findChild<QWidget*>(QStringLiteral("ComandoIconaSi"))->geometry(),
             RettangoloTwip(8640, 120, 975, 855));
    QCOMPARE(form2->findChild<QWidget*>(QStringLiteral("EtichettaErrati"))->geometry(),
             RettangoloTwip(8880, 1920, 855, 615));
    QCOMPARE(TesseraDi(form2, 0)->size(), RettangoloTwip(0, 0, 2505, 1995).size());
    // Closes the first screen before the next opens; form2 must not be used from here on.
    ChiudiTuttiGliSchermi();
    FormGioco* form3 = ApriGioco(ambiente, Schermo::Gioco3);
    auto* disegno = form3->findChild<TesseraDisegno*>(QStringLiteral("Image1_2"));
    QCOMPARE(disegno->geometry(), RettangoloTwip(5400, 120, 2505, 1995));
    // Fixed picture 2 is the tale's third, blue.
    const QColor colore = disegno->Disegno()->pixelColor(10, 10);
    // The lower red bound rules out white and other mixed colours, and both bounds leave room for
    // JPEG's inexact colours.
    QVERIFY2(colore.blue() > 200 && colore.red() < 60, qPrintable(colore.name()));
    QCOMPARE(form3->findChild<QWidget*>(QStringLiteral("EtichettaEsatti"))->geometry(),
             RettangoloTwip(9000, 1440, 975, 615));
}

void ProvaGiochi::designValuesMatchTheTables_data()
{
    // A row describes one widget of one screen. Columns that do not apply are left empty, and the
    // test then skips that check.
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("nome"); // the widget's object name; empty for the menu bar
    QTest::addColumn<QRect>("rettangolo");
    QTest::addColumn<QString>("carattere"); // bold, at punti points
    QTest::addColumn<double>("punti");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("voci"); // the menu bar's entries, left to right, as name=caption

    // Typed from the design tables, in twips; columns Form2, Form3, Form4, Form5 as there.
    const Schermo giochi[] = {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco4, Schermo::Gioco5};
    const char* nomi[] = {"Form2", "Form3", "Form4", "Form5"};
    // By slot.
    const QPoint posti[6][4] = {
        {{120, 120}, {120, 2160}, {120, 120}, {120, 120}},
        {{2760, 120}, {2760, 2160}, {2760, 120}, {2760, 120}},
        {{5400, 120}, {5400, 2160}, {5520, 120}, {5520, 120}},
        {{120, 3600}, {120, 5640}, {120, 2880}, {120, 2880}},
        {{2760, 3600}, {2760, 5640}, {2760, 2880}, {2760, 2880}},
        {{5400, 3600}, {5400, 5640}, {5520, 2880}, {5520, 2880}},
    };
    // By tile.
    const QSize tessere[6][4] = {
        {{2505, 1995}, {2500, 1305}, {2535, 2535}, {2505, 2500}},
        {{2505, 1995}, {2500, 1305}, {2535, 2535}, {2505, 2500}},
        {{2505, 1995}, {2505, 1305}, {2535, 2535}, {2505, 2500}},
        {{2505, 1995}, {2500, 1305}, {2535, 2535}, {2505, 2505}},
        {{2505, 1995}, {2505, 1305}, {2535, 2535}, {2505, 2505}},
        {{2505, 1995}, {2505, 1305}, {2535, 2535}, {2505, 2505}},
    };
    // By index: Form2's sentence boxes and Form3's pictures.
    const QRect fissi[6][2] = {
        {{120, 2160, 2500, 1305}, {120, 120, 2500, 1995}},    {{2760, 2160, 2500, 1305}, {2760, 120, 2500, 1995}},
        {{5400, 2160, 2500, 1305}, {5400, 120, 2505, 1995}},  {{120, 5640, 2500, 1305}, {120, 3600, 2505, 1995}},
        {{2760, 5640, 2500, 1305}, {2760, 3600, 2505, 1995}}, {{5400, 5640, 2500, 1305}, {5400, 3600, 2505, 1995}},
    };
    const QPoint riprova[4] = {{8160, 3600}, {7920, 3720}, {8160, 3240}, {8160, 3240}};
    const QPoint icone[4] = {{8640, 120}, {8280, 360}, {8400, 120}, {8400, 360}};
    const QPoint didascaliaEsatti[4] = {{8040, 1440}, {8160, 1560}, {8160, 1440}, {8160, 1560}};
    const QPoint didascaliaErrati[4] = {{8040, 2040}, {8160, 2160}, {8160, 2040}, {8160, 2160}};
    const QPoint etichettaEsatti[4] = {{8880, 1320}, {9000, 1440}, {9000, 1320}, {9000, 1440}};
    const QPoint etichettaErrati[4] = {{8880, 1920}, {9000, 2040}, {9000, 1920}, {9000, 2040}};
    const QPoint pannello[4] = {{1560, 600}, {1560, 480}, {1560, 480}, {1560, 480}};
    // Trailing blanks in the caption of the "Autore" entry, different for each game.
    const int spaziAutore[4] = {12, 8, 15, 13};

    // Joins a position and a size that are tabled apart and converts both to pixels, so that a row
    // holds what geometry() returns.
    const auto twip = [](QPoint posto, QSize dimensione) {
        return RettangoloTwip(posto.x(), posto.y(), dimensione.width(), dimensione.height());
    };
    // carattere empty: the font is not part of the design; testo null: no fixed text.
    const auto riga = [](const char* quale, const QString& cosa, Schermo schermo, const QString& nome, QRect rettangolo,
                         const QString& carattere = QString(), double punti = 0, const QString& testo = QString(),
                         const QStringList& voci = QStringList()) {
        // The name is made of screen and element and so tells exactly which value of which table
        // failed.
        QTest::addRow("%s %s", quale, qPrintable(cosa))
            << schermo << nome << rettangolo << carattere << punti << testo << voci;
    };
    // The four rows of the author panel and the menu bar, shared by the games and the reading
    // screen. Only the position, the blanks and the later menu entries differ.
    const auto pannelloAutore = [&](Schermo schermo, const char* quale, QPoint posto, int spazi,
                                    const QStringList& altreVoci) {
        riga(quale, QStringLiteral("author panel"), schermo, QStringLiteral("Frame1"), twip(posto, QSize(5775, 4695)));
        // The panel is not opened in this test, so the label still has its design size and not
        // that of a photo. Its position is relative to the panel.
        riga(quale, QStringLiteral("author photo at design"), schermo, QStringLiteral("Image10"),
             RettangoloTwip(1680, 240, 2010, 2550));
        riga(quale, QStringLiteral("author name"), schermo, QStringLiteral("Label2"),
             RettangoloTwip(120, 3840, 5415, 615), QStringLiteral("Arial"), 9.75);
        // The empty name marks this as the menu row: the rectangle means nothing and the list of
        // entries is compared.
        riga(quale, QStringLiteral("menu bar"), schermo, QString(), QRect(), QString(), 0, QString(),
             QStringList{QStringLiteral("MenuInformazioni=Autore") + QString(spazi, QLatin1Char(' '))} + altreVoci);
    };

    for (int g = 0; g < 4; ++g) {
        const Schermo schermo = giochi[g];
        const char* quale = nomi[g];
        // The movable group: pictures in Form2 and Form4, sentences in Form3 and Form5.
        const QString gruppoTessere = schermo == Schermo::Gioco2 || schermo == Schermo::Gioco4
                                          ? QStringLiteral("Image1_")
                                          : QStringLiteral("Label3_");
        // Every draw just below 1 deals tile 5 into slot 0 and tile k into slot k + 1.
        for (int posto = 0; posto < 6; ++posto) {
            // Slot 0 gives tile 5, slot 1 tile 0 and slot 5 tile 4. Position comes from the slot
            // and size from the tile, because tiles keep their size wherever they are dealt.
            const int tessera = (posto + 5) % 6;
            riga(quale, QStringLiteral("slot %1 holding tile %2").arg(posto).arg(tessera), schermo,
                 gruppoTessere + QString::number(tessera), twip(posti[posto][g], tessere[tessera][g]));
        }
        // Only the first two games have fixed elements, and they belong to the group that is not
        // movable there.
        if (g < 2) {
            const QString gruppoFissi = g == 0 ? QStringLiteral("Label3_") : QStringLiteral("Image1_");
            for (int k = 0; k < 6; ++k) {
                const QRect& r = fissi[k][g];
                riga(quale, QStringLiteral("fixed element %1").arg(k), schermo, gruppoFissi + QString::number(k),
                     RettangoloTwip(r.x(), r.y(), r.width(), r.height()));
            }
        }
        riga(quale, QStringLiteral("Riprova"), schermo, QStringLiteral("Command1"), twip(riprova[g], QSize(1335, 1335)),
             QStringLiteral("MS Sans Serif"), 13.5, QStringLiteral("Riprova"));
        riga(quale, QStringLiteral("laughing face"), schermo, QStringLiteral("ComandoIconaSi"),
             twip(icone[g], QSize(975, 855)));
        // The same place and size as the laughing face: the two lie on top of each other.
        riga(quale, QStringLiteral("sad face"), schermo, QStringLiteral("ComandoIconaNo"),
             twip(icone[g], QSize(975, 855)));
        riga(quale, QStringLiteral("caption Esatti"), schermo, QStringLiteral("DidascaliaEsatti"),
             twip(didascaliaEsatti[g], QSize(735, 375)), QStringLiteral("Arial"), 12, QStringLiteral("Esatti"));
        riga(quale, QStringLiteral("caption Errati"), schermo, QStringLiteral("DidascaliaErrati"),
             twip(didascaliaErrati[g], QSize(735, 495)), QStringLiteral("Arial"), 12, QStringLiteral("Errati"));
        riga(quale, QStringLiteral("right count"), schermo, QStringLiteral("EtichettaEsatti"),
             twip(etichettaEsatti[g], QSize(975, 615)), QStringLiteral("Arial"), 18, QStringLiteral("0"));
        riga(quale, QStringLiteral("wrong count"), schermo, QStringLiteral("EtichettaErrati"),
             twip(etichettaErrati[g], QSize(855, 615)), QStringLiteral("Arial"), 18, QStringLiteral("0"));
        pannelloAutore(schermo, quale, pannello[g], spaziAutore[g],
                       {QStringLiteral("MenuAzzera=Azzera conteggio") + QString(10, QLatin1Char(' ')),
                        QStringLiteral("mnuEsci=Esci")});
    }
    // The reading screen carries the same panel.
    pannelloAutore(Schermo::Lettura, "Form1", QPoint(2040, 600), 19, {QStringLiteral("mnuEsci=Esci")});
}

// Against values typed from the design, not the program's own tables, so a wrong table fails.
void ProvaGiochi::designValuesMatchTheTables()
{
    QFETCH(Schermo, schermo);
    QFETCH(QString, nome);
    QFETCH(QRect, rettangolo);
    QFETCH(QString, carattere);
    QFETCH(double, punti);
    QFETCH(QString, testo);
    QFETCH(QStringList, voci);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // The slot rows of the data hold for this deal only.
    ambiente.casuale.ultima = QuasiUno;
    FinestraSchermo* finestra = ApriSchermo(schermo);
    QVERIFY(finestra);

    // The menu is compared as a whole, so order, captions and trailing blanks all count. There is
    // no widget to look up, hence the early return.
    if (nome.isEmpty()) {
        QStringList viste;
        for (const QAction* voce : finestra->menuBar()->actions())
            viste << voce->objectName() + QLatin1Char('=') + voce->text();
        QCOMPARE(viste, voci);
        return;
    }
    auto* elemento = finestra->findChild<QWidget*>(nome);
    QVERIFY2(elemento, qPrintable(nome));
    QCOMPARE(elemento->geometry(), rettangolo);
    // Rows without a font are those whose font the design leaves open. Where one is given, it is
    // bold as well.
    if (!carattere.isEmpty()) {
        QCOMPARE(elemento->font().family(), carattere);
        // Read as a real number because sizes such as 9.75 and 13.5 are not whole points. Both are
        // exact in binary, so comparing for equality is sound.
        QCOMPARE(elemento->font().pointSizeF(), punti);
        QVERIFY(elemento->font().bold());
    }
    // Null means that the row fixes no text; an empty string would still be compared.
    if (!testo.isNull()) {
        // A row with a text must name a label or a button, as no other kind of widget is handled.
        if (auto* etichetta = qobject_cast<QLabel*>(elemento))
            QCOMPARE(etichetta->text(), testo);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(elemento)->text(), testo);
    }
}

QTEST_MAIN(ProvaGiochi)
#include "test_games.moc"
