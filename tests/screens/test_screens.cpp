// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "games/picture_tile.h"
#include "platform/controls.h"
#include "platform/screen_window.h"
#include "shell/feedback_cues.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/tale_string.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

// Drives the program's screens with simulated clicks, keys and menu choices, then checks the
// windows, the shared state behind Stato() and the dialogs that were asked for. Each test first
// builds an AmbienteProva, which supplies a data folder, scripted dialog answers and random draws,
// and a record of messages and choosers. Settings, tales and answers must be in place before the
// screen or click that uses them; a file or font chooser with nothing scripted counts as
// cancelled. ApriSchermo opens one screen directly, AvviaSchermi goes through the program's start,
// and SoloSchermo gives the screen now open. The metatype declarations let enum values be test
// columns.
Q_DECLARE_METATYPE(Schermo)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::MouseButton)

class ProvaSchermi : public QObject
{
    Q_OBJECT
private slots:
    void splashTakesPaletteColourAndAvvioOpensMenu();
    void splashShowsItsDesignPicturesPixelForPixel();
    void menuButtonsSitWhereTheDesignSays_data();
    void menuButtonsSitWhereTheDesignSays();
    void menuFocusStartsOnEsciAndFollowsTabOrder();
    void guardedButtonsRefuseBeforeATale_data();
    void guardedButtonsRefuseBeforeATale();
    void unguardedButtonsWorkBeforeATale();
    void firstTaleSettingStartsWithTheChoosersFirstReadableTale_data();
    void firstTaleSettingStartsWithTheChoosersFirstReadableTale();
    void fiabaOptionStartsOnTheMenuWithThatTale_data();
    void fiabaOptionStartsOnTheMenuWithThatTale();
    void taleChooserLoadsTaleAndCancelRefusesAgain();
    void secondTaleReplacesEveryLineOfTheFirst();
    void unreadableTaleIsRefusedWithAMessage_data();
    void unreadableTaleIsRefusedWithAMessage();
    void fontChooserTakesFaceAndRoundedSize_data();
    void fontChooserTakesFaceAndRoundedSize();
    void cancelledFontChooserChangesNothing();
    void pictureChooserRefusesNothingAndNonPictures();
    void readingScreenShowsTaleInChosenFont();
    void readingScreenTextIsReadOnlyOnlyWithKeyboardPlay();
    void readingScreenEsciNoKeepsEverythingYesGivesNewMenu();
    void menuBarStaysInsideItsWindow_data();
    void menuBarStaysInsideItsWindow();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void controlsKeepSystemColoursOnAnyBackground_data();
    void controlsKeepSystemColoursOnAnyBackground();
    void authorPanelHidesOnAClickNotOnThePress_data();
    void authorPanelHidesOnAClickNotOnThePress();
    void phonePhotosStandUprightOnTilesPicturesAndPanel();
};

void ProvaSchermi::splashTakesPaletteColourAndAvvioOpensMenu()
{
    AmbienteProva ambiente;
    // The draws are used in order, the splash's first and the menu's second. They are the two ends
    // of the range, zero and the largest double below 1, so they must pick palette entries 0 and
    // 17 without running past the end.
    ambiente.casuale.estrazioni = {0.0, std::nextafter(1.0, 0.0)};
    FinestraSchermo* avvio = ApriSchermo(Schermo::Avvio);
    QCOMPARE(avvio->Sfondo(), ModuloColoriSuoni::Tavolozza[0]);
    auto* bottone = avvio->findChild<QToolButton*>(QStringLiteral("BottoneAvvio"));
    QCOMPARE(bottone->text(), QStringLiteral("Avvio"));
    // The button has the focus from the start, so the splash can be left from the keyboard without
    // a Tab first.
    QCOMPARE(avvio->focusWidget(), bottone);
    QCOMPARE(avvio->findChild<QLabel*>(QStringLiteral("Label2_0"))->text(), QStringLiteral("Le rerov di "));
    QCOMPARE(avvio->findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF(), 54.75);
    QTest::mouseClick(bottone, Qt::LeftButton);
    // The click must leave the menu as the open screen in place of the splash; a null result here
    // would mean that this did not happen.
    FinestraSchermo* menu = SoloSchermo();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("FormMenu"));
    QCOMPARE(menu->Sfondo(), ModuloColoriSuoni::Tavolozza[17]);
}

