// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_window.h"
#include "puzzle/puzzle_screen.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/teacher_voice.h"
#include "tales/card_pages.h"
#include "tales/card_reader.h"
#include "tales/choice_card.h"
#include "tales/picture_chooser.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"
#include "tests/support/log_capture.h"
#include "tests/support/zoomed_displays.h"

#include <QPointingDevice>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Where the chooser is opened from.
enum class Da { SceltaFiaba, Gioca, CambiaDisegno };
// Crossed with the three places in the first data table, which gives nine rows; the body of that
// test branches on this value to send the matching input.
enum class Modo { Clic, Dito, Tasti };

// Gives null when the screen holds no chooser, and the last test relies on that to tell that the
// file chooser was used instead. The pointer does not follow the chooser's life, so tests that
// outlast it wrap the result in a QPointer.
SceltaConDisegni* Scelta(QWidget* schermo)
{
    return schermo->findChild<SceltaConDisegni*>();
}

// The cards on show, in the order of the grid.
QList<SchedaScelta*> Schede(SceltaConDisegni* scelta)
{
    QList<SchedaScelta*> schede;
    // findChildren also returns cards that are hidden, so without this filter cards that are not
    // on show could be counted.
    for (SchedaScelta* scheda : scelta->findChildren<SchedaScelta*>())
        if (scheda->isVisible())
            schede << scheda;
    // The order of the children need not be that of the grid. After the sort, at(1) is the second
    // card on the page; Indice() itself counts through the whole list, so the first card of a
    // later page does not have index 0.
    std::sort(schede.begin(), schede.end(), [](auto* a, auto* b) { return a->Indice() < b->Indice(); });
    return schede;
}

// Opens the chooser from its place and waits until the cards on its first page are read.
FinestraSchermo* Apri(Da da)
{
    // Cambia disegno is a menu entry of the puzzle screen, so that row starts there, while the
    // other two start from buttons on the menu. Lette is not called here: tests that need titles
    // and pictures follow with QTRY_VERIFY(Lette(scelta)).
    FinestraSchermo* schermo = ApriSchermo(da == Da::CambiaDisegno ? Schermo::Puzzle : Schermo::Menu);
    if (da == Da::CambiaDisegno)
        Scegli(schermo, "mnuDisegno");
    else
        Clicca(schermo, da == Da::SceltaFiaba ? "Command2" : "Command8");
    return schermo;
}

// True once the list has arrived and each visible card has its picture. Elencata() is needed
// because all_of is true for an empty list, so without it a chooser with no cards yet would count
// as read. Hidden cards play no part, so after a page turn the wait has to be made again.
bool Lette(SceltaConDisegni* scelta)
{
    const QList<SchedaScelta*> schede = Schede(scelta);
    return scelta->Elencata()
           && std::all_of(schede.begin(), schede.end(), [](auto* s) { return !s->Disegno().isNull(); });
}

// Works in the image's own pixels, not in the card's coordinates. The image must not be null, so
// call it after Lette holds.
QColor CentroDisegno(SchedaScelta* scheda)
{
    const QImage& disegno = scheda->Disegno();
    return disegno.pixelColor(disegno.width() / 2, disegno.height() / 2);
}

// JPEG compression and scaling shift colours a little, so each channel may differ by up to 39: a
// red of 216 still passes for 255, while 215 does not.
bool Simile(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
           && std::abs(a.blue() - b.blue()) < 40;
}

// Made at the first touch and then shared by the later ones, so that a press and its release come
// from the same device and no test registers a second one.
QPointingDevice* SchermoTattile()
{
    static QPointingDevice* dispositivo = QTest::createTouchDevice();
    return dispositivo;
}

void Tocca(QWidget* finestra, QWidget* elemento)
{
    const QPoint punto = CentroInFinestra(finestra, elemento);
    // The temporary sequence sends its events when it is destroyed at the end of the statement.
    // Press and release are therefore two separate events, with no wait between them, which makes
    // this a tap and not a held finger.
    QTest::touchEvent(finestra->windowHandle(), SchermoTattile()).press(0, punto);
    QTest::touchEvent(finestra->windowHandle(), SchermoTattile()).release(0, punto);
}

// Three tales, and for the pictures three puzzle pictures beside the tales' own.
void ScriviCartella(AmbienteProva& ambiente)
{
    // By name these come out as anatra 0, lupo 1 and volpe 2, and tests pick cards by those
    // positions. Another tale added here would shift them and change the counts that tests expect.
    for (const char* nome : {"anatra", "lupo", "volpe"})
        ambiente.ScriviFiabaCompleta(QString::fromLatin1(nome));
}

