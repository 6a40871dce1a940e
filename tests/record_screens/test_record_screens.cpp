// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "platform/screen_window.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "record/record_store.h"
#include "record/sqlite_record.h"
#include "screens/child_chooser.h"
#include "screens/main_menu.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/fake_record.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Every draw just below 1 deals tile 5 into slot 0 and tiles 0..4 into slots 1..5: dropping tiles
// 0..4 in turn onto tile 5 finishes the board.
FormGioco* ApriGioco(AmbienteProva& ambiente, Schermo schermo)
{
    // The tale is loaded and the draws are fixed before the screen opens, so both are already in
    // force when the first deal is made.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.estrazioni.clear();
    // This is the largest double below 1: scaled to six tiles it truncates to 5, the last index,
    // where 1.0 itself would give 6.
    ambiente.casuale.ultima = std::nextafter(1.0, 0.0);
    // The cast is unchecked, so callers may pass only a screen whose form derives from FormGioco.
    return static_cast<FormGioco*>(ApriSchermo(schermo));
}

void FiniscieGioco(FormGioco* gioco)
{
    // Relies on the deal ApriGioco sets up. The five passes are the five right drops that the
    // tests expect in esatti, and tile 5 is looked up afresh for each drop.
    for (int k = 0; k < 5; ++k)
        TrascinaTessera(gioco, k, TesseraDi(gioco, 5));
}

QList<QToolButton*> Carte(FinestraSchermo* schermo)
{
    QList<QToolButton*> carte;
    // The loop ends at the first number with no button, so cards must be numbered from 0 without
    // gaps. Before any card exists the list is empty, which is why callers poll its size.
    for (int k = 0;; ++k) {
        auto* carta = schermo->findChild<QToolButton*>(QStringLiteral("Bambino_%1").arg(k));
        if (!carta)
            return carte;
        carte << carta;
    }
}

} // namespace

// Each test gives Piattaforma a plain pointer to its own record, or none at all. The record is
// declared before the environment, so it is destroyed after it and is still there when closing
// screens write their last row.
class ProvaRegistroSchermi : public QObject
{
    Q_OBJECT
private slots:
    void aFinishedGameAndALeftOneAreOneRowEach();
    void theRowsReachTheRealRecordFile();
    void aPuzzleIsRecordedWithItsLevel();
    void withoutARecordTheGamesPlayAsBefore();
    void theSplashLeadsToChiGiocaOnlyWithTheRecord_data();
    void theSplashLeadsToChiGiocaOnlyWithTheRecord();
    void aTapOnACardSaysWhoPlays();
    void withNoClassListedTheChildPlaysUnnamed();
    void theMenusEsciAsksWhoPlaysAgain();
    void aCardsNameIsReadAloud();
};

void ProvaRegistroSchermi::aFinishedGameAndALeftOneAreOneRowEach()
{
    RegistroFinto registro;
    AmbienteProva ambiente;
    Piattaforma().registro = &registro;
    Stato().Bambino = QStringLiteral("Giulia");
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco2);
    // Tile 0 is the next one due, so tile 1 counts as an error. It does not spoil the board: the
    // five right drops still follow, giving 5 right and 1 wrong.
    TrascinaTessera(gioco, 1, TesseraDi(gioco, 5)); // wrong
    FiniscieGioco(gioco);
    QCOMPARE(registro.righe.size(), 1);
    // Copied, because the list grows with the second round and the key is compared again after
    // that.
    const RigaRegistro finita = registro.righe.at(0);
    QCOMPARE(finita.bambino, QStringLiteral("Giulia"));
    QCOMPARE(finita.titoloFiaba, QStringLiteral("Titolo di lupo"));
    QCOMPARE(finita.fileFiaba, QStringLiteral("lupo.TXT"));
    QCOMPARE(finita.gioco, QStringLiteral("Form2"));
    QCOMPARE(finita.livello, 0);
    QCOMPARE(finita.esatti, 5);
    QCOMPARE(finita.errati, 1);
    QVERIFY(finita.finita);
    // A test round may well last less than a second, so 0 is a valid duration.
    QVERIFY(finita.secondi >= 0);
    QVERIFY(!finita.chiave.isEmpty());
    QVERIFY(finita.inizio.isValid() && finita.inizio <= QDateTime::currentDateTimeUtc());

    // "Riprova" begins a new round; a right drop, then back to the menu with "Sì".
    QTest::mouseClick(gioco->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // One right drop makes the abandoned round differ from the finished one: its counts must read
    // 1 and 0, not carry on from 5 and 1.
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 5));
    // The answer has to be ready before the menu entry is chosen, since the question is asked
    // while that choice is handled.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Scegli(gioco, "mnuEsci");
    QTRY_COMPARE(registro.righe.size(), 2);
    const RigaRegistro lasciata = registro.righe.at(1);
    QVERIFY(!lasciata.finita);
    QCOMPARE(lasciata.esatti, 1);
    QCOMPARE(lasciata.errati, 0);
    QVERIFY(lasciata.chiave != finita.chiave);
    QTRY_VERIFY(qobject_cast<FormMenu*>(SoloSchermo()));
    // Counted again once the menu is up: the closing of the game screen must not add a second row
    // for the round already recorded as left.
    QCOMPARE(registro.righe.size(), 2);
}