void ProvaSchermi::splashShowsItsDesignPicturesPixelForPixel()
{
    // The splash reads its picture from pixels decoded at build time: they must be the design
    // JPEG's own, as Qt decodes the JPEG, and the icon must be the design icon.
    AmbienteProva ambiente;
    FinestraSchermo* avvio = ApriSchermo(Schermo::Avvio);
    const QImage disegno(QStringLiteral(":/assets/splash.jpg"));
    // A palette PNG: compared as the premultiplied colours an icon's pixmap holds.
    const QImage icona =
        QImage(QStringLiteral(":/assets/icon48.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Two null images compare equal, so the known size is checked first: a resource that failed to
    // load cannot pass as a match for an empty label.
    QCOMPARE(disegno.size(), QSize(205, 125));
    QCOMPARE(avvio->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage(), disegno);
    QCOMPARE(avvio->windowIcon().pixmap(48, 48).toImage(), icona);
    const QIcon iconaBottone = avvio->findChild<QToolButton*>(QStringLiteral("BottoneAvvio"))->icon();
    // The window and the button must both carry the design icon, so each is compared with the same
    // converted image.
    QCOMPARE(iconaBottone.pixmap(48, 48).toImage(), icona);
}

void ProvaSchermi::menuButtonsSitWhereTheDesignSays_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<double>("punti");
    // Positions are in pixels relative to the button's parent, and the last column is the font
    // size in points. Command2 is thus 267 wide and 49 high, with its top left corner at 40, 32.
    QTest::newRow("Command2") << "Command2"
                              << "scegli fiaba" << QRect(40, 32, 267, 49) << 13.5;
    // The space at the end belongs to the caption, and the comparison is exact, so trimming it in
    // the screen would fail this row. The same holds for Command6.
    QTest::newRow("Command5") << "Command5"
                              << "abbina le parole alle immagini " << QRect(40, 200, 267, 49) << 13.5;
    QTest::newRow("Command9") << "Command9"
                              << "Informazioni" << QRect(40, 272, 265, 49) << 18.0;
    QTest::newRow("Command6") << "Command6"
                              << "riordina le immagini " << QRect(320, 32, 267, 49) << 13.5;
    QTest::newRow("Command10") << "Command10"
                               << "scegli il font" << QRect(320, 200, 267, 49) << 13.5;
    QTest::newRow("Command1") << "Command1"
                              << "Esci" << QRect(320, 272, 265, 49) << 18.0;
}

void ProvaSchermi::menuButtonsSitWhereTheDesignSays()
{
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    QFETCH(QRect, posto);
    QFETCH(double, punti);
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    auto* pulsante = menu->findChild<QPushButton*>(nome);
    QVERIFY(pulsante);
    QCOMPARE(pulsante->text(), testo);
    QCOMPARE(pulsante->geometry(), posto);
    QCOMPARE(pulsante->font().pointSizeF(), punti);
    QVERIFY(pulsante->font().bold());
    // Six buttons have rows here, but the menu holds ten. The count catches a button added or lost
    // among those without a row.
    QCOMPARE(menu->findChildren<QPushButton*>().size(), 10);
}

// Walks the focus chain from the button that has the focus and notes the name of each button met,
// so one list proves both the starting point and the whole tab order.
void ProvaSchermi::menuFocusStartsOnEsciAndFollowsTabOrder()
{
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    QWidget* attuale = menu->focusWidget();
    QCOMPARE(attuale->objectName(), QStringLiteral("Command1"));
    QStringList ordine;
    for (int i = 0; i < 10; ++i) {
        ordine << attuale->objectName();
        attuale = attuale->nextInFocusChain();
        // The chain also runs through widgets that are not push buttons, such as the window
        // itself, and these are passed over. It is a ring, so with fewer than ten buttons the walk
        // would come round and repeat names, and the comparison would fail.
        while (!qobject_cast<QPushButton*>(attuale))
            attuale = attuale->nextInFocusChain();
    }
    QCOMPARE(ordine, (QStringList{"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
                                  "Command8", "Command9", "Command10"}));
}

void ProvaSchermi::guardedButtonsRefuseBeforeATale_data()
{
    QTest::addColumn<QString>("pulsante");
    // These buttons need a chosen tale. The rest of the menu works without one, as
    // unguardedButtonsWorkBeforeATale shows for four others.
    for (const char* nome : {"Command3", "Command4", "Command5", "Command6", "Command7"})
        QTest::newRow(nome) << QString::fromLatin1(nome);
}

void ProvaSchermi::guardedButtonsRefuseBeforeATale()
{
    QFETCH(QString, pulsante);
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // throughout the call.
    Clicca(menu, pulsante.toLatin1().constData());
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    const MessaggioMostrato& messaggio = ambiente.dialoghi.messaggi.constFirst();
    QCOMPARE(messaggio.testo, QStringLiteral("devi prima scegliere una fiaba"));
    QCOMPARE(messaggio.icona, IconaMessaggio::Errore);
    QCOMPARE(messaggio.titolo, QStringLiteral("Le rerov di Valdorsa"));
    // The refusal must leave the very same menu window open, not a fresh one that looks like it.
    QCOMPARE(SoloSchermo(), menu);
}

void ProvaSchermi::firstTaleSettingStartsWithTheChoosersFirstReadableTale_data()
{
    QTest::addColumn<bool>("impostazione");
    QTest::addColumn<QStringList>("buone");
    QTest::addColumn<QStringList>("rotte");
    QTest::addColumn<QString>("caricata"); // empty: none
    // Readable tales are present, so it is the setting alone that keeps them from being loaded.
    QTest::newRow("setting off") << false << QStringList{"BETA", "ALFA"} << QStringList() << "";
    // The chooser lists names without regard to case.
    QTest::newRow("chooser's order") << true << QStringList{"BETA", "aquila"} << QStringList() << "aquila";
    // ALFA comes first in the list but cannot be read, so the start must go on to BETA and not
    // give up at the first failure.
    QTest::newRow("first unreadable") << true << QStringList{"BETA"} << QStringList{"ALFA"} << "BETA";
    QTest::newRow("none readable") << true << QStringList() << QStringList{"ALFA", "BETA"} << "";
    QTest::newRow("no tale at all") << true << QStringList() << QStringList() << "";
}

void ProvaSchermi::firstTaleSettingStartsWithTheChoosersFirstReadableTale()
{
    QFETCH(bool, impostazione);
    QFETCH(QStringList, buone);
    QFETCH(QStringList, rotte);
    QFETCH(QString, caricata);
    AmbienteProva ambiente;
    for (const QString& base : buone)
        ambiente.ScriviFiabaCompleta(base);
    // A tale needs eight lines: title, author and six parts. These files have three, so they are
    // listed among the tales but cannot be read.
    for (const QString& base : rotte)
        ambiente.ScriviFile(QStringLiteral("TESTI/%1.TXT").arg(base), QByteArray("1\r\n2\r\n3\r\n"));
    // The setting has to be in place before AvviaSchermi, since the choice is made while the
    // program starts.
    Piattaforma().impostazioni.primaFiaba = impostazione;
    AvviaSchermi({QStringLiteral("valdorsa")});
    // Nothing is told at start: a tale that cannot be read is only skipped.
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    QCOMPARE(SoloSchermo()->objectName(), QStringLiteral("FormAvvio"));
    // With no tale expected, the flag must be false and the name empty. The same two lines
    // therefore check both outcomes.
    QCOMPARE(Stato().FiabaCaricata, !caricata.isEmpty());
    QCOMPARE(Stato().NomeFiaba, caricata);
    if (!caricata.isEmpty()) {
        QCOMPARE(Stato().DatiFiaba(1), QStringLiteral("Titolo di ") + caricata);
        QCOMPARE(Stato().PercorsoFiaba, PercorsoDati(QStringLiteral("\\TESTI\\%1.TXT").arg(caricata)));
    } else {
        QVERIFY(Stato().PercorsoFiaba.isEmpty());
    }
    // Goes on from the splash to the menu and presses a button that needs a tale. This proves that
    // a tale loaded at start counts as chosen by the user: the game Form2 opens without a message,
    // and without a tale the usual refusal appears.
    Clicca(SoloSchermo(), "BottoneAvvio");
    Clicca(SoloSchermo(), "Command4");
    if (caricata.isEmpty()) {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, QStringLiteral("devi prima scegliere una fiaba"));
    } else {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
        QCOMPARE(SoloSchermo()->objectName(), QStringLiteral("Form2"));
    }
}