// Many files of one line each, fiaba00.TXT on, for the pages: cards with the white card and a name.
void ScriviFileDiUnaRiga(AmbienteProva& ambiente, int quante)
{
    // The number is padded to two digits so that the order by name is also the order by number:
    // fiaba02 comes before fiaba10. Beyond 100 files that would no longer hold.
    for (int i = 0; i < quante; ++i)
        ambiente.ScriviFile(QStringLiteral("TESTI/fiaba%1.TXT").arg(i, 2, 10, QLatin1Char('0')), "Titolo\r\n");
}
} // namespace

// The macro specialises a template of Qt's at global scope, so it has to stand outside the unnamed
// namespace that holds the enums.
Q_DECLARE_METATYPE(Da)
Q_DECLARE_METATYPE(Modo)

class ProvaSceltaConDisegni : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, also after one that failed, so settings changed by
    // one row do not reach the next.
    void cleanup() { Piattaforma().impostazioni = Impostazioni{}; }
    // Qt Test pairs a slot with the one named the same plus _data: the latter fills the table,
    // then the test runs once for each row. The two must be renamed together, or QFETCH finds no
    // data.
    void aCardChosenDoesWhatChoosingItsFileDoes_data();
    void aCardChosenDoesWhatChoosingItsFileDoes();
    void leavingTheCardsIsCancellingTheChooser_data();
    void leavingTheCardsIsCancellingTheChooser();
    void cardsShowTheFirstPictureAndTitleOrTheGamesWhiteCard();
    void anUnreadableTaleGivesTheChoosersOwnErrorBox();
    void titleIsReadWhereThePointerRestsOrAFingerIsHeld_data();
    void titleIsReadWhereThePointerRestsOrAFingerIsHeld();
    void titleIsTheTeachersRecordingWhereItCanBePlayed_data();
    void titleIsTheTeachersRecordingWhereItCanBePlayed();
    void keysMoveTheFrameAcrossPagesAndTheArrowsTurnThem();
    void cardsGrowWithTheZoomAndFillTheDisplay_data();
    void cardsGrowWithTheZoomAndFillTheDisplay();
    void stepsOfTheKeysThroughThePages_data();
    void stepsOfTheKeysThroughThePages();
    void readerDeliversGroupsInTheirOrderAndMayBeDestroyedMidRead();
    void withoutReadingAloudTheFileChooserIsUsed_data();
    void withoutReadingAloudTheFileChooserIsUsed();
};

void ProvaSceltaConDisegni::aCardChosenDoesWhatChoosingItsFileDoes_data()
{
    QTest::addColumn<Da>("da");
    QTest::addColumn<Modo>("modo");
    for (const auto& [da, nome] : {std::pair{Da::SceltaFiaba, "tale"}, std::pair{Da::Gioca, "gioca"},
                                   std::pair{Da::CambiaDisegno, "Cambia disegno"}})
        for (const auto& [modo, come] :
             {std::pair{Modo::Clic, "click"}, std::pair{Modo::Dito, "tap"}, std::pair{Modo::Tasti, "keys"}})
            QTest::addRow("%s, %s", nome, come) << da << modo;
}