void ProvaRegistroSchermi::theRowsReachTheRealRecordFile()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    {
        // The inner block ends before the file is read. The environment goes first, taking the
        // open screen and its unfinished round with it, then the record closes, so the rows can be
        // compared below without waiting.
        RegistroSqlite registro(percorso);
        AmbienteProva ambiente;
        Piattaforma().registro = &registro;
        Stato().Bambino = QStringLiteral("Marco");
        FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco5);
        FiniscieGioco(gioco);
        // Left on the next deal: the screen goes with the test's world.
        QTest::mouseClick(gioco->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
    ArchivioRegistro archivio(percorso);
    const QList<RigaRegistro> righe = archivio.Righe();
    QCOMPARE(righe.size(), 2);
    QCOMPARE(righe.at(0).bambino, QStringLiteral("Marco"));
    QCOMPARE(righe.at(0).gioco, QStringLiteral("Form5"));
    QVERIFY(righe.at(0).finita);
    QCOMPARE(righe.at(0).esatti, 5);
    QVERIFY(!righe.at(1).finita);
    // A deal that was left untouched still makes a row, with no right drops.
    QCOMPARE(righe.at(1).esatti, 0);
}

void ProvaRegistroSchermi::aPuzzleIsRecordedWithItsLevel()
{
    RegistroFinto registro;
    AmbienteProva ambiente;
    Piattaforma().registro = &registro;
    // The picture must be chosen before the puzzle screen opens, as the screen has no other source
    // for it here.
    Stato().PercorsoDisegno = ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(640, 480), Qt::blue);
    auto* puzzle = static_cast<FormPuzzle*>(ApriSchermo(Schermo::Puzzle));
    RisolviScambiando(puzzle);
    QVERIFY(puzzle->Componente()->risolto());
    QCOMPARE(registro.righe.size(), 1);
    QCOMPARE(registro.righe.at(0).gioco, QStringLiteral("FormPuzzle"));
    // The screen opens at level 2. The options are numbered from 0 and the levels from 1, so
    // Option1_2 is recorded as 3 and Option1_0 as 1.
    QCOMPARE(registro.righe.at(0).livello, 2);
    QVERIFY(registro.righe.at(0).finita);

    // "Difficile" begins a round that is left for "Facile", which is left as the screen goes.
    for (const char* nome : {"Option1_2", "Option1_0"}) {
        auto* opzione = puzzle->findChild<QRadioButton*>(QString::fromLatin1(nome));
        // The click lands near the left edge, where a radio button has its mark, since the middle
        // of a wide button may lie beyond its label.
        CliccaNellaFinestra(puzzle, opzione, QPoint(8, opzione->height() / 2));
    }
    // Two clicks add just one row: the first follows a puzzle already recorded as solved, the
    // second abandons the level 3 round.
    QCOMPARE(registro.righe.size(), 2);
    QCOMPARE(registro.righe.at(1).livello, 3);
    QVERIFY(!registro.righe.at(1).finita);
    // Closed here and not left to the environment, so that the row of the level 1 round can still
    // be checked.
    ChiudiTuttiGliSchermi();
    QCOMPARE(registro.righe.size(), 3);
    QCOMPARE(registro.righe.at(2).livello, 1);
    QVERIFY(!registro.righe.at(2).finita);
}

void ProvaRegistroSchermi::withoutARecordTheGamesPlayAsBefore()
{
    AmbienteProva ambiente;
    // A fresh environment has no record set, which is the case under test.
    QVERIFY(!Piattaforma().registro);
    FormGioco* gioco = ApriGioco(ambiente, Schermo::Gioco3);
    FiniscieGioco(gioco);
    // The finished board still shows its one message, and closing the screen afterwards must work
    // with nowhere to write.
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    ChiudiTuttiGliSchermi();
}

void ProvaRegistroSchermi::theSplashLeadsToChiGiocaOnlyWithTheRecord_data()
{
    QTest::addColumn<bool>("conRegistro");
    QTest::addColumn<QString>("schermo");
    QTest::newRow("record off") << false << QStringLiteral("FormMenu");
    QTest::newRow("record on") << true << QStringLiteral("FormChiGioca");
}