void ProvaSchermi::fiabaOptionStartsOnTheMenuWithThatTale_data()
{
    QTest::addColumn<QStringList>("argomenti"); // after the program; %1 is the data folder
    QTest::addColumn<bool>("primaFiaba");
    QTest::addColumn<QString>("caricata"); // empty: none
    QTest::addColumn<QString>("messaggio"); // the start of the one box, empty: none
    QTest::newRow("name") << QStringList{"--fiaba", "LUPO.TXT"} << false << "LUPO"
                          << "";
    QTest::newRow("name after =") << QStringList{"--fiaba=LUPO.TXT"} << false << "LUPO"
                                  << "";
    // The option must be found between others, and the words that belong to those must not be
    // taken for the tale's name.
    QTest::newRow("beside other options")
        << QStringList{"--adatta-schermo=no", "--fiaba", "LUPO.TXT", "--cartella", "%1"} << false << "LUPO"
        << "";
    // With the setting on, the start alone would load ALFA, the first tale in order. Getting LUPO
    // shows that the named tale wins.
    QTest::newRow("named over the first tale") << QStringList{"--fiaba", "LUPO.TXT"} << true << "LUPO"
                                               << "";
    // A name that matches no tale is passed over without a message, and the program still starts
    // on the menu with nothing loaded. The rows from here to "a folder's file" all expect this.
    QTest::newRow("missing") << QStringList{"--fiaba", "GATTO.TXT"} << false << ""
                             << "";
    QTest::newRow("no name") << QStringList{"--fiaba"} << false << ""
                             << "";
    // The file is LUPO.TXT, and the name must match it letter for letter, even on a file system
    // that would open it under either spelling.
    QTest::newRow("another case") << QStringList{"--fiaba", "lupo.txt"} << false << ""
                                  << "";
    // This path leads to a tale that exists, yet it is refused: the option takes a bare file name,
    // not a way to reach one. The absolute path in the next row is refused likewise.
    QTest::newRow("up a folder") << QStringList{"--fiaba", "../TESTI/LUPO.TXT"} << false << ""
                                 << "";
    QTest::newRow("a path") << QStringList{"--fiaba", "%1/TESTI/LUPO.TXT"} << false << ""
                            << "";
    QTest::newRow("a folder's file") << QStringList{"--fiaba", "immagini/LUPO1.jpg"} << false << ""
                                     << "";
    // The name is right but the file has two lines instead of eight. This is the one row that
    // expects a message, because the user named a real tale that cannot be used.
    QTest::newRow("unreadable") << QStringList{"--fiaba", "ROTTA.TXT"} << false << ""
                                << "Non riesco a leggere la fiaba \"ROTTA.TXT\".";
}

void ProvaSchermi::fiabaOptionStartsOnTheMenuWithThatTale()
{
    QFETCH(QStringList, argomenti);
    QFETCH(bool, primaFiaba);
    QFETCH(QString, caricata);
    QFETCH(QString, messaggio);
    AmbienteProva ambiente;
    // ALFA sorts before LUPO, which gives the first-tale setting something other than the named
    // tale to choose.
    ambiente.ScriviFiabaCompleta(QStringLiteral("ALFA"));
    ambiente.ScriviFiabaCompleta(QStringLiteral("LUPO"));
    ambiente.ScriviFile(QStringLiteral("TESTI/ROTTA.TXT"), QByteArray("1\r\n2\r\n"));
    Piattaforma().impostazioni.primaFiaba = primaFiaba;
    QStringList riga{QStringLiteral("valdorsa")};
    // Each argument is copied before the replacement because the fetched list is read through
    // const references. The data folder is known once the environment exists, so the rows carry %1
    // in its place.
    for (const QString& argomento : argomenti)
        riga << QString(argomento).replace(QLatin1String("%1"), ambiente.Cartella());
    AvviaSchermi(riga);
    // Giving the option skips the splash in all rows, those whose name is refused included.
    QCOMPARE(SoloSchermo()->objectName(), QStringLiteral("FormMenu"));
    QCOMPARE(Stato().FiabaCaricata, !caricata.isEmpty());
    if (!caricata.isEmpty())
        QCOMPARE(Stato().Fiaba().titolo, QStringLiteral("Titolo di ") + caricata);
    QCOMPARE(ambiente.dialoghi.messaggi.size(), messaggio.isEmpty() ? 0 : 1);
    if (!messaggio.isEmpty())
        QVERIFY(ambiente.dialoghi.messaggi.constFirst().testo.startsWith(messaggio));
}