// Chooses the second card in each of the three ways and checks that the outcome is the same: no
// box, no file chooser, and the tale or picture of that card in the shared state.
void ProvaSceltaConDisegni::aCardChosenDoesWhatChoosingItsFileDoes()
{
    QFETCH(Da, da);
    QFETCH(Modo, modo);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    ScriviCartella(ambiente);
    // The name sorts before "anatra1.jpg", so this picture takes card 0 and the second card is the
    // first picture of anatra. The checks at the end depend on it.
    const QString puzzle = ambiente.ScriviJpeg(QStringLiteral("immagini/aaa_castello.jpg"), QSize(80, 60), Qt::gray);
    // Differs from the picture expected at the end, so the last path check cannot pass on a value
    // left from before the choice.
    Stato().PercorsoDisegno = puzzle;
    // Choosing may destroy the menu and the chooser with it. A QPointer turns null then, which
    // lets the later checks ask about them without touching freed memory.
    const QPointer<FinestraSchermo> schermo = Apri(da);
    const QPointer<SceltaConDisegni> scelta = Scelta(schermo);
    QVERIFY(scelta);
    QVERIFY(scelta->isVisible());
    // The chooser has to cover its screen entirely, or the buttons beneath could still be reached
    // around its edges.
    QCOMPARE(scelta->geometry(), schermo->rect());
    QTRY_VERIFY(Lette(scelta));
    // The pictures' folder holds the puzzle picture and the tales' eighteen, as the file chooser lists them.
    QCOMPARE(scelta->Pagine().Quante(), da == Da::SceltaFiaba ? 3 : 19);
    // The frame starts on the first card, so choosing the second shows that the input picked the
    // card and not the starting position.
    SchedaScelta* seconda = Schede(scelta).at(1);
    if (modo == Modo::Clic) {
        // Sent to the window and not to the card, so that Qt itself finds the widget under the
        // point; anything lying over the card would catch the click and fail the row.
        QTest::mouseClick(schermo->windowHandle(), Qt::LeftButton, {}, CentroInFinestra(schermo, seconda));
    } else if (modo == Modo::Dito) {
        Tocca(schermo, seconda);
    } else {
        // One step right from card 0 puts the frame on card 1. The frame is checked before Return,
        // so a failure tells a wrong step from a wrong choice.
        QTest::keyClick(scelta, Qt::Key_Right);
        QVERIFY(seconda->Evidenziata());
        QTest::keyClick(scelta, Qt::Key_Return);
    }
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    QCOMPARE(ambiente.dialoghi.dialoghiFile.size(), 0);
    // A chooser that is already destroyed and one that is merely hidden both count as closed.
    QVERIFY(!scelta || !scelta->isVisible());
    if (da == Da::SceltaFiaba) {
        QVERIFY(Stato().FiabaCaricata);
        QCOMPARE(Stato().NomeFiaba, QStringLiteral("lupo"));
        QCOMPARE(Stato().DatiFiaba(1), QStringLiteral("Titolo di lupo"));
        // Both sides are resolved to canonical paths, so a symbolic link in the test folder's path
        // or a different spelling of it does not matter.
        QCOMPARE(QFileInfo(Stato().PercorsoFiaba).canonicalFilePath(),
                 QFileInfo(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT")).canonicalFilePath());
        return;
    }
    QCOMPARE(QFileInfo(Stato().PercorsoDisegno).canonicalFilePath(),
             QFileInfo(ambiente.Cartella() + QStringLiteral("/immagini/anatra1.jpg")).canonicalFilePath());
    auto* aperto = qobject_cast<FormPuzzle*>(SoloSchermo());
    QVERIFY(aperto);
    // From the menu a different screen must have opened, while Cambia disegno must keep the very
    // same puzzle screen and change the picture in it.
    QCOMPARE(aperto == schermo, da == Da::CambiaDisegno);
}

// Not a full cross of places and ways: each place appears at least once, and so do Escape and the
// back button. The message depends on the place alone.
void ProvaSceltaConDisegni::leavingTheCardsIsCancellingTheChooser_data()
{
    QTest::addColumn<Da>("da");
    QTest::addColumn<bool>("tasto");
    QTest::addColumn<QString>("messaggio");
    const QString fiaba = QStringLiteral("Non hai scelto nessuna fiaba!");
    const QString disegno = QStringLiteral("Non hai scelto nessun disegno da ricostruire!");
    QTest::newRow("tale, Escape") << Da::SceltaFiaba << true << fiaba;
    QTest::newRow("tale, back button") << Da::SceltaFiaba << false << fiaba;
    QTest::newRow("gioca, Escape") << Da::Gioca << true << disegno;
    QTest::newRow("Cambia disegno, back button") << Da::CambiaDisegno << false << disegno;
}

void ProvaSceltaConDisegni::leavingTheCardsIsCancellingTheChooser()
{
    QFETCH(Da, da);
    QFETCH(bool, tasto);
    QFETCH(QString, messaggio);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    ScriviCartella(ambiente);
    // A tale and a picture are set before the chooser opens, so that the checks below can tell
    // what cancelling clears from what it leaves alone.
    ambiente.CaricaFiaba(QStringLiteral("volpe"));
    Stato().PercorsoDisegno = ambiente.Cartella() + QStringLiteral("/immagini/volpe1.jpg");
    FinestraSchermo* schermo = Apri(da);
    const QPointer<SceltaConDisegni> scelta = Scelta(schermo);
    QVERIFY(scelta);
    if (tasto)
        QTest::keyClick(scelta, Qt::Key_Escape);
    else
        QTest::mouseClick(schermo->windowHandle(), Qt::LeftButton, {},
                          CentroInFinestra(schermo, scelta->findChild<QWidget*>(QStringLiteral("Indietro"))));
    // Exactly one box: an Escape or a click handled twice would show up here as a second message.
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, messaggio);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Errore);
    QVERIFY(!scelta || !scelta->isVisible());
    QCOMPARE(SoloSchermo(), schermo);
    // As after a cancelled file chooser: no tale is held any more, the menu forgets the picture and
    // the puzzle keeps it.
    QCOMPARE(Stato().FiabaCaricata, da != Da::SceltaFiaba);
    // Only Gioca empties the path. The tale rows keep it too, although cancelling there drops the
    // loaded tale.
    QCOMPARE(Stato().PercorsoDisegno,
             da == Da::Gioca ? QString() : ambiente.Cartella() + QStringLiteral("/immagini/volpe1.jpg"));
    // The chooser must be out of sight at once, as checked above, but its destruction may wait for
    // the event loop, which QTRY_VERIFY keeps running.
    QTRY_VERIFY(!scelta);
}

