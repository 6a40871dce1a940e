// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_window.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/navigation.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// On the given picture, or on a blue one of its own.
FormPuzzle* ApriPuzzle(AmbienteProva& ambiente, QString disegno = {})
{
    // Blue, so that a test which later changes to a red picture can tell the new pieces from the
    // old.
    if (disegno.isEmpty())
        disegno = ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(640, 480), Qt::blue);
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // Has to be set before the click, which opens the file chooser and takes this answer.
    ambiente.dialoghi.file = {{disegno, QStringLiteral("mare.jpg")}};
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("Command8")), Qt::LeftButton);
    const QList<FinestraSchermo*> schermi = SchermiVisibili();
    // Null unless exactly one screen is visible and it is the puzzle, so a menu left open behind
    // it or a refused picture is caught by the caller's QVERIFY.
    return schermi.size() == 1 ? qobject_cast<FormPuzzle*>(schermi.constFirst()) : nullptr;
}

QRadioButton* Opzione(FormPuzzle* puzzle, const char* nome)
{
    return puzzle->findChild<QRadioButton*>(QString::fromLatin1(nome));
}

void CliccaOpzione(FormPuzzle* puzzle, const char* nome)
{
    QRadioButton* opzione = Opzione(puzzle, nome);
    CliccaNellaFinestra(puzzle, opzione, QPoint(8, opzione->height() / 2));
}

} // namespace

// Each test opens the puzzle through the menu, acts on its options or menu entries, and reads the
// result from the Tesselario component. disposizione() has one entry for each place, with -1 where
// the piece is taken away. Option1_0 to Option1_2 are the levels, Option2_0 and Option2_1 swapping
// and sliding.
class ProvaPuzzle : public QObject
{
    Q_OBJECT
private slots:
    void openingShowsMedioAndScambiareOnFourByFour();
    void levelGivesRowsAndColumnsAndMixesAnew_data();
    void levelGivesRowsAndColumnsAndMixesAnew();
    void slideModeTakesOnePieceAway();
    void cancelledChangeOfPictureShowsMessageAndKeepsPieces();
    void unreadableNewPictureKeepsPieces();
    void newPictureKeepsLevelAndMode();
    void hugePictureIsCutIntoPiecesOfItsColour_data();
    void hugePictureIsCutIntoPiecesOfItsColour();
    void aboutAndNoToEsciLeaveThePuzzleAsItWas();
    void controlsFollowTheDesign();
    void clickOnTheChosenOptionPlaysAgain_data();
    void clickOnTheChosenOptionPlaysAgain();
    void keyboardStartsOnFacile();
};

void ProvaPuzzle::openingShowsMedioAndScambiareOnFourByFour()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    QVERIFY(puzzle);
    QVERIFY(Opzione(puzzle, "Option1_1")->isChecked());
    QVERIFY(Opzione(puzzle, "Option2_0")->isChecked());
    Tesselario* componente = puzzle->Componente();
    // The casts are needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(int(componente->righe()), 4);
    QCOMPARE(int(componente->colonne()), 4);
    QVERIFY(componente->scambio());
    QCOMPARE(componente->disposizione().size(), 16);
    // The pieces must be mixed from the start, or the child would find the puzzle already done.
    QVERIFY(!componente->risolto());
    QCOMPARE(puzzle->Sfondo(), 0x00FFC0C0u);
}

void ProvaPuzzle::levelGivesRowsAndColumnsAndMixesAnew_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("colonne");
    QTest::newRow("Facile") << "Option1_0" << 3 << 3;
    // The one level that is not square, so rows and columns swapped by mistake show up here: 4 * 5
    // = 20 places.
    QTest::newRow("Difficile") << "Option1_2" << 4 << 5;
}

void ProvaPuzzle::levelGivesRowsAndColumnsAndMixesAnew()
{
    QFETCH(QString, opzione);
    QFETCH(int, righe);
    QFETCH(int, colonne);
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    Tesselario* componente = puzzle->Componente();
    QTest::mouseClick(puzzle->findChild<QRadioButton*>(opzione), Qt::LeftButton);
    QCOMPARE(int(componente->righe()), righe);
    QCOMPARE(int(componente->colonne()), colonne);
    QCOMPARE(componente->disposizione().size(), righe * colonne);
    // A change of level must leave the mode alone; swapping was set at opening.
    QVERIFY(componente->scambio());
    QVERIFY(!componente->risolto());
    // Goes back to the opening level, which shows that a component already changed once can be cut
    // anew to 4 * 4 = 16.
    QTest::mouseClick(Opzione(puzzle, "Option1_1"), Qt::LeftButton);
    QCOMPARE(int(componente->righe()), 4);
    QCOMPARE(int(componente->colonne()), 4);
    QCOMPARE(componente->disposizione().size(), 16);
}