void ProvaSchermi::unguardedButtonsWorkBeforeATale()
{
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    Clicca(menu, "Command9");
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Informazione);
    // No file is scripted, so this chooser is cancelled. What matters here is that it opened, with
    // the right filter and on the pictures folder.
    Clicca(menu, "Command8");
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constLast().filtro, QStringLiteral("*.jpg"));
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constLast().cartella, ambiente.Cartella() + QStringLiteral("/immagini/"));
    Clicca(menu, "Command10");
    QCOMPARE(ambiente.dialoghi.fontIniziali.size(), 1);
    // The answer is set just before the click that asks the question. The end of the program is
    // counted by the environment, so the test goes on and can check that it was asked for once.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Clicca(menu, "Command1");
    QCOMPARE(ambiente.terminazioni, 1);
}

void ProvaSchermi::taleChooserLoadsTaleAndCancelRefusesAgain()
{
    AmbienteProva ambiente;
    const QString percorso = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // One scripted choice, made of the full path and the bare file name. The first click uses it
    // up, so the second click on the same button finds nothing and counts as cancelled.
    ambiente.dialoghi.file = {{percorso, QStringLiteral("lupo.TXT")}};
    Clicca(menu, "Command2");
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constFirst().filtro, QStringLiteral("*.TXT"));
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constFirst().cartella, ambiente.Cartella() + QStringLiteral("/TESTI/"));
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
    QVERIFY(Stato().FiabaCaricata);
    QCOMPARE(Stato().NomeFiaba, QStringLiteral("lupo"));
    QCOMPARE(Stato().NomeFoto(), QStringLiteral("lupo"));
    QCOMPARE(Stato().PercorsoFiaba, percorso);
    QCOMPARE(Stato().DatiFiaba(1), QStringLiteral("Titolo di lupo"));
    // The sample's parts are numbered from zero, so index 5 is the sixth part. Finding it filled
    // shows that the file was read to its end.
    QCOMPARE(Stato().Brani()[5], QStringLiteral("Parte 5 della fiaba"));

    Clicca(menu, "Command2"); // cancelled: nothing scripted
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("Non hai scelto nessuna fiaba!"));
    // Cancelling takes back the earlier choice: the flag and the path are cleared, and Command3
    // refuses again. The photo's name stays, so the flag, not that name, tells whether a tale is
    // chosen.
    QVERIFY(!Stato().FiabaCaricata);
    QVERIFY(Stato().PercorsoFiaba.isEmpty());
    QCOMPARE(Stato().NomeFoto(), QStringLiteral("lupo"));
    Clicca(menu, "Command3");
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("devi prima scegliere una fiaba"));
    QCOMPARE(SoloSchermo(), menu);
}

// The second tale leaves lines empty where the first has text, so that no line of the first
// can survive the change unnoticed.
void ProvaSchermi::secondTaleReplacesEveryLineOfTheFirst()
{
    AmbienteProva ambiente;
    const QString primo = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString secondo =
        ambiente.ScriviFile(QStringLiteral("TESTI/volpe.TXT"), "La volpe\r\n\r\nuno\r\n\r\ntre\r\n\r\n\r\nsei\r\n");
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // The two choices are used in order, one for each click on Command2.
    ambiente.dialoghi.file = {{primo, QStringLiteral("lupo.TXT")}, {secondo, QStringLiteral("volpe.TXT")}};
    Clicca(menu, "Command2");
    QCOMPARE(Stato().Fiaba(), AmbienteProva::FiabaDiProva(QStringLiteral("lupo")));

    Clicca(menu, "Command2");
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
    QVERIFY(Stato().FiabaCaricata);
    // The author is left at its default, an empty string, to match the empty second line. The
    // whole structures are compared, so a leftover author "Autore di lupo" would fail.
    FiabaLetta attesa;
    attesa.titolo = QStringLiteral("La volpe");
    attesa.brani = {QStringLiteral("uno"), QString(), QStringLiteral("tre"), QString(), QString(),
                    QStringLiteral("sei")};
    attesa.nomeBase = QStringLiteral("volpe");
    QCOMPARE(Stato().Fiaba(), attesa);
    QCOMPARE(Stato().NomeFiaba, QStringLiteral("volpe"));
    QCOMPARE(Stato().PercorsoFiaba, secondo);
}

void ProvaSchermi::unreadableTaleIsRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("motivo"); // part of the second line
    // One line short of the eight needed. The line end after "7" does not count as an eighth,
    // empty line.
    QTest::newRow("seven lines") << "TESTI/corta.TXT" << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n")
                                 << "corta.TXT"
                                 << "sei parti";
    QTest::newRow("empty") << "TESTI/vuota.TXT" << QByteArray() << "vuota.TXT"
                           << "sei parti";
    // An empty relative path tells the test to write no file, so the chooser hands back a path to
    // nothing. The reason must then begin on a new line of the message.
    QTest::newRow("missing") << "" << QByteArray() << "sparita.TXT"
                             << "\r\nNon esiste.";
    QTest::newRow("title under four characters")
        << "TESTI/a.T" << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8") << "a.T"
        << "sei parti";
}