void ProvaSceltaConDisegni::cardsShowTheFirstPictureAndTitleOrTheGamesWhiteCard()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    // Two different failures are set up: orso1.jpg exists but holds text, so it cannot be decoded,
    // while volpe1.jpg is removed and not replaced. Only lupo keeps a usable first picture.
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/orso1.jpg"));
    ambiente.ScriviFile(QStringLiteral("immagini/orso1.jpg"), "testo, non un disegno");
    ambiente.ScriviFiabaCompleta(QStringLiteral("volpe"));
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/volpe1.jpg"));
    // Has to stand before the chooser opens, because the lines counted at the end are logged while
    // the cards are being read.
    RegistroCatturato registro(true);
    FinestraSchermo* menu = Apri(Da::SceltaFiaba);
    SceltaConDisegni* scelta = Scelta(menu);
    QTRY_VERIFY(Lette(scelta));
    const QList<SchedaScelta*> schede = Schede(scelta);
    QCOMPARE(schede.size(), 3);
    QStringList titoli;
    for (SchedaScelta* scheda : schede)
        titoli << scheda->text();
    QCOMPARE(titoli, (QStringList{QStringLiteral("Titolo di lupo"), QStringLiteral("Titolo di orso"),
                                  QStringLiteral("Titolo di volpe")}));
    QVERIFY(Simile(CentroDisegno(schede[0]), Qt::red));
    // The picture is kept in device pixels: on a display with a ratio of 2 it must be twice as
    // wide and twice as high as the card's nominal picture size, or it would look blurred.
    QCOMPARE(schede[0]->Disegno().size(), SchedaScelta::DimensioneDisegno() * schede[0]->devicePixelRatioF());
    // A picture that is no picture and one that is missing: the white card of the games.
    for (SchedaScelta* scheda : {schede[1], schede[2]}) {
        // Near the corner the white must be exact. The centre merely has to differ from the red of
        // a real picture; plain white would, since its green is 255 against 0.
        QCOMPARE(scheda->Disegno().pixelColor(1, 1), QColor(Qt::white));
        QVERIFY(!Simile(CentroDisegno(scheda), Qt::red));
    }
    // One line each for orso and volpe. Together with the next check this also fails if the same
    // missing picture is reported twice.
    QCOMPARE(registro.Righe().filter(QStringLiteral("a white card instead")).size(), 2);
    QVERIFY(registro.Righe().filter(QStringLiteral("volpe1.jpg")).size() == 1);
}

void ProvaSceltaConDisegni::anUnreadableTaleGivesTheChoosersOwnErrorBox()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    // Two lines where a tale needs eight: title, author and six parts.
    ambiente.ScriviFile(QStringLiteral("TESTI/corta.TXT"), "Titolo\r\nAutore\r\n");
    FinestraSchermo* menu = Apri(Da::SceltaFiaba);
    SceltaConDisegni* scelta = Scelta(menu);
    QTRY_VERIFY(Lette(scelta));
    // A file that is no tale still has its card, under its base name.
    QCOMPARE(Schede(scelta).constFirst()->text(), QStringLiteral("corta"));
    // No arrow key comes first, so this also relies on the frame starting on the first card.
    QTest::keyClick(scelta, Qt::Key_Return);
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    // The box names the file with its extension, whereas the card above shows only the base name.
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo,
             QStringLiteral("Non riesco a leggere la fiaba \"corta.TXT\".\r\nUna fiaba ha bisogno di un titolo, di un "
                            "autore e di sei parti, una per riga."));
    QVERIFY(!Stato().FiabaCaricata);
}

void ProvaSceltaConDisegni::titleIsReadWhereThePointerRestsOrAFingerIsHeld_data()
{
    QTest::addColumn<bool>("dito");
    QTest::newRow("pointer") << false;
    QTest::newRow("finger") << true;
}

