// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls.h"
#include "platform/screen_window.h"
#include "shell/navigation.h"
#include "tests/support/display.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// What a tale file holds reaches the child as written, wherever a screen shows it.
class ProvaTestoMostrato : public QObject
{
    Q_OBJECT
private slots:
    void taleLinesShowAsWrittenOnEveryScreen_data();
    void taleLinesShowAsWrittenOnEveryScreen();
    void everyPartIsOneParagraphOfTheReadingScreen_data();
    void everyPartIsOneParagraphOfTheReadingScreen();
};

void ProvaTestoMostrato::taleLinesShowAsWrittenOnEveryScreen_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("autore");
    QTest::addColumn<QString>("brano");
    // The tags are well formed, so a label left to guess its text format could take them as markup
    // and hide them.
    QTest::newRow("bold in the title") << "Il gatto <b>e</b> la volpe"
                                       << "Collodi"
                                       << "C'era una volta";
    QTest::newRow("italic author") << "La volpe e l'uva"
                                   << "<i>Esopo</i>"
                                   << "<i>una volpe</i> affamata";
    // Entities must stay as typed: the child sees &lt;amici&gt; letter by letter, not <amici>.
    QTest::newRow("entities") << "&lt;amici&gt;"
                              << "Tom &amp; Jerry"
                              << "&lt;amici&gt; &nbsp;fine";
    QTest::newRow("lone angle brackets") << "a < b e c > d"
                                         << "x > y"
                                         << "a < b e c > d";
    QTest::newRow("paragraph, break and picture tags") << "<p align=\"right\">Titolo</p>"
                                                       << "<br>"
                                                       << "<img src=\"lupo.png\"> e poi <u>fine</u>";
    // Plain text must pass the same checks, so that they do not depend on markup being there.
    QTest::newRow("no markup") << "Cappuccetto Rosso"
                               << "Perrault"
                               << "La nonna abitava nel bosco.";
}

void ProvaTestoMostrato::taleLinesShowAsWrittenOnEveryScreen()
{
    QFETCH(QString, titolo);
    QFETCH(QString, autore);
    QFETCH(QString, brano);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    FiabaLetta fiaba = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    fiaba.titolo = titolo;
    fiaba.autore = autore;
    // Every part gets the same text, so each of the six labels of a game screen can be compared
    // with the one value.
    fiaba.brani.fill(brano);
    ambiente.CaricaFiaba(fiaba);

    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    auto* riquadroTitolo = lettura->findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(riquadroTitolo->text(), titolo + u'\n' + autore);
    // text() returns the string that was set even when the label draws it as rich text, so
    // equality alone proves nothing about what is seen; this second check covers how it is shown.
    QVERIFY(MostraTestoComeScritto(riquadroTitolo));
    QString tale;
    // The reading screen puts two line breaks after each of the six parts, the last one included,
    // so the expected text ends with them too.
    for (int k = 0; k < 6; ++k)
        tale += brano + QStringLiteral("\n\n");
    // Had the tags been taken as markup, they would be missing from the plain text of the
    // document.
    QCOMPARE(lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"))->document()->toPlainText(), tale);
    Scegli(lettura, "MenuInformazioni");
    // Looked up after the menu choice above, which brings up the information that holds the
    // author's name.
    auto* nome = lettura->findChild<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(nome->text(), autore);
    QVERIFY(MostraTestoComeScritto(nome));

    for (Schermo gioco : {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco5}) {
        FinestraSchermo* schermo = ApriSchermo(gioco);
        for (int k = 0; k < 6; ++k) {
            auto* frase = schermo->findChild<QLabel*>(QStringLiteral("Label3_%1").arg(k));
            QVERIFY(frase);
            QCOMPARE(frase->text(), brano);
            // The message joins the names of screen and label, because the loops make 18 such
            // checks for each row.
            QVERIFY2(MostraTestoComeScritto(frase), qPrintable(schermo->objectName() + frase->objectName()));
        }
        Scegli(schermo, "MenuInformazioni");
        QVERIFY(MostraTestoComeScritto(schermo->findChild<QLabel*>(QStringLiteral("Label2"))));
    }
}

void ProvaTestoMostrato::everyPartIsOneParagraphOfTheReadingScreen_data()
{
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<bool>("unParagrafo");
    QTest::newRow("a teacher's long part of 3,000 characters") << 3'000 << true;
    // Stays under the limit of 110,000 characters checked at the end of the test, so even this
    // part must not be split.
    QTest::newRow("a whole long tale in one part, 90,000 characters") << 90'000 << true;
    // Laid out whole, a line of a megabyte would stall the screen for half a second.
    QTest::newRow("a broken file's line of a megabyte") << 1'000'000 << false;
}

void ProvaTestoMostrato::everyPartIsOneParagraphOfTheReadingScreen()
{
    QFETCH(int, lunghezza);
    QFETCH(bool, unParagrafo);
    AmbienteProva ambiente;
    QString lunga;
    // The phrase has 25 characters and no line break, so any extra paragraph comes from the
    // screen. The lengths in the rows are multiples of 25, so the cut below removes nothing from
    // them.
    while (lunga.size() < lunghezza)
        lunga += QStringLiteral("Il lupo corse nel bosco, ");
    lunga.truncate(lunghezza);
    FiabaLetta fiaba = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    // The long part is put first and in the middle, so a split in either place would shift the
    // paragraphs that follow.
    fiaba.brani[0] = lunga;
    fiaba.brani[3] = lunga;
    ambiente.CaricaFiaba(fiaba);

    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    const QTextDocument* documento = lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"))->document();
    if (unParagrafo) {
        // Each part, then an empty line; the last line break leaves one more empty paragraph.
        QCOMPARE(documento->blockCount(), 13);
        for (int k = 0; k < 6; ++k) {
            // Part k sits in block 2k and its empty line in block 2k + 1: the last part, k = 5,
            // takes blocks 10 and 11, and block 12 is the empty one at the end.
            QCOMPARE(documento->findBlockByNumber(2 * k).text(), Stato().Brani()[k]);
            QVERIFY(documento->findBlockByNumber(2 * k + 1).text().isEmpty());
        }
    } else {
        QVERIFY(documento->blockCount() > 13);
        // A block's length counts its closing separator, so 110,001 means at most 110,000
        // characters. A part of 1,000,000 therefore needs at least 10 blocks.
        for (QTextBlock blocco = documento->begin(); blocco.isValid(); blocco = blocco.next())
            QVERIFY2(blocco.length() <= 110'001, qPrintable(QString::number(blocco.length())));
    }
}

QTEST_MAIN(ProvaTestoMostrato)
#include "test_shown_text.moc"