void ProvaSchermi::unreadableTaleIsRefusedWithAMessage()
{
    QFETCH(QString, relativo);
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, titolo);
    QFETCH(QString, motivo);
    AmbienteProva ambiente;
    // A good tale is loaded first. Without it the test could not show that a failed choice clears
    // the flag and yet leaves the earlier tale's content whole.
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    const QString percorso = relativo.isEmpty() ? ambiente.Cartella() + QStringLiteral("/TESTI/") + titolo
                                                : ambiente.ScriviFile(relativo, contenuto);
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ambiente.dialoghi.file = {{percorso, titolo}};
    Clicca(menu, "Command2");
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    const MessaggioMostrato& messaggio = ambiente.dialoghi.messaggi.constFirst();
    QCOMPARE(messaggio.icona, IconaMessaggio::Errore);
    QVERIFY2(messaggio.testo.contains(titolo), qPrintable(messaggio.testo));
    // The message must name the file and give the cause, so that a missing file and one with too
    // few lines can be told apart.
    QVERIFY2(messaggio.testo.contains(motivo), qPrintable(messaggio.testo));
    // The old content is still there, but it no longer counts as chosen, so the buttons that need
    // a tale refuse.
    QVERIFY(!Stato().FiabaCaricata);
    // No part of a tale that could not be read, its photo's name included, mixes with the last one.
    QCOMPARE(Stato().Fiaba(), AmbienteProva::FiabaDiProva(QStringLiteral("lupo")));
    QCOMPARE(SoloSchermo(), menu);
}

void ProvaSchermi::fontChooserTakesFaceAndRoundedSize_data()
{
    QTest::addColumn<double>("scelta");
    QTest::addColumn<int>("attesa");
    QTest::newRow("16 bold") << 16.0 << 16;
    // A half goes to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Rounding halves up
    // would give 11 in this row, and cutting off the fraction would give 11 in the next.
    QTest::newRow("10.5 to even 10") << 10.5 << 10;
    QTest::newRow("11.5 to even 12") << 11.5 << 12;
    QTest::newRow("13.4 down") << 13.4 << 13;
}

void ProvaSchermi::fontChooserTakesFaceAndRoundedSize()
{
    QFETCH(double, scelta);
    QFETCH(int, attesa);
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ambiente.dialoghi.font = {{true, QStringLiteral("Comic Sans MS"), scelta}};
    Clicca(menu, "Command10");
    // The chooser must open on the font in use before the choice, which is arial at 9 points in a
    // fresh state.
    QCOMPARE(ambiente.dialoghi.fontIniziali.constFirst(), qMakePair(QStringLiteral("arial"), 9.0));
    QCOMPARE(Stato().NomeFont, QStringLiteral("Comic Sans MS"));
    QCOMPARE(int(Stato().DimensioneFont), attesa);
}

void ProvaSchermi::cancelledFontChooserChangesNothing()
{
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // Nothing is scripted yet, so this first choice is cancelled and the starting font must stay.
    Clicca(menu, "Command10");
    QCOMPARE(Stato().NomeFont, QStringLiteral("arial"));
    QCOMPARE(int(Stato().DimensioneFont), 9);
    ambiente.dialoghi.font = {{true, QStringLiteral("DejaVu Sans"), 20.0}};
    // The first of these two clicks takes the scripted font and the second is cancelled. The
    // chosen font must outlive the cancel, not fall back to arial 9.
    Clicca(menu, "Command10");
    Clicca(menu, "Command10");
    QCOMPARE(Stato().NomeFont, QStringLiteral("DejaVu Sans"));
    QCOMPARE(int(Stato().DimensioneFont), 20);
    // The last chooser opened on the font chosen before it, so the user goes on from the current
    // choice.
    QCOMPARE(ambiente.dialoghi.fontIniziali.constLast(), qMakePair(QStringLiteral("DejaVu Sans"), 20.0));
    // Cancelling here is silent, unlike cancelling the tale or picture chooser, which tell the
    // user that nothing was chosen.
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
}

void ProvaSchermi::pictureChooserRefusesNothingAndNonPictures()
{
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    Clicca(menu, "Command8");
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo,
             QStringLiteral("Non hai scelto nessun disegno da ricostruire!"));
    QVERIFY(Stato().PercorsoDisegno.isEmpty());
    // The name fits the *.jpg filter but the content is plain text, so the refusal has to come
    // from reading the file, not from its extension.
    const QString testo = ambiente.ScriviFile(QStringLiteral("immagini/finto.jpg"), "non sono un disegno");
    ambiente.dialoghi.file = {{testo, QStringLiteral("finto.jpg")}};
    Clicca(menu, "Command8");
    // One message for the cancelled choice and one for the false picture, so neither click may
    // show two.
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 2);
    QVERIFY(ambiente.dialoghi.messaggi.constLast().testo.contains(QStringLiteral("finto.jpg")));
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Errore);
    QCOMPARE(SoloSchermo(), menu);
}