void ProvaSceltaConDisegni::titleIsReadWhereThePointerRestsOrAFingerIsHeld()
{
    QFETCH(bool, dito);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    ScriviCartella(ambiente);
    FinestraSchermo* menu = Apri(Da::SceltaFiaba);
    SceltaConDisegni* scelta = Scelta(menu);
    QTRY_VERIFY(Lette(scelta));
    // Drops whatever was read aloud while the chooser opened, because the comparisons below are
    // with the complete list of readings.
    ambiente.voce.letture.clear();
    const QPoint punto = CentroInFinestra(menu, Schede(scelta).at(2));
    if (dito) {
        // The press is left without its release while the event loop runs, and that is what makes
        // it a hold. The finger goes up only after the title has been read.
        QTest::touchEvent(menu->windowHandle(), SchermoTattile()).press(0, punto);
        QTRY_COMPARE(ambiente.voce.letture, QStringList{QStringLiteral("Titolo di volpe")});
        QTest::touchEvent(menu->windowHandle(), SchermoTattile()).release(0, punto);
        // A finger held to hear the title chooses nothing.
        QVERIFY(Scelta(menu) == scelta && scelta->isVisible());
        QVERIFY(!Stato().FiabaCaricata);
    } else {
        // The pointer passes over the first card without resting. The expected list holds the
        // title of volpe alone, so a title read as soon as the pointer enters a card would fail
        // here.
        QTest::mouseMove(menu->windowHandle(), CentroInFinestra(menu, Schede(scelta).at(0)));
        QTest::mouseMove(menu->windowHandle(), punto);
        QTRY_COMPARE(ambiente.voce.letture, QStringList{QStringLiteral("Titolo di volpe")});
    }
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
}

void ProvaSceltaConDisegni::titleIsTheTeachersRecordingWhereItCanBePlayed_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("suonata");
    // A minute, so that it still sounds whatever the machine's load when it is cut off.
    const QByteArray minuto = Wav(1, 1, 16000, 16, Silenzio(16000 * 2 * 60));
    // The recording of a title is named after the tale with a 0. This is the one row where the
    // sound must be played; in the others the title must be read by the voice instead.
    QTest::newRow("recorded") << QStringLiteral("volpe0.wav") << minuto << true;
    QTest::newRow("not a WAV file") << QStringLiteral("volpe0.wav") << QByteArray("ID3\x04 un mp3") << false;
    // The header announces 900000 while only 400 bytes of sound follow, so the claim has to be
    // checked against what is there.
    QTest::newRow("claims more sound than it holds")
        << QStringLiteral("volpe0.wav") << Wav(1, 1, 16000, 16, Silenzio(400), {}, 900000) << false;
    // The content is a marker and is not written: the test recognises it and makes a FIFO under
    // that name.
    QTest::newRow("a FIFO, which would never end a read")
        << QStringLiteral("volpe0.wav") << QByteArray("<fifo>") << false;
    QTest::newRow("named in other letters' case") << QStringLiteral("Volpe0.wav") << minuto << false;
    QTest::newRow("only a part recorded") << QStringLiteral("volpe1.wav") << minuto << false;
}

void ProvaSceltaConDisegni::titleIsTheTeachersRecordingWhereItCanBePlayed()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, suonata);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    // Stands in front of the environment's voice and sound and becomes the platform's voice, so
    // one object decides between playing and reading, and both outcomes can be seen in the
    // environment's records.
    NarratoreMaestra maestra(&ambiente.voce, &ambiente.suono);
    Piattaforma().voce = &maestra;
    // The screens are closed while the teacher's voice still stands.
    const auto chiudi = qScopeGuard([&] {
        ChiudiTuttiGliSchermi();
        Piattaforma().voce = &ambiente.voce;
    });
    ScriviCartella(ambiente);
    const QString percorso = ambiente.Cartella() + QStringLiteral("/voci/") + nome;
    // Comes before mkfifo, which does not create missing folders.
    QVERIFY(QDir().mkpath(ambiente.Cartella() + QStringLiteral("/voci")));
    if (contenuto == "<fifo>")
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    else
        ambiente.ScriviFile(QStringLiteral("voci/") + nome, contenuto);
    FinestraSchermo* menu = Apri(Da::SceltaFiaba);
    SceltaConDisegni* scelta = Scelta(menu);
    QTRY_VERIFY(Lette(scelta));
    const QString titolo = QStringLiteral("Titolo di volpe");
    // Goes by way of the chooser's centre, so that the pointer makes a fresh move to the card even
    // if it was left there before.
    const auto riposaSu = [&](int scheda) {
        QTest::mouseMove(menu->windowHandle(), CentroInFinestra(menu, scelta));
        QTest::mouseMove(menu->windowHandle(), CentroInFinestra(menu, Schede(scelta).at(scheda)));
    };
    riposaSu(2);
    // Each branch checks both records, so a title that is played and also read fails in either
    // case.
    if (suonata) {
        QTRY_COMPARE(ambiente.suono.suonati, QStringList{percorso});
        QVERIFY(ambiente.voce.letture.isEmpty());
    } else {
        QTRY_COMPARE(ambiente.voce.letture, QStringList{titolo});
        QVERIFY(ambiente.suono.suonati.isEmpty());
    }
    // Another card, not recorded, cuts the recording off; so does a choice.
    int fermati = ambiente.suono.fermati;
    riposaSu(0);
    // value() gives an empty string for an index out of range. In the recorded row nothing has
    // been read yet, so the index starts at -1 and the check simply tries again.
    QTRY_COMPARE(ambiente.voce.letture.value(ambiente.voce.letture.size() - 1), QStringLiteral("Titolo di anatra"));
    // Counted from just before the move: one stop if a recording was sounding, none if the title
    // had been read by the voice.
    QCOMPARE(ambiente.suono.fermati, fermati + (suonata ? 1 : 0));
    riposaSu(2);
    // Three rests in all. With the recording that is two sounds and one reading, without it no
    // sound and three readings. Waiting for the sum makes sure the last title has begun before
    // Return is pressed.
    QTRY_COMPARE(ambiente.suono.suonati.size() + ambiente.voce.letture.size(), 3);
    fermati = ambiente.suono.fermati;
    QTest::keyClick(scelta, Qt::Key_Return);
    QVERIFY(Stato().FiabaCaricata);
    QCOMPARE(ambiente.suono.fermati, fermati + (suonata ? 1 : 0));
    QVERIFY(!maestra.InCorso());
}