void ProvaRegistroSchermi::theSplashLeadsToChiGiocaOnlyWithTheRecord()
{
    QFETCH(bool, conRegistro);
    QFETCH(QString, schermo);
    RegistroFinto registro;
    // One child is listed because an empty class would make the chooser pass straight on to the
    // menu, and the "record on" case would then see FormMenu.
    registro.bambini = {
        {.id = 1, .nome = QStringLiteral("Giulia"), .pittogramma = QStringLiteral("volpe"), .foto = {}, .chiave = {}}};
    AmbienteProva ambiente;
    Piattaforma().registro = conRegistro ? &registro : nullptr;
    FinestraSchermo* avvio = ApriSchermo(Schermo::Avvio);
    Clicca(avvio, "BottoneAvvio");
    // There may be no single screen for a moment while one replaces the other, so the name is read
    // only once the pointer is set.
    QTRY_VERIFY(SoloSchermo());
    QCOMPARE(SoloSchermo()->objectName(), schermo);
}

void ProvaRegistroSchermi::aTapOnACardSaysWhoPlays()
{
    RegistroFinto registro;
    // An apostrophe, HTML-like tags and right-to-left script: the card must show each name letter
    // for letter, and the tap must store it unchanged.
    const QString nomi[] = {QStringLiteral("Giulia"), QStringLiteral("Dell'Acqua <b>Gigi</b>"), QStringLiteral("مريم")};
    for (const QString& nome : nomi)
        registro.bambini.append(
            {.id = 0, .nome = nome, .pittogramma = QStringLiteral("volpe"), .foto = {}, .chiave = {}});
    AmbienteProva ambiente;
    Piattaforma().registro = &registro;
    FinestraSchermo* chiGioca = ApriSchermo(Schermo::ChiGioca);
    QTRY_COMPARE(Carte(chiGioca).size(), 3);
    const QList<QToolButton*> carte = Carte(chiGioca);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(carte.at(k)->text(), nomi[k]);
        QVERIFY(carte.at(k)->isVisible());
        QVERIFY(!carte.at(k)->icon().isNull());
        // Large enough for a small finger, and inside the screen.
        QVERIFY(carte.at(k)->width() >= 80);
        // The corner is mapped first, since a card's own rect starts at 0,0 wherever the card
        // stands on the screen.
        QVERIFY(chiGioca->rect().contains(carte.at(k)->mapTo(chiGioca, carte.at(k)->rect().bottomRight())));
    }
    QTest::mouseClick(carte.at(1), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<FormMenu*>(SoloSchermo()));
    QCOMPARE(Stato().Bambino, nomi[1]);
}

void ProvaRegistroSchermi::withNoClassListedTheChildPlaysUnnamed()
{
    RegistroFinto registro;
    AmbienteProva ambiente;
    Piattaforma().registro = &registro;
    // A name left from an earlier child must be cleared, or the next rounds would be recorded
    // under it.
    Stato().Bambino = QStringLiteral("chi giocava prima");
    ApriSchermo(Schermo::ChiGioca);
    QTRY_VERIFY(qobject_cast<FormMenu*>(SoloSchermo()));
    QCOMPARE(Stato().Bambino, QString());
}

void ProvaRegistroSchermi::theMenusEsciAsksWhoPlaysAgain()
{
    RegistroFinto registro;
    registro.bambini = {{.id = 1, .nome = QStringLiteral("Giulia"), .pittogramma = {}, .foto = {}, .chiave = {}}};
    AmbienteProva ambiente;
    Piattaforma().registro = &registro;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    Clicca(menu, "Command1");
    QTRY_VERIFY(qobject_cast<FormChiGioca*>(SoloSchermo()));
    // With a record, leaving the menu only changes screen: no question is asked and the program
    // does not end.
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
    QCOMPARE(ambiente.terminazioni, 0);
    // The program ends from "Chi gioca?" as it did from the menu.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Clicca(SoloSchermo(), "Esci");
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.at(0).testo, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(ambiente.terminazioni, 1);
}

void ProvaRegistroSchermi::aCardsNameIsReadAloud()
{
    RegistroFinto registro;
    registro.bambini = {{.id = 1, .nome = QStringLiteral("Giulia"), .pittogramma = {}, .foto = {}, .chiave = {}},
                        {.id = 2, .nome = QStringLiteral("Marco"), .pittogramma = {}, .foto = {}, .chiave = {}}};
    AmbienteProva ambiente;
    // Reading aloud is turned on before the screen opens, so it is in force when the card gets the
    // focus.
    ambiente.LeggiAdAltaVoce();
    Piattaforma().registro = &registro;
    FinestraSchermo* chiGioca = ApriSchermo(Schermo::ChiGioca);
    QTRY_COMPARE(Carte(chiGioca).size(), 2);
    // The second card is used because the first may already hold the focus, and focusing it again
    // would change nothing.
    Carte(chiGioca).at(1)->setFocus();
    // This registro is the environment's own log of what happened, not the record of the games.
    QVERIFY(ambiente.registro.contains(QStringLiteral("leggi Marco")));
}

// Supplies main with the application object that the widgets need. The include after it brings in
// the moc output, required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ProvaRegistroSchermi)
#include "test_record_screens.moc"