void ProvaSchermi::readingScreenShowsTaleInChosenFont()
{
    AmbienteProva ambiente;
    FiabaLetta fiaba = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    // Spaces at both ends of a part must reach the screen as they are; a display that trimmed its
    // lines would fail the comparison below.
    fiaba.brani[2] = QStringLiteral("  spazi ai lati  ");
    ambiente.CaricaFiaba(fiaba);
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    Clicca(menu, "Command3");
    FinestraSchermo* lettura = SoloSchermo();
    QVERIFY(lettura);
    QCOMPARE(lettura->objectName(), QStringLiteral("Form1"));
    auto* testo = lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"));
    QString atteso;
    // Each part is followed by a blank line, the last one included, so the text ends with two line
    // ends.
    for (const QString& brano : Stato().Brani())
        atteso += brano + QStringLiteral("\r\n\r\n");
    QCOMPARE(testo->Testo(), atteso);
    // The tale's text takes the chosen font, still the starting arial 9 here, and is shown in
    // bold. The title above it is larger, at 13 points.
    QCOMPARE(testo->font().family(), QStringLiteral("arial"));
    QCOMPARE(testo->font().pointSize(), 9);
    QVERIFY(testo->font().bold());
    QCOMPARE(lettura->focusWidget(), testo);
    auto* titolo = lettura->findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(titolo->text(), QStringLiteral("Titolo di lupo\nAutore di lupo"));
    QCOMPARE(titolo->font().pointSize(), 13);
    QVERIFY(titolo->font().bold());
    // The menu entry ends in 19 spaces, which are part of the text compared.
    QCOMPARE(lettura->findChild<QAction*>(QStringLiteral("MenuInformazioni"))->text(),
             QStringLiteral("Autore") + QString(19, QLatin1Char(' ')));
    // The author panel exists from the start but stays hidden until the user asks for it through
    // the menu.
    QVERIFY(!lettura->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
}

void ProvaSchermi::readingScreenEsciNoKeepsEverythingYesGivesNewMenu()
{
    AmbienteProva ambiente;
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // The QPointers turn null when their windows are destroyed, which lets the test see that the
    // old menu and the old reading screen are really gone and not just hidden.
    QPointer<FinestraSchermo> menu = ApriSchermo(Schermo::Menu);
    Clicca(menu, "Command3");
    QPointer<FinestraSchermo> lettura = SoloSchermo();
    const std::uint32_t sfondo = lettura->Sfondo();
    auto* testo = lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"));
    // The typed word marks this window's text. It must survive the answer No and be gone from the
    // reading screen opened later.
    QTest::keyClicks(testo, "ciao");
    const QString scritto = testo->Testo();
    ambiente.dialoghi.risposte = {RispostaMessaggio::No};
    Scegli(lettura, "mnuEsci");
    // After No the same window must still be open. The unchanged text and background show that it
    // was not rebuilt in the meantime.
    QCOMPARE(SoloSchermo(), lettura.data());
    QCOMPARE(testo->Testo(), scritto);
    QCOMPARE(lettura->Sfondo(), sfondo);

    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Scegli(lettura, "mnuEsci");
    // From here on the old text box must not be touched, because it is destroyed together with its
    // window.
    FinestraSchermo* nuovoMenu = SoloSchermo();
    QVERIFY(nuovoMenu);
    QCOMPARE(nuovoMenu->objectName(), QStringLiteral("FormMenu"));
    // Windows may be destroyed only once the event loop runs, so these checks wait instead of
    // testing at once.
    QTRY_VERIFY(lettura.isNull());
    QTRY_VERIFY(menu.isNull());
    QCOMPARE(nuovoMenu->focusWidget()->objectName(), QStringLiteral("Command1"));

    Clicca(nuovoMenu, "Command3");
    auto* nuovoTesto = SoloSchermo()->findChild<CasellaTesto*>(QStringLiteral("Text1"));
    // The new reading screen takes its text from the tale, so what was typed into the old one
    // changed that window alone and not the stored tale.
    QVERIFY(!nuovoTesto->Testo().contains(QStringLiteral("ciao")));
}

void ProvaSchermi::menuBarStaysInsideItsWindow_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::newRow("Form1") << Schermo::Lettura;
    QTest::newRow("Form2") << Schermo::Gioco2;
    QTest::newRow("Form3") << Schermo::Gioco3;
    QTest::newRow("Form4") << Schermo::Gioco4;
    QTest::newRow("Form5") << Schermo::Gioco5;
    QTest::newRow("FormPuzzle") << Schermo::Puzzle;
}

// A native bar would be handed to a desktop's global menu and leave the window. The offscreen
// platform has no global menu, so no bar goes native here whatever the program asks: what keeps
// it in on a desktop that has one is the application's refusal of native bars.
void ProvaSchermi::menuBarStaysInsideItsWindow()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // The puzzle needs a chosen picture and the other screens need a tale. Setting up both lets
    // one body serve every row.
    Stato().PercorsoDisegno = ambiente.ScriviJpeg(QStringLiteral("immagini/quadro.jpg"), QSize(80, 80), Qt::red);
    FinestraSchermo* finestra = ApriSchermo(schermo);
    QVERIFY(finestra);
    auto* barra = finestra->findChild<QMenuBar*>();
    QVERIFY(barra);
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
    QVERIFY(!barra->isNativeMenuBar());
    QTRY_VERIFY(barra->isVisible());
    QVERIFY(barra->height() > 0);
    // The bar must lie wholly inside the window and, by the next check, start at its top left
    // corner. A bar with no height would pass as contained, hence the height check above.
    QVERIFY(finestra->rect().contains(barra->geometry()));
    QCOMPARE(barra->mapTo(finestra, QPoint(0, 0)), QPoint(0, 0));
}