void ProvaSceltaConDisegni::keysMoveTheFrameAcrossPagesAndTheArrowsTurnThem()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    // Indices run from 0 to 39, so the last card is fiaba39, which the final check expects after
    // End and Return.
    ScriviFileDiUnaRiga(ambiente, 40);
    FinestraSchermo* menu = Apri(Da::SceltaFiaba);
    SceltaConDisegni* scelta = Scelta(menu);
    QTRY_VERIFY(Lette(scelta));
    // How many cards fit depends on the display, so the expectations below are worked out from
    // this copy and not written as fixed numbers. The check that follows makes sure there is a
    // second page to turn to.
    const PagineSchede pagine = scelta->Pagine();
    QVERIFY(pagine.Pagine() > 1);
    QCOMPARE(Schede(scelta).size(), pagine.PerPagina());
    auto* prima = scelta->findChild<QWidget*>(QStringLiteral("PaginaPrima"));
    auto* dopo = scelta->findChild<QWidget*>(QStringLiteral("PaginaDopo"));
    QVERIFY(!prima->isVisible());
    QVERIFY(dopo->isVisible());
    // Right from the last card of a page runs on to the next page.
    for (int i = 0; i < pagine.PerPagina(); ++i)
        QTest::keyClick(scelta, Qt::Key_Right);
    QCOMPARE(scelta->Attuale(), pagine.PerPagina());
    QCOMPARE(scelta->Pagina(), 1);
    // The cards of the new page have their own contents to wait for.
    QTRY_VERIFY(Lette(scelta));
    QCOMPARE(Schede(scelta).constFirst()->Indice(), pagine.PerPagina());
    QVERIFY(Schede(scelta).constFirst()->Evidenziata());
    QVERIFY(prima->isVisible());
    // Up from the first card of the second page lands in the last row of the first, same column.
    // With 3 columns and 2 rows that would be from 6 to 6 - 3 = 3.
    QTest::keyClick(scelta, Qt::Key_Up);
    QCOMPARE(scelta->Attuale(), pagine.PerPagina() - pagine.Colonne());
    QCOMPARE(scelta->Pagina(), 0);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, CentroInFinestra(menu, dopo));
    QCOMPARE(scelta->Pagina(), 1);
    QTest::keyClick(scelta, Qt::Key_End);
    QCOMPARE(scelta->Pagina(), pagine.Pagine() - 1);
    QVERIFY(!dopo->isVisible());
    QTRY_VERIFY(Lette(scelta));
    // The last page may be short: with 6 to a page, 40 cards fill six pages and leave 4 on the
    // seventh.
    QCOMPARE(Schede(scelta).size(), pagine.QuanteIn(pagine.Pagine() - 1));
    // Tab never reaches the menu's buttons beneath the cards.
    QTest::keyClick(scelta, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), scelta);
    QTest::keyClick(scelta, Qt::Key_Return);
    // The file holds a single line, so this tells which card was chosen and not that a tale was
    // loaded.
    QCOMPARE(Stato().NomeFiaba, QStringLiteral("fiaba39"));
}

void ProvaSceltaConDisegni::cardsGrowWithTheZoomAndFillTheDisplay_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("as designed") << 1.0;
    QTest::newRow("zoomed") << 1.8;
}