void ProvaPuzzle::slideModeTakesOnePieceAway()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    QTest::mouseClick(Opzione(puzzle, "Option2_1"), Qt::LeftButton);
    Tesselario* componente = puzzle->Componente();
    QVERIFY(!componente->scambio());
    // Sliding needs one free place to move into. The number of rows, checked next, is not affected
    // by the mode.
    QCOMPARE(componente->disposizione().count(-1), 1);
    QCOMPARE(int(componente->righe()), 4);
    QTest::mouseClick(Opzione(puzzle, "Option2_0"), Qt::LeftButton);
    // Going back to swapping must fill the hole again, since in that mode each place holds a
    // piece.
    QCOMPARE(componente->disposizione().count(-1), 0);
}

void ProvaPuzzle::cancelledChangeOfPictureShowsMessageAndKeepsPieces()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    // A copy of the arrangement taken before the change. If the puzzle were mixed again after the
    // cancel, the order would almost surely differ from it.
    const QList<int> prima = puzzle->Componente()->disposizione();
    const QString percorso = Stato().PercorsoDisegno;
    // No new answer was set after the opening, so this second file chooser counts as cancelled.
    puzzle->findChild<QAction*>(QStringLiteral("mnuDisegno"))->trigger();
    // constLast, because the first file chooser on record is the one that opened the puzzle.
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constLast().filtro, QStringLiteral("*.jpg"));
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constLast().cartella, ambiente.Cartella() + QStringLiteral("/immagini/"));
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo,
             QStringLiteral("Non hai scelto nessun disegno da ricostruire!"));
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Errore);
    QCOMPARE(puzzle->Componente()->disposizione(), prima);
    QCOMPARE(Stato().PercorsoDisegno, percorso);
}

void ProvaPuzzle::unreadableNewPictureKeepsPieces()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    const QList<int> prima = puzzle->Componente()->disposizione();
    // The name fits the *.jpg filter but the content is text, so the failure comes when the
    // picture is decoded and not when it is chosen.
    const QString finto = ambiente.ScriviFile(QStringLiteral("immagini/finto.jpg"), "testo, non un disegno");
    ambiente.dialoghi.file = {{finto, QStringLiteral("finto.jpg")}};
    puzzle->findChild<QAction*>(QStringLiteral("mnuDisegno"))->trigger();
    QVERIFY(ambiente.dialoghi.messaggi.constLast().testo.contains(QStringLiteral("finto.jpg")));
    QCOMPARE(puzzle->Componente()->disposizione(), prima);
    // The failed change must neither close the puzzle nor bring the menu back.
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{puzzle});
}

void ProvaPuzzle::newPictureKeepsLevelAndMode()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    // Both choices differ from those at opening, so a new picture that reset level or mode to the
    // defaults would be noticed.
    QTest::mouseClick(Opzione(puzzle, "Option1_0"), Qt::LeftButton);
    QTest::mouseClick(Opzione(puzzle, "Option2_1"), Qt::LeftButton);
    // Upright, whereas the first picture is wide, so the new pieces are cut from a different shape
    // too.
    const QString altro = ambiente.ScriviJpeg(QStringLiteral("immagini/bosco.jpg"), QSize(300, 400), Qt::green);
    ambiente.dialoghi.file = {{altro, QStringLiteral("bosco.jpg")}};
    puzzle->findChild<QAction*>(QStringLiteral("mnuDisegno"))->trigger();
    QCOMPARE(Stato().PercorsoDisegno, altro);
    Tesselario* componente = puzzle->Componente();
    QCOMPARE(int(componente->righe()), 3);
    QCOMPARE(int(componente->colonne()), 3);
    QVERIFY(!componente->scambio());
    // Nine places with one of them empty: the sliding game starts over with its hole on the new
    // picture.
    QCOMPARE(componente->disposizione().count(-1), 1);
    QVERIFY(Opzione(puzzle, "Option1_0")->isChecked());
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
}