void ProvaSchermi::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<Qt::KeyboardModifiers>("modificatori");
    QTest::addColumn<int>("pressioni");
    // Qt reports the keypad's Enter as Key_Enter with this modifier, apart from the main Return
    // key. The flags type is spelled out because the column holds Qt::KeyboardModifiers, not the
    // single enum value.
    const Qt::KeyboardModifiers tastierino = Qt::KeypadModifier;
    QTest::newRow("splash Avvio, Return")
        << Schermo::Avvio << "BottoneAvvio" << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
    QTest::newRow("splash Avvio, keypad Enter") << Schermo::Avvio << "BottoneAvvio" << Qt::Key_Enter << tastierino << 1;
    QTest::newRow("fresh menu, Return") << Schermo::Menu << "Command1" << Qt::Key_Return << Qt::KeyboardModifiers()
                                        << 1;
    QTest::newRow("fresh menu, keypad Enter") << Schermo::Menu << "Command1" << Qt::Key_Enter << tastierino << 1;
    QTest::newRow("menu Informazioni, Return")
        << Schermo::Menu << "Command9" << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Riprova, Return") << Schermo::Gioco2 << "Command1" << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Riprova, keypad Enter") << Schermo::Gioco5 << "Command1" << Qt::Key_Enter << tastierino << 1;
    // Enter presses push buttons and tool buttons but must not choose an option: no click is
    // expected, and the checked state must stay as it was.
    QTest::newRow("option button stays as it was")
        << Schermo::Puzzle << "Option1_0" << Qt::Key_Return << Qt::KeyboardModifiers() << 0;
    // The modifier counts: with Shift held, the same focused button that plain Return presses must
    // stay still.
    QTest::newRow("Shift+Return is not Enter")
        << Schermo::Menu << "Command1" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
}

void ProvaSchermi::enterPressesTheFocusedButton()
{
    QFETCH(Schermo, schermo);
    QFETCH(QString, pulsante);
    QFETCH(Qt::Key, tasto);
    QFETCH(Qt::KeyboardModifiers, modificatori);
    QFETCH(int, pressioni);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    Stato().PercorsoDisegno = ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(640, 480), Qt::blue);
    FinestraSchermo* aperto = ApriSchermo(schermo);
    auto* bottone = aperto->findChild<QAbstractButton*>(pulsante);
    QVERIFY(bottone);
    // The splash and a fresh menu focus their button themselves; "Riprova" shows once a board is solved.
    if (aperto->focusWidget() != bottone) {
        // A hidden widget cannot take the focus, so the button is shown before the focus is set.
        bottone->show();
        bottone->setFocus();
    }
    QCOMPARE(aperto->focusWidget(), bottone);
    // Kept so that a press that changes the checked state without sending a click is noticed too.
    const bool scelto = bottone->isChecked();
    QSignalSpy premuto(bottone, &QAbstractButton::clicked);
    QTest::keyClick(bottone, tasto, modificatori);
    QCOMPARE(premuto.size(), pressioni);
    QCOMPARE(bottone->isChecked(), scelto);
    // For the menu's Esci button the click must also have its effect: the question about leaving
    // appears once. This shows that the key reached the program's own action and not just the
    // button.
    if (schermo == Schermo::Menu && pulsante == QStringLiteral("Command1") && pressioni == 1) {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, QStringLiteral("Vuoi uscire dal programma?"));
    }
}

void ProvaSchermi::controlsKeepSystemColoursOnAnyBackground_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("controllo");
    QTest::newRow("reading screen's text area") << Schermo::Lettura << "Text1";
    QTest::newRow("menu button") << Schermo::Menu << "Command1";
    QTest::newRow("Riprova") << Schermo::Gioco4 << "Command1";
}

void ProvaSchermi::controlsKeepSystemColoursOnAnyBackground()
{
    QFETCH(Schermo, schermo);
    QFETCH(QString, controllo);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.ultima = 0.5;
    FinestraSchermo* aperto = ApriSchermo(schermo);
    // The lowest byte is red, so 0x000000FF is pure red, the QColor(255, 0, 0) looked for at the
    // end. So strong a colour cannot be mistaken for a system one if it leaks into a control.
    aperto->ImpostaSfondo(0x000000FF);
    QWidget* elemento = aperto->findChild<QWidget*>(controllo);
    QVERIFY(elemento);
    // A scroll bar is a widget of its own with its own palette, so a text area could keep its
    // colours while its bar takes the screen's. It is therefore checked as a separate part.
    QList<QWidget*> parti{elemento};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(elemento))
        parti << area->verticalScrollBar();
    for (QWidget* parte : parti)
        for (QPalette::ColorRole ruolo : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::Light,
                                          QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            QCOMPARE(parte->palette().color(ruolo), QApplication::palette(parte).color(ruolo));
    // The background itself still shows the screen's colour.
    QCOMPARE(aperto->Fondo()->grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));
}

void ProvaSchermi::authorPanelHidesOnAClickNotOnThePress_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<Qt::MouseButton>("tasto");
    QTest::addColumn<bool>("rilascioFuori");
    QTest::addColumn<bool>("nascosto");
    QTest::newRow("left click on the empty panel") << "Frame1" << Qt::LeftButton << false << true;
    QTest::newRow("left click on the photo") << "Image10" << Qt::LeftButton << false << true;
    QTest::newRow("left click on the caption") << "Label2" << Qt::LeftButton << false << true;
    // The button goes down on the photo and comes up beside the panel. That is no click, so the
    // panel stays; this row would fail if the panel hid on the press.
    QTest::newRow("pressed on the panel, released beside it") << "Image10" << Qt::LeftButton << true << false;
    QTest::newRow("right click") << "Label2" << Qt::RightButton << false << false;
}