void ProvaSceltaConDisegni::cardsGrowWithTheZoomAndFillTheDisplay()
{
    QFETCH(double, zoom);
    // Comes before the environment and the screens, so that they are made with the zoom already in
    // force.
    ZoomDellaProva zoomDellaProva(zoom);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    ScriviFileDiUnaRiga(ambiente, 30);
    FinestraSchermo* menu = Apri(Da::SceltaFiaba);
    SceltaConDisegni* scelta = Scelta(menu);
    // Only the list is waited for, not the pictures, since nothing but sizes and positions is
    // checked.
    QTRY_VERIFY(scelta->Elencata());
    const QList<SchedaScelta*> schede = Schede(scelta);
    QCOMPARE(schede.constFirst()->size(), SchedaScelta::Dimensione(true));
    // At zoom 1.8 this is 166 * 1.8 = 298.8, rounded to 299.
    QCOMPARE(schede.constFirst()->width(), qRound(166 * zoom));
    QRect occupato;
    for (const SchedaScelta* scheda : schede) {
        QVERIFY(scelta->rect().contains(scheda->geometry()));
        for (const SchedaScelta* altra : schede)
            QVERIFY(altra == scheda || !altra->geometry().intersects(scheda->geometry()));
        // Grows to the smallest rectangle around the cards, which the last checks compare with the
        // chooser's own size.
        occupato |= scheda->geometry();
    }
    // No room left for another column or row of cards.
    const QSize scheda = SchedaScelta::Dimensione(true);
    // At zoom 1 the width left over must stay under 2 * 166 + 2 * 160 = 652; both parts grow with
    // the zoom, so the limit keeps its proportion.
    QVERIFY(scelta->width() - occupato.width() < 2 * scheda.width() + 2 * qRound(160 * zoom));
    QVERIFY(scelta->height() - occupato.height() < scheda.height() + qRound(40 * zoom));
}

void ProvaSceltaConDisegni::stepsOfTheKeysThroughThePages_data()
{
    using Passo = PagineSchede::Passo;
    QTest::addColumn<int>("quante");
    QTest::addColumn<int>("da");
    QTest::addColumn<Passo>("passo");
    QTest::addColumn<int>("a");
    // 3 columns, 2 rows: 6 to a page.
    QTest::newRow("right in a row") << 20 << 0 << Passo::Destra << 1;
    // With 20 cards the pages hold 0 to 5, 6 to 11, 12 to 17, and then just 18 and 19.
    QTest::newRow("right off a page") << 20 << 5 << Passo::Destra << 6;
    QTest::newRow("left off a page") << 20 << 6 << Passo::Sinistra << 5;
    QTest::newRow("left of the first") << 20 << 0 << Passo::Sinistra << 0;
    QTest::newRow("right of the last") << 20 << 19 << Passo::Destra << 19;
    // Card 4 is in the bottom row, second column; the second column at the top of the next page is
    // card 7.
    QTest::newRow("down off a page, same column") << 20 << 4 << Passo::Giu << 7;
    // There is no row above, so the frame stays put and does not jump to card 0.
    QTest::newRow("up from the top row") << 20 << 1 << Passo::Su << 1;
    QTest::newRow("down to the short last row") << 20 << 16 << Passo::Giu << 19;
    // Card 21 would be below, past the end, so the frame stays.
    QTest::newRow("down on the last row") << 20 << 18 << Passo::Giu << 18;
    QTest::newRow("page on") << 20 << 2 << Passo::PaginaDopo << 8;
    // 16 + 6 = 22 is past the end and is held to the last card, 19. Page steps stop at the ends of
    // the list, unlike steps up and down, which do nothing when there is no row to go to.
    QTest::newRow("page on to the last card") << 20 << 16 << Passo::PaginaDopo << 19;
    QTest::newRow("page back from the first page") << 20 << 4 << Passo::PaginaPrima << 0;
    QTest::newRow("end") << 20 << 3 << Passo::Ultimo << 19;
    QTest::newRow("home") << 20 << 13 << Passo::Primo << 0;
    // An empty list must still give a usable index and one page, not a division by nothing or -1.
    QTest::newRow("no cards") << 0 << 0 << Passo::Destra << 0;
}

void ProvaSceltaConDisegni::stepsOfTheKeysThroughThePages()
{
    QFETCH(int, quante);
    QFETCH(int, da);
    QFETCH(PagineSchede::Passo, passo);
    QFETCH(int, a);
    const PagineSchede pagine(quante, 3, 2);
    QCOMPARE(pagine.Sposta(da, passo), a);
    // Rounds up: 20 cards give 25 / 6 = 4 pages. For 0 cards the division gives 0 and max raises
    // it to 1.
    QCOMPARE(pagine.Pagine(), std::max(1, (quante + 5) / 6));
}