void ProvaPuzzle::hugePictureIsCutIntoPiecesOfItsColour_data()
{
    QTest::addColumn<bool>("cambiato");
    QTest::newRow("chosen in the menu") << false;
    QTest::newRow("through Cambia disegno") << true;
}

void ProvaPuzzle::hugePictureIsCutIntoPiecesOfItsColour()
{
    QFETCH(bool, cambiato);
    AmbienteProva ambiente;
    // 20000 by 20000 is 400 million pixels, about 1.6 GB at four bytes each if it were decoded at
    // full size.
    const QString enorme =
        ambiente.ScriviFile(QStringLiteral("immagini/enorme.jpg"), JpegTintaEnorme(QSize(20000, 20000), Qt::red));
    // In the second row the puzzle opens on the blue picture first, so red pieces prove that the
    // change took effect.
    FormPuzzle* puzzle = ApriPuzzle(ambiente, cambiato ? QString() : enorme);
    QVERIFY(puzzle);
    if (cambiato) {
        ambiente.dialoghi.file = {{enorme, QStringLiteral("enorme.jpg")}};
        puzzle->findChild<QAction*>(QStringLiteral("mnuDisegno"))->trigger();
    }
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
    QCOMPARE(Stato().PercorsoDisegno, enorme);

    Tesselario* componente = puzzle->Componente();
    QCOMPARE(componente->disposizione().size(), 16);
    // Draws the component into an image, so what is checked is what the child would see and not
    // merely the state behind it.
    const QImage quadro = componente->grab().toImage();
    // On the 4 by 4 board these are the first place, row 1 column 1, and row 3 column 2 (14 = 3 *
    // 4 + 2), counting from 0.
    for (int posto : {0, 5, 14}) {
        const QColor colore = quadro.pixelColor(componente->rettangoloPosto(posto).center());
        // The limits leave room for JPEG and scaling, yet rule out white, black and the blue of
        // the first picture.
        QVERIFY2(colore.red() > 200 && colore.green() < 60 && colore.blue() < 60, qPrintable(colore.name()));
    }
}

void ProvaPuzzle::aboutAndNoToEsciLeaveThePuzzleAsItWas()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    const QList<int> prima = puzzle->Componente()->disposizione();
    puzzle->findChild<QAction*>(QStringLiteral("mnuInformazioni"))->trigger();
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Informazione);
    // Set before the entry is triggered, because the question is asked and answered within that
    // call.
    ambiente.dialoghi.risposte = {RispostaMessaggio::No};
    puzzle->findChild<QAction*>(QStringLiteral("mnuEsci"))->trigger();
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("Vuoi tornare al menù?"));
    QCOMPARE(puzzle->Componente()->disposizione(), prima);
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{puzzle});
    // The same entry with the other answer shows that it was the No that kept the puzzle open.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    puzzle->findChild<QAction*>(QStringLiteral("mnuEsci"))->trigger();
    QCOMPARE(SchermiVisibili().size(), 1);
    QCOMPARE(SchermiVisibili().constFirst()->objectName(), QStringLiteral("FormMenu"));
}

void ProvaPuzzle::controlsFollowTheDesign()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    QCOMPARE(puzzle->Componente()->geometry(), QRect(24, 16, 220, 216));
    QCOMPARE(Opzione(puzzle, "Option1_2")->text(), QStringLiteral("Difficile"));
    QCOMPARE(Opzione(puzzle, "Option2_1")->geometry(), QRect(11, 56, 104, 33));
    QVERIFY(Opzione(puzzle, "Option2_1")->font().bold());
    // The trailing spaces are part of the caption and are compared too, so trimming the text would
    // fail here.
    QCOMPARE(puzzle->findChild<QAction*>(QStringLiteral("mnuDisegno"))->text(),
             QStringLiteral("Cambia disegno") + QString(16, QLatin1Char(' ')));
    QCOMPARE(puzzle->findChild<QAction*>(QStringLiteral("mnuInformazioni"))->text(),
             QStringLiteral("Informazioni") + QString(10, QLatin1Char(' ')));
    QCOMPARE(puzzle->focusWidget(), Opzione(puzzle, "Option1_0"));
    QStringList ordine;
    QWidget* attuale = Opzione(puzzle, "Option1_0");
    for (int i = 0; i < 6; ++i) {
        ordine << attuale->objectName();
        // The focus chain also runs through widgets that are of no interest here, so the walk goes
        // on until the next option or the puzzle itself. Six stops must give the three levels, the
        // two modes and then the pieces.
        do
            attuale = attuale->nextInFocusChain();
        while (!(qobject_cast<QRadioButton*>(attuale) || qobject_cast<Tesselario*>(attuale)));
    }
    QCOMPARE(ordine, (QStringList{"Option1_0", "Option1_1", "Option1_2", "Option2_0", "Option2_1", "Tesselario1"}));
}