void ProvaSchermi::authorPanelHidesOnAClickNotOnThePress()
{
    QFETCH(QString, dove);
    QFETCH(Qt::MouseButton, tasto);
    QFETCH(bool, rilascioFuori);
    QFETCH(bool, nascosto);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    Scegli(lettura, "MenuInformazioni");
    auto* pannello = lettura->findChild<QWidget*>(QStringLiteral("Frame1"));
    QVERIFY(pannello->isVisible());
    // findChild searches below a widget and never returns the widget itself, so the panel's own
    // name needs this case.
    QWidget* bersaglio = dove == pannello->objectName() ? pannello : pannello->findChild<QWidget*>(dove);
    // The empty panel: its left edge, beside the photo and above the caption.
    const QPoint punto = bersaglio == pannello ? pannello->mapTo(lettura, QPoint(10, pannello->height() / 2))
                                               : CentroInFinestra(lettura, bersaglio);
    // Events go to the native window, and Qt finds the widget under the pointer as it does for a
    // real mouse. Sending them straight to the panel would not show whether clicks on the photo
    // and the caption reach it.
    QWindow* finestra = lettura->windowHandle();
    QTest::mousePress(finestra, tasto, {}, punto);
    // The press alone must change nothing; the decision falls on the release.
    QVERIFY(pannello->isVisible());
    // The outside point is 30 pixels right of the panel's edge. In the other rows the release
    // happens where the press did, which makes a full click.
    const QPoint fine = rilascioFuori ? pannello->mapTo(lettura, QPoint(pannello->width() + 30, 10)) : punto;
    QTest::mouseMove(finestra, fine);
    QTest::mouseRelease(finestra, tasto, {}, fine);
    QCOMPARE(pannello->isHidden(), nascosto);
}

namespace {
// The limits leave room for JPEG loss: pure blue may come back as a little less than 255, with
// some red mixed in, and still passes.
bool Blu(QColor colore)
{
    return colore.blue() > 180 && colore.red() < 80;
}

// Blu with the two channels changed over. No colour can pass both tests, since red would have to
// be above 180 and below 80 at once.
bool Rosso(QColor colore)
{
    return colore.red() > 180 && colore.blue() < 80;
}

// Blue above red, as the orientation tag of ScriviJpegGirato stands it up.
void StaInPiedi(const QImage& immagine, const QString& dove)
{
    // The four points sit a quarter of the way in from the edges, clear of the border between the
    // colours. For 134 by 170 they are at x 33 and 100, y 42 and 127. Two points in each row catch
    // a picture lying on its side, where one row would show both colours; an upside-down one has
    // the rows exchanged.
    const int l = immagine.width();
    const int a = immagine.height();
    QVERIFY2(!immagine.isNull(), qPrintable(dove));
    QVERIFY2(Blu(immagine.pixelColor(3 * l / 4, a / 4)) && Blu(immagine.pixelColor(l / 4, a / 4)), qPrintable(dove));
    QVERIFY2(Rosso(immagine.pixelColor(l / 4, 3 * a / 4)) && Rosso(immagine.pixelColor(3 * l / 4, 3 * a / 4)),
             qPrintable(dove));
}
} // namespace

void ProvaSchermi::readingScreenTextIsReadOnlyOnlyWithKeyboardPlay()
{
    // The environment is built anew in each turn, so the text typed with the setting off cannot
    // reach the turn with it on.
    for (const bool tastiera : {false, true}) {
        AmbienteProva ambiente;
        // Set before the screen opens, so that the text box is created with the setting already in
        // force.
        Piattaforma().impostazioni.giocaConTastiera = tastiera;
        ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
        ambiente.CaricaFiaba(QStringLiteral("lupo"));
        FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
        auto* testo = lettura->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QVERIFY(testo);
        const QString prima = testo->toPlainText();
        testo->setFocus();
        QTest::keyClicks(testo, QStringLiteral("xy"));
        // The text must stay the same exactly when keyboard play is on. With it off "xy" has to
        // appear, so a box that is always read-only fails the first turn and one that is never
        // read-only fails the second.
        QCOMPARE(testo->toPlainText() == prima, tastiera);
    }
}

void ProvaSchermi::phonePhotosStandUprightOnTilesPicturesAndPanel()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // These replace the plain pictures written with the tale, so they must come after it and
    // before the screens open. The pixels are stored lying down with a tag that says how to turn
    // them: 170 by 134 in the file stands up as 134 by 170.
    ambiente.ScriviJpegGirato(QStringLiteral("immagini/lupo1.jpg"), QSize(160, 120));
    ambiente.ScriviJpegGirato(QStringLiteral("fotografie/lupo.jpg"), QSize(170, 134));

    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    Scegli(lettura, "MenuInformazioni");
    auto* foto = lettura->findChild<QLabel*>(QStringLiteral("Image10"));
    // Shown at its natural size, which is the upright one.
    QCOMPARE(foto->size(), QSize(134, 170));
    // The size alone does not show which way up the photo is, since a turn in the wrong direction
    // gives the same 134 by 170. The colours settle it.
    StaInPiedi(foto->pixmap().toImage(), QStringLiteral("author photo"));

    // Both games show the tale's first picture in a TesseraDisegno named Image1_0, one as a tile
    // and the other as a fixed picture, so the same check serves for both.
    const std::pair<Schermo, const char*> giochi[] = {{Schermo::Gioco2, "picture tile"},
                                                      {Schermo::Gioco3, "fixed picture"}};
    for (auto [schermo, nome] : giochi) {
        FinestraSchermo* gioco = ApriSchermo(schermo);
        auto* disegno = gioco->findChild<TesseraDisegno*>(QStringLiteral("Image1_0"));
        // The picture is tested before it is dereferenced, because a tile may exist without one.
        QVERIFY(disegno && disegno->Disegno());
        StaInPiedi(*disegno->Disegno(), QString::fromLatin1(nome));
    }
}

QTEST_MAIN(ProvaSchermi)
#include "test_screens.moc"