void ProvaSceltaConDisegni::readerDeliversGroupsInTheirOrderAndMayBeDestroyedMidRead()
{
    AmbienteProva ambiente;
    for (int i = 0; i < 12; ++i)
        ambiente.ScriviJpeg(QStringLiteral("immagini/d%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QSize(400, 300),
                            QColor::fromHsv(i * 30, 200, 200));
    // Held by a unique_ptr so that the test can destroy it at a chosen moment while it is still
    // reading.
    auto lettore = std::make_unique<LettoreSchede>(TipoScelta::Disegni, ambiente.Cartella());
    QStringList elencati;
    QList<int> lette;
    connect(lettore.get(), &LettoreSchede::Elencate, this, [&](const QStringList& nomi) { elencati = nomi; });
    // QCOMPARE in a lambda returns from the lambda alone. A wrong card is then not added to lette,
    // and the count awaited below is never reached.
    connect(lettore.get(), &LettoreSchede::Letta, this, [&](const ContenutoScheda& scheda) {
        QCOMPARE(scheda.disegno.size(), QSize(40, 30));
        QCOMPARE(scheda.nome, elencati.value(scheda.indice));
        lette << scheda.indice;
    });
    QTRY_COMPARE(elencati.size(), 12);
    // Each group after the one before it; an index past the end is left out.
    lettore->Chiedi({{9, 10, 11, 12}, {3, 4, 5}, {0}}, QSize(40, 30));
    // Eight indices are asked for and 12 is past the end of the twelve files, which leaves seven.
    QTRY_COMPARE(lette.size(), 7);
    // Compared as sets, because the order within a group is free; only the order between groups is
    // fixed.
    QCOMPARE(QSet<int>(lette.begin(), lette.begin() + 3), (QSet<int>{9, 10, 11}));
    QCOMPARE(QSet<int>(lette.begin() + 3, lette.begin() + 6), (QSet<int>{3, 4, 5}));
    QCOMPARE(lette.constLast(), 0);

    // Destroyed with work under way, which ends unseen while another reader works: under the
    // sanitizers a delivery to the first would be a use after free.
    lettore->Chiedi({{1, 2, 6, 7, 8}}, QSize(400, 300));
    // No event loop runs between the request and this, so none of its five cards can have been
    // delivered yet.
    lettore.reset();
    LettoreSchede altro(TipoScelta::Disegni, ambiente.Cartella());
    int altre = 0;
    // The request is made once the names are there, since its indices refer to that list.
    connect(&altro, &LettoreSchede::Elencate, this, [&] { altro.Chiedi({{1, 2, 6, 7, 8}}, QSize(400, 300)); });
    connect(&altro, &LettoreSchede::Letta, this, [&] { ++altre; });
    QTRY_COMPARE(altre, 5);
}

void ProvaSceltaConDisegni::withoutReadingAloudTheFileChooserIsUsed_data()
{
    QTest::addColumn<Da>("da");
    QTest::addColumn<bool>("senzaVoce");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("cartella");
    QTest::newRow("tale") << Da::SceltaFiaba << false << QStringLiteral("*.TXT") << QStringLiteral("/TESTI/");
    QTest::newRow("gioca") << Da::Gioca << false << QStringLiteral("*.jpg") << QStringLiteral("/immagini/");
    QTest::newRow("Cambia disegno") << Da::CambiaDisegno << false << QStringLiteral("*.jpg")
                                    << QStringLiteral("/immagini/");
    // Reading aloud is asked for but cannot be done, so the outcome must be the same as with the
    // setting off. The other rows never turn it on.
    QTest::newRow("tale, setting on, no Italian voice")
        << Da::SceltaFiaba << true << QStringLiteral("*.TXT") << QStringLiteral("/TESTI/");
}

void ProvaSceltaConDisegni::withoutReadingAloudTheFileChooserIsUsed()
{
    QFETCH(Da, da);
    QFETCH(bool, senzaVoce);
    QFETCH(QString, filtro);
    QFETCH(QString, cartella);
    AmbienteProva ambiente;
    if (senzaVoce)
        ambiente.LeggiAdAltaVoce(false);
    ScriviCartella(ambiente);
    const QString lupo =
        ambiente.Cartella()
        + (da == Da::SceltaFiaba ? QStringLiteral("/TESTI/lupo.TXT") : QStringLiteral("/immagini/lupo2.jpg"));
    // The answer is put in place before Apri, because the file chooser is opened and answered
    // during the click made there.
    ambiente.dialoghi.file = {{lupo, QFileInfo(lupo).fileName()}};
    FinestraSchermo* schermo = Apri(da);
    QCOMPARE(ambiente.dialoghi.dialoghiFile.size(), 1);
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constFirst().filtro, filtro);
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constFirst().cartella, ambiente.Cartella() + cartella);
    QVERIFY(!Scelta(schermo));
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    if (da == Da::SceltaFiaba)
        QCOMPARE(Stato().NomeFiaba, QStringLiteral("lupo"));
    else
        QCOMPARE(Stato().PercorsoDisegno, lupo);
}

QTEST_MAIN(ProvaSceltaConDisegni)
#include "test_picture_chooser.moc"