void ProvaPuzzle::clickOnTheChosenOptionPlaysAgain_data()
{
    // Empty means that the option under test is the one already chosen when the puzzle opens, with
    // no click of the child's before it.
    QTest::addColumn<QString>("prima"); // chosen by the child first, or empty
    QTest::addColumn<QString>("scelta"); // then clicked again once the puzzle is solved
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("colonne");
    QTest::newRow("Facile, chosen by the child") << "Option1_0"
                                                 << "Option1_0" << 3 << 3;
    QTest::newRow("Difficile, chosen by the child") << "Option1_2"
                                                    << "Option1_2" << 4 << 5;
    QTest::newRow("Medio, chosen at opening") << ""
                                              << "Option1_1" << 4 << 4;
    QTest::newRow("scambiare, chosen at opening") << ""
                                                  << "Option2_0" << 4 << 4;
}

// After a solved puzzle, the child plays again by clicking the level already chosen.
void ProvaPuzzle::clickOnTheChosenOptionPlaysAgain()
{
    QFETCH(QString, prima);
    QFETCH(QString, scelta);
    QFETCH(int, righe);
    QFETCH(int, colonne);
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    Tesselario* componente = puzzle->Componente();
    if (!prima.isEmpty())
        CliccaOpzione(puzzle, qPrintable(prima));
    // The point of the test is a click on an option that is already checked, so this has to hold
    // before the puzzle is solved.
    QVERIFY(Opzione(puzzle, qPrintable(scelta))->isChecked());
    RisolviScambiando(puzzle);
    QVERIFY(componente->risolto());

    // The checked state of the button does not change here, so Qt sends clicked but not toggled. A
    // restart tied to toggled alone would never happen.
    CliccaOpzione(puzzle, qPrintable(scelta));

    QVERIFY(Opzione(puzzle, qPrintable(scelta))->isChecked());
    // Mixed again, while the checks after it make sure that size and mode are those of the game
    // just finished.
    QVERIFY(!componente->risolto());
    QCOMPARE(int(componente->righe()), righe);
    QCOMPARE(int(componente->colonne()), colonne);
    QVERIFY(componente->scambio());
    QCOMPARE(componente->disposizione().size(), righe * colonne);
    // The new game takes moves again.
    RisolviScambiando(puzzle);
    QVERIFY(componente->risolto());
}

// The keyboard order begins at "Facile", so the first key a child presses acts on it.
void ProvaPuzzle::keyboardStartsOnFacile()
{
    AmbienteProva ambiente;
    FormPuzzle* puzzle = ApriPuzzle(ambiente);
    QCOMPARE(puzzle->focusWidget(), Opzione(puzzle, "Option1_0"));
    // Sent to the window and not to the button, so the widget that holds the focus is the one that
    // acts on the key.
    QTest::keyClick(puzzle->windowHandle(), Qt::Key_Space);
    QVERIFY(Opzione(puzzle, "Option1_0")->isChecked());
    QCOMPARE(int(puzzle->Componente()->righe()), 3);
    QCOMPARE(int(puzzle->Componente()->colonne()), 3);
    QCOMPARE(puzzle->Componente()->disposizione().size(), 9);
    // An arrow key within the group moves to the next level and chooses it, like a click.
    QTest::keyClick(puzzle->windowHandle(), Qt::Key_Down);
    // The new level must also have been applied, not just marked: the board goes from 9 places to
    // 16.
    QVERIFY(Opzione(puzzle, "Option1_1")->isChecked());
    QCOMPARE(puzzle->Componente()->disposizione().size(), 16);
}

QTEST_MAIN(ProvaPuzzle)
#include "test_puzzle.moc"
