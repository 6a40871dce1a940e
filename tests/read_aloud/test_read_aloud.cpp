// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "platform/controls.h"
#include "platform/deferred_voice.h"
#include "platform/screen_window.h"
#include "platform/speaker_mark.h"
#include "platform/speech_service.h"
#include "screens/tale_listening.h"
#include "shell/message_boxes.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "shell/teacher_voice.h"
#include "tales/picture_chooser.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"
#include "tests/support/log_capture.h"

#include <QFrame>
#include <QLabel>
#include <QPointingDevice>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

// Drives the program's screens, message boxes and voice classes and checks what is read aloud,
// when a reading stops, and that nothing changes while reading aloud is off. The screen tests
// build an AmbienteProva, whose fakes stand in for voice, sound, dialogs and random draws, switch
// reading on, open a screen through ApriConFiaba or ApriSchermo, act on it with mouse or touch,
// then compare what the fakes noted. The shared registro keeps readings, stops and sounds in one
// order, so a test can tell that the voice fell silent before a cue. Reading must be switched on
// before the screen is opened. The later tests drive NarratoreDifferito and the starting of the
// speech service directly, without a screen.
Q_DECLARE_METATYPE(Schermo)

namespace {
// The program's boxes, each as a child comes to it.
enum class Scatola {
    Uscita,
    RitornoDallaLettura,
    RitornoDalPuzzle,
    NessunDisegno,
    PrimaLaFiaba,
    Informazioni,
    Completamento
};
} // namespace
// The macro specialises a template of Qt and so has to stand at global scope, which is why the
// unnamed namespace is closed before it and opened again after it. Without it a Scatola could not
// be a column of a test table.
Q_DECLARE_METATYPE(Scatola)

namespace {
// Every draw the same: the deal and the colours come out alike in two openings.
FinestraSchermo* ApriConFiaba(AmbienteProva& ambiente, Schermo schermo)
{
    // The tale has to be written before it is loaded and loaded before the screen opens. The
    // registro is emptied last, so its entry 0 is the first thing the test itself causes, not
    // something left from the opening.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.estrazioni.clear();
    ambiente.casuale.ultima = 0.5;
    FinestraSchermo* aperto = ApriSchermo(schermo);
    ambiente.registro.clear();
    return aperto;
}

// A game played to its end, every draw from the deal on being estrazione: a deal never comes
// out solved, so tile 5 is moved on by one right drop after another until every tile is home.
void GiocaFinoAllaFine(AmbienteProva& ambiente, Schermo schermo, double estrazione = 0)
{
    // The draw just below 1 governs the deal only; estrazione takes over once the screen is open,
    // so it decides what is drawn during play, such as the word of praise. Five drops, of tiles 0
    // to 4 onto tile 5, then solve the board. A QVERIFY that fails here leaves only this helper,
    // and the calling test goes on.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.estrazioni.clear();
    ambiente.casuale.ultima = std::nextafter(1.0, 0.0);
    auto* gioco = qobject_cast<FormGioco*>(ApriSchermo(schermo));
    QVERIFY(gioco);
    ambiente.casuale.ultima = estrazione;
    for (int k = 0; k < 5; ++k)
        TrascinaTessera(gioco, k, TesseraDi(gioco, 5));
    QVERIFY(gioco->Tavola().Controlla());
}

// Opens the box as a child would, with a tale loaded where the box needs a screen that needs one.
void ApriScatola(AmbienteProva& ambiente, Scatola scatola)
{
    // The puzzle's picture is put in the shared state before the screen opens, so the puzzle
    // starts with something to show and needs no choice of a picture first.
    const auto apriPuzzle = [&] {
        Stato().PercorsoDisegno =
            ambiente.ScriviJpeg(QStringLiteral("immagini/puzzle_prova.jpg"), QSize(80, 60), Qt::red);
        return ApriSchermo(Schermo::Puzzle);
    };
    // Every case leads to exactly one box, which the caller counts. The two returns to the menu
    // differ in the screen they leave, while the puzzle cases share one opening. Completamento
    // plays with the default draw of 0, so with reading on the praise is the first word, "Bravo!".
    switch (scatola) {
    case Scatola::Uscita:
        Clicca(ApriSchermo(Schermo::Menu), "Command1");
        break;
    case Scatola::RitornoDallaLettura:
        Scegli(ApriConFiaba(ambiente, Schermo::Lettura), "mnuEsci");
        break;
    case Scatola::RitornoDalPuzzle:
        Scegli(apriPuzzle(), "mnuEsci");
        break;
    case Scatola::NessunDisegno: {
        FinestraSchermo* puzzle = apriPuzzle();
        Scegli(puzzle, "mnuDisegno");
        // With reading aloud the pictures are cards: leaving them is choosing none.
        if (auto* schede = puzzle->findChild<SceltaConDisegni*>())
            QTest::keyClick(schede, Qt::Key_Escape);
        break;
    }
    case Scatola::PrimaLaFiaba:
        Clicca(ApriSchermo(Schermo::Menu), "Command4");
        break;
    case Scatola::Informazioni:
        Clicca(ApriSchermo(Schermo::Menu), "Command9");
        break;
    case Scatola::Completamento:
        GiocaFinoAllaFine(ambiente, Schermo::Gioco4);
        break;
    }
}

// Searches at any depth, so the count covers the whole screen; an empty list means that the screen
// shows no marks.
QList<SegnoAltoparlante*> Segni(QWidget* schermo)
{
    return schermo->findChildren<SegnoAltoparlante*>();
}

// The sentence, tile or fixed box, of the given object name.
QLabel* Frase(QWidget* schermo, const QString& nome)
{
    return schermo->findChild<QLabel*>(nome);
}

// Looks at direct children only, so a mark lying deeper is not taken for this sentence's own. The
// result is null for a label without a mark, and teachersRecordingReadsInPlaceOfTheSyntheticVoice
// relies on that to tell sentences from other labels.
SegnoAltoparlante* SegnoDi(QLabel* frase)
{
    return frase->findChild<SegnoAltoparlante*>(QString(), Qt::FindDirectChildrenOnly);
}

// The outline that follows a dragged tile is found by its object name and used without a null
// check, so call this only on a screen that has it.
bool SagomaVisibile(QWidget* schermo)
{
    return schermo->findChild<QFrame*>(QStringLiteral("SagomaTrascinamento"))->isVisible();
}

// A socket file listening at the path for as long as it lives, as a running speech service's.
class PresaInAscolto
{
public:
    // The address is zeroed first, so the copied path ends in a null byte as long as it is shorter
    // than sun_path; the caller must keep it that short. bind creates the socket file and fails if
    // one is already there. A failure of any step leaves ascolta false, which the caller has to
    // check, since a constructor returns nothing.
    explicit PresaInAscolto(const QString& percorso) : presa(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        const QByteArray nome = QFile::encodeName(percorso);
        std::memcpy(indirizzo.sun_path, nome.constData(), static_cast<size_t>(nome.size()));
        ascolta = presa >= 0 && ::bind(presa, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0
                  && ::listen(presa, 1) == 0;
    }
    // Closing the descriptor ends the listening but does not remove the socket file from the disk.
    // The "stale socket file" row depends on this: it destroys the object and keeps the file.
    ~PresaInAscolto()
    {
        if (presa >= 0)
            ::close(presa);
    }
    // The object owns its descriptor; a copy would close the same number a second time, perhaps
    // after it had been given to another file.
    PresaInAscolto(const PresaInAscolto&) = delete;
    PresaInAscolto& operator=(const PresaInAscolto&) = delete;

    bool ascolta = false;

private:
    int presa;
};

// The marking is an extra selection laid over the text, not a change to it, so it is read from
// there; with none the answer is an empty string. QTextCursor gives a paragraph break as U+2029
// rather than a newline, so comparing the result with a part works for parts of a single
// paragraph.
QString Evidenziato(CasellaTesto* testo)
{
    const QList<QTextEdit::ExtraSelection> evidenze = testo->extraSelections();
    return evidenze.isEmpty() ? QString() : evidenze.constFirst().cursor.selectedText();
}

// A tap in window coordinates. Each touch sequence is sent when its temporary is destroyed at the
// end of the statement, so the press is delivered before the release. The device is static so that
// one touch screen serves all the taps made here.
void PremiConDito(QWidget* finestra, QPoint punto)
{
    static QPointingDevice* schermoTattile = QTest::createTouchDevice();
    QTest::touchEvent(finestra->windowHandle(), schermoTattile).press(0, punto);
    QTest::touchEvent(finestra->windowHandle(), schermoTattile).release(0, punto);
}
} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data only fills
// the table for the test of the same name, which then runs once per row with its local objects
// built anew, so no row sees what another left behind.
class ProvaLetturaAdAltaVoce : public QObject
{
    Q_OBJECT
private slots:
    void listenButtonReadsTitleAuthorAndPartsInOrderMarkingEachPart();
    void listenButtonPressedAgainStops();
    void markPressReadsThatSentenceAndStartsNoDrag_data();
    void markPressReadsThatSentenceAndStartsNoDrag();
    void newReadingCutsOffTheOneInProgress();
    void dragFromOffTheMarkStillDropsAndJudges();
    void dropDuringReadingStopsTheVoiceBeforeItsCue_data();
    void dropDuringReadingStopsTheVoiceBeforeItsCue();
    void teachersRecordingReadsInPlaceOfTheSyntheticVoice_data();
    void teachersRecordingReadsInPlaceOfTheSyntheticVoice();
    void taleReadAloudTakesEachRecordingInTurn();
    void dropCutsOffARecordingAndLeavingStopsIt();
    void leavingAScreenStopsTheVoice_data();
    void leavingAScreenStopsTheVoice();
    void menuButtonsShowPictogramsAndReadTheCaptionThePointerRestsOn();
    void everyBoxReadsItsOwnTextWithTickAndCrossOnItsAnswers_data();
    void everyBoxReadsItsOwnTextWithTickAndCrossOnItsAnswers();
    void completionPraisesWithAWordDrawnAtRandom_data();
    void completionPraisesWithAWordDrawnAtRandom();
    void fingerHeldOnAMenuButtonReadsItAndAShortPressOpensIt_data();
    void fingerHeldOnAMenuButtonReadsItAndAShortPressOpensIt();
    void voiceOnItsOwnThreadForwardsReadingsAndReportsOnlyTheirOwnEnds();
    void voiceSlowToBeMadeIsUnavailableUntilItIsMade();
    void voiceThatCannotBeMadeIsUnavailable_data();
    void voiceThatCannotBeMadeIsUnavailable();
    void withoutSettingOrItalianVoiceScreensAreAsBefore_data();
    void withoutSettingOrItalianVoiceScreensAreAsBefore();
    void speechServiceIsStartedOnlyWhereNobodyNamedOrStartedIt_data();
    void speechServiceIsStartedOnlyWhereNobodyNamedOrStartedIt();
    void speechServiceKeepsNoFileAnotherThreadLeftOpen_data();
    void speechServiceKeepsNoFileAnotherThreadLeftOpen();
};

// Walks through a whole tale by ending one reading after another by hand. Title, author and six
// parts make eight readings. Each Finisci starts the next reading before it returns, which is why
// the checks follow it without waiting.
void ProvaLetturaAdAltaVoce::listenButtonReadsTitleAuthorAndPartsInOrderMarkingEachPart()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    FinestraSchermo* lettura = ApriConFiaba(ambiente, Schermo::Lettura);
    auto* ascolto = lettura->findChild<ComandoAscolto*>(QStringLiteral("ComandoAscolto"));
    QVERIFY(ascolto);
    QVERIFY(ascolto->isVisible());
    auto* testo = lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"));

    QTest::mouseClick(ascolto, Qt::LeftButton);
    QVERIFY(ascolto->isChecked());
    QCOMPARE(ambiente.voce.letture, QStringList{QStringLiteral("Titolo di lupo")});
    // The title is read but not marked, so an empty marking is right here even though the voice is
    // speaking.
    QCOMPARE(Evidenziato(testo), QString());
    ambiente.voce.Finisci();
    QCOMPARE(ambiente.voce.letture.last(), QStringLiteral("Autore di lupo"));
    // At k = 0 this ends the author and starts the first part, the third reading, hence 3 + k; at
    // k = 5 the sixth part is the eighth. The part being read is also the one marked.
    for (int k = 0; k < 6; ++k) {
        ambiente.voce.Finisci();
        QCOMPARE(ambiente.voce.letture.size(), 3 + k);
        QCOMPARE(ambiente.voce.letture.last(), Stato().Brani()[k]);
        QCOMPARE(Evidenziato(testo), Stato().Brani()[k]);
    }
    // The end of the last part starts nothing more: the count stays at 8, the button comes up by
    // itself and the marking goes.
    ambiente.voce.Finisci();
    QCOMPARE(ambiente.voce.letture.size(), 8);
    QVERIFY(!ascolto->isChecked());
    QCOMPARE(Evidenziato(testo), QString());
    // The tale as shown is untouched by the marking.
    QCOMPARE(testo->Testo().left(Stato().Brani()[0].size()), Stato().Brani()[0]);
}

void ProvaLetturaAdAltaVoce::listenButtonPressedAgainStops()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    FinestraSchermo* lettura = ApriConFiaba(ambiente, Schermo::Lettura);
    auto* ascolto = lettura->findChild<ComandoAscolto*>(QStringLiteral("ComandoAscolto"));
    QTest::mouseClick(ascolto, Qt::LeftButton);
    // Two ends lead past title and author into the first part, so the stop below comes while a
    // part is marked and the clearing of the mark is really put to the test. It also fixes the
    // count at 3 readings.
    ambiente.voce.Finisci();
    ambiente.voce.Finisci();
    QTest::mouseClick(ascolto, Qt::LeftButton);
    QVERIFY(!ambiente.voce.Parla());
    QVERIFY(!ascolto->isChecked());
    QCOMPARE(Evidenziato(lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"))), QString());
    // A stopped tale stays stopped, and a new press starts it from the title again.
    ambiente.voce.Finisci();
    QCOMPARE(ambiente.voce.letture.size(), 3);
    QTest::mouseClick(ascolto, Qt::LeftButton);
    QCOMPARE(ambiente.voce.letture.last(), QStringLiteral("Titolo di lupo"));
}

void ProvaLetturaAdAltaVoce::markPressReadsThatSentenceAndStartsNoDrag_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<bool>("dito");
    // Streaming a plain string literal into a row stores it as a QString, which is what the column
    // was declared as; QFETCH needs the two types to agree.
    QTest::newRow("Form2 fixed box, mouse") << Schermo::Gioco2 << "Label3_4" << false;
    QTest::newRow("Form3 tile, mouse") << Schermo::Gioco3 << "Label3_2" << false;
    QTest::newRow("Form5 tile, mouse") << Schermo::Gioco5 << "Label3_0" << false;
    QTest::newRow("Form3 tile, finger") << Schermo::Gioco3 << "Label3_5" << true;
    QTest::newRow("Form5 tile, finger") << Schermo::Gioco5 << "Label3_3" << true;
}

// Checks one mark by mouse or by finger: where it sits, what it reads and that the tile beneath
// takes no part. The corner check leaves two pixels free: in a label 100 wide the mark's last
// column is 97, because bottomRight counts the last pixel inside.
void ProvaLetturaAdAltaVoce::markPressReadsThatSentenceAndStartsNoDrag()
{
    QFETCH(Schermo, schermo);
    QFETCH(QString, frase);
    QFETCH(bool, dito);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    FinestraSchermo* gioco = ApriConFiaba(ambiente, schermo);
    QCOMPARE(Segni(gioco).size(), 6);
    QLabel* etichetta = Frase(gioco, frase);
    SegnoAltoparlante* segno = SegnoDi(etichetta);
    QVERIFY(segno);
    QVERIFY(segno->isVisible());
    // In the bottom right corner, inside the sentence's border.
    QCOMPARE(segno->geometry().bottomRight(), QPoint(etichetta->width() - 3, etichetta->height() - 3));

    const QPoint punto = CentroInFinestra(gioco, segno);
    // The release has to land on another tile, or a drag wrongly started would have nowhere to
    // drop. Label3_0 serves as that other tile unless it is the one pressed, in which case
    // Label3_1 does.
    const QPoint altra = CentroInFinestra(gioco, Frase(gioco, frase == "Label3_0" ? "Label3_1" : "Label3_0"));
    if (dito) {
        PremiConDito(gioco, punto);
    } else {
        // Press, move and release are sent apart so that the outline can be looked at between
        // them; a drag begun by mistake would show it right after the press or during the move.
        QTest::mousePress(gioco->windowHandle(), Qt::LeftButton, {}, punto);
        QVERIFY(!SagomaVisibile(gioco));
        // Moved on and released over another tile: still no drag, no drop.
        QTest::mouseMove(gioco->windowHandle(), altra);
        QVERIFY(!SagomaVisibile(gioco));
        QTest::mouseRelease(gioco->windowHandle(), Qt::LeftButton, {}, altra);
    }
    QCOMPARE(ambiente.voce.letture, QStringList{etichetta->text()});
    // Guards the comparison above: with an empty sentence, a list holding one empty reading would
    // match and prove nothing.
    QVERIFY(!etichetta->text().isEmpty());
    QVERIFY(!SagomaVisibile(gioco));
    // No cue played and neither counter moved, so no drop was judged.
    QCOMPARE(ambiente.suono.suonati, QStringList());
    QCOMPARE(Stato().ContaEsatti + Stato().ContaErrati, 0);
}

void ProvaLetturaAdAltaVoce::newReadingCutsOffTheOneInProgress()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    // The texts expected below are those that the constant draw of 0.5 in ApriConFiaba puts on
    // Label3_1 and Label3_4. Another draw could deal other parts to these two tiles.
    FinestraSchermo* gioco = ApriConFiaba(ambiente, Schermo::Gioco5);
    QTest::mouseClick(SegnoDi(Frase(gioco, QStringLiteral("Label3_1"))), Qt::LeftButton);
    QTest::mouseClick(SegnoDi(Frase(gioco, QStringLiteral("Label3_4"))), Qt::LeftButton);
    // The voice's own Leggi cuts off what it is reading; the second press asks for it alone.
    QCOMPARE(ambiente.registro,
             (QStringList{QStringLiteral("leggi Parte 1 della fiaba"), QStringLiteral("leggi Parte 4 della fiaba")}));
}

// The counterpart of markPressReadsThatSentenceAndStartsNoDrag: the mark takes only the presses on
// itself, and the rest of the tile still drags.
void ProvaLetturaAdAltaVoce::dragFromOffTheMarkStillDropsAndJudges()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    auto* gioco = static_cast<FormGioco*>(ApriConFiaba(ambiente, Schermo::Gioco3));
    // Pressed at the tile's left edge, well away from the mark.
    QWidget* tessera = TesseraDi(gioco, 0);
    // Four pixels in from the left edge at half height, carried over to the screen's coordinates
    // because the events go to its window rather than to the tile.
    const QPoint da = tessera->mapTo(gioco, QPoint(4, tessera->height() / 2));
    QTest::mousePress(gioco->windowHandle(), Qt::LeftButton, {}, da);
    QVERIFY(SagomaVisibile(gioco));
    const QPoint a = CentroInFinestra(gioco, TesseraDi(gioco, 1));
    QTest::mouseMove(gioco->windowHandle(), a);
    QTest::mouseRelease(gioco->windowHandle(), Qt::LeftButton, {}, a);
    // Whether the drop is right or wrong depends on the deal, so the two counters are added: one
    // drop judged, one cue, nothing read.
    QCOMPARE(Stato().ContaEsatti + Stato().ContaErrati, 1);
    QCOMPARE(ambiente.suono.suonati.size(), 1);
    QCOMPARE(ambiente.voce.letture, QStringList());
}

// One row reads a fixed box and the other a tile, so the voice is seen to stop whether or not the
// sentence read could itself be dragged.
void ProvaLetturaAdAltaVoce::dropDuringReadingStopsTheVoiceBeforeItsCue_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<QString>("frase");
    QTest::newRow("Form2, a fixed box read, a picture dropped") << Schermo::Gioco2 << "Label3_3";
    QTest::newRow("Form5, a tile read, a tile dropped") << Schermo::Gioco5 << "Label3_2";
}

void ProvaLetturaAdAltaVoce::dropDuringReadingStopsTheVoiceBeforeItsCue()
{
    QFETCH(Schermo, schermo);
    QFETCH(QString, frase);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    auto* gioco = static_cast<FormGioco*>(ApriConFiaba(ambiente, schermo));
    QTest::mouseClick(SegnoDi(Frase(gioco, frase)), Qt::LeftButton);
    QVERIFY(ambiente.voce.Parla());
    // Taken before the drop, so the expected entry does not depend on what the tiles show after
    // it.
    const QString letta = QStringLiteral("leggi ") + Frase(gioco, frase)->text();
    // Tile 0 onto tile 1, two different contents: a judged drop, right or wrong, and its cue.
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 1));
    QVERIFY(!ambiente.voce.Parla());
    QCOMPARE(ambiente.suono.suonati.size(), 1);
    // Three entries in this order are the point of the test: the reading, its stop, the cue. Were
    // the cue to come before "ferma", the two would sound over each other.
    QCOMPARE(ambiente.registro.size(), 3);
    QCOMPARE(ambiente.registro[0], letta);
    QCOMPARE(ambiente.registro[1], QStringLiteral("ferma"));
    QVERIFY(ambiente.registro[2].startsWith(QStringLiteral("suona ")));
}

namespace {

// A tenth of a second of silence as a recorder writes it.
QByteArray Registrazione(quint16 canali = 1, quint32 frequenza = 16000)
{
    // The length in bytes is a tenth of the rate, times the channels, times two bytes for a 16-bit
    // sample. Mono at 16000 gives 1600 * 1 * 2 = 3200 bytes, stereo at 48000 gives 4800 * 2 * 2 =
    // 19200; either lasts 0.1 s, short enough for a test to wait for its end.
    return Wav(1, canali, frequenza, 16, Silenzio(int(frequenza / 10 * canali * 2)));
}

// The teacher's voice before the fake synthetic one, as the program puts it.
struct VoceDellaMaestra
{
    // maestra borrows the environment's voice and sound, and Piattaforma().voce then points at
    // maestra. Declare this after the AmbienteProva, so that it is destroyed first, and keep it
    // alive for as long as a screen may read. The tests set it up before they open the screen.
    explicit VoceDellaMaestra(AmbienteProva& ambiente) : maestra(&ambiente.voce, &ambiente.suono)
    {
        Piattaforma().voce = &maestra;
    }
    NarratoreMaestra maestra;
};

} // namespace

// The first two rows are recordings that must play. The others must fall back to the synthetic
// voice without a sound being played. "-" and the names in angle brackets are not contents: the
// test turns them into no file, a folder, a FIFO or a link.
void ProvaLetturaAdAltaVoce::teachersRecordingReadsInPlaceOfTheSyntheticVoice_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("suonata");
    QTest::newRow("mono 16 kHz") << Registrazione() << true;
    QTest::newRow("stereo 48 kHz") << Registrazione(2, 48000) << true;
    QTest::newRow("not a WAV file") << QByteArray("ID3\x04 un mp3") << false;
    QTest::newRow("compressed, not PCM") << Wav(85, 1, 16000, 0, Silenzio(400)) << false;
    // The data is 400 bytes long while the header claims 900000, so a length taken from the header
    // alone would not match what is there.
    QTest::newRow("claims more sound than it holds") << Wav(1, 1, 16000, 16, Silenzio(400), {}, 900000) << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("no file") << QByteArray("-") << false;
    QTest::newRow("a folder") << QByteArray("<cartella>") << false;
    QTest::newRow("a FIFO, which would never end a read") << QByteArray("<fifo>") << false;
    QTest::newRow("a link to itself") << QByteArray("<anello>") << false;
}

// Puts the row's file where the recording of part 3 belongs, then presses the mark of that part
// and that of another part. The first press shows who reads the part, the second that a recording
// still playing is stopped for the next reading.
void ProvaLetturaAdAltaVoce::teachersRecordingReadsInPlaceOfTheSyntheticVoice()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, suonata);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    VoceDellaMaestra voce(ambiente);
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString percorso = ambiente.Cartella() + QStringLiteral("/voci/lupo3.wav");
    QVERIFY(QDir().mkpath(ambiente.Cartella() + QStringLiteral("/voci")));
    // The special names are compared first and plain content last, or they would be written out as
    // the bytes of a file. A row whose content is empty still writes a file; only "-" leaves the
    // place vacant.
    if (contenuto == "<cartella>")
        QVERIFY(QDir().mkpath(percorso));
    else if (contenuto == "<fifo>")
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    else if (contenuto == "<anello>")
        QVERIFY(QFile::link(percorso, percorso));
    else if (contenuto != "-")
        ambiente.ScriviFile(QStringLiteral("voci/lupo3.wav"), contenuto);
    auto* gioco = ApriConFiaba(ambiente, Schermo::Gioco3);
    // The tile showing part 3 (the third part, recorded) and another one (not recorded).
    QLabel* registrata = nullptr;
    QLabel* altra = nullptr;
    // Labels without a mark are not sentences and are passed over. The label showing the third
    // part goes to registrata; the other sentences overwrite altra in turn, so it ends as the last
    // of them. Finding the tile by its text makes the test independent of the deal.
    for (QLabel* frase : gioco->findChildren<QLabel*>())
        if (SegnoDi(frase))
            (frase->text() == Stato().Brani()[2] ? registrata : altra) = frase;
    QVERIFY(registrata && altra);

    QTest::mouseClick(SegnoDi(registrata), Qt::LeftButton);
    if (suonata) {
        QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/voci/lupo3.wav")});
        QVERIFY(ambiente.voce.letture.isEmpty());
    } else {
        QVERIFY(ambiente.suono.suonati.isEmpty());
        QCOMPARE(ambiente.voce.letture, QStringList{registrata->text()});
    }
    // A part with no recording is read by the synthetic voice, and cuts off the recording first.
    const int fermati = ambiente.suono.fermati;
    QTest::mouseClick(SegnoDi(altra), Qt::LeftButton);
    QCOMPARE(ambiente.voce.letture.constLast(), altra->text());
    QCOMPARE(ambiente.suono.fermati, fermati + (suonata ? 1 : 0));
}

// Follows one tale through both voices: recording 0 for title and author, the synthetic voice for
// part 1, recording 2 for part 2, the synthetic voice for parts 3 to 6. File numbers count the
// parts from 1 while Brani() counts from 0, so lupo2.wav goes with Brani()[1].
void ProvaLetturaAdAltaVoce::taleReadAloudTakesEachRecordingInTurn()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    VoceDellaMaestra voce(ambiente);
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // Title and author in one recording, part 2 recorded, the others not.
    ambiente.ScriviFile(QStringLiteral("voci/lupo0.wav"), Registrazione());
    ambiente.ScriviFile(QStringLiteral("voci/lupo2.wav"), Registrazione());
    FinestraSchermo* lettura = ApriConFiaba(ambiente, Schermo::Lettura);
    auto* ascolto = lettura->findChild<ComandoAscolto*>(QStringLiteral("ComandoAscolto"));
    auto* testo = lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"));
    QTest::mouseClick(ascolto, Qt::LeftButton);
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/voci/lupo0.wav")});
    // The recording ends by its length; the author was in it, part 1 has no recording.
    QTRY_COMPARE(ambiente.voce.letture, QStringList{Stato().Brani()[0]});
    QCOMPARE(Evidenziato(testo), Stato().Brani()[0]);
    ambiente.voce.Finisci();
    QCOMPARE(ambiente.suono.suonati.constLast(), ambiente.Cartella() + QStringLiteral("/voci/lupo2.wav"));
    QCOMPARE(Evidenziato(testo), Stato().Brani()[1]);
    // The second recording also ends by its own length, so this waits instead of calling Finisci.
    // The reading that follows, part 3, is only the second for the synthetic voice.
    QTRY_COMPARE(ambiente.voce.letture.size(), 2);
    QCOMPARE(ambiente.voce.letture.constLast(), Stato().Brani()[2]);
    // Three ends lead from part 3 to part 6, and the one after the loop ends part 6 and with it
    // the tale.
    for (int k = 3; k < 6; ++k)
        ambiente.voce.Finisci();
    ambiente.voce.Finisci();
    QVERIFY(!ascolto->isChecked());
    QCOMPARE(ambiente.suono.suonati.size(), 2);
}

void ProvaLetturaAdAltaVoce::dropCutsOffARecordingAndLeavingStopsIt()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    VoceDellaMaestra voce(ambiente);
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // All six parts are recorded, so whichever part the deal has put on Label3_2 is played from a
    // file.
    for (int k = 1; k <= 6; ++k)
        ambiente.ScriviFile(QStringLiteral("voci/lupo%1.wav").arg(k), Registrazione());
    auto* gioco = static_cast<FormGioco*>(ApriConFiaba(ambiente, Schermo::Gioco5));
    QTest::mouseClick(SegnoDi(Frase(gioco, QStringLiteral("Label3_2"))), Qt::LeftButton);
    // Which of the six files plays depends on the deal, so only its folder is compared. The same
    // folder names later tell a recording, in /voci/, from a cue, in /suoni/.
    QVERIFY(ambiente.registro.constLast().startsWith(QStringLiteral("suona ") + ambiente.Cartella()
                                                     + QStringLiteral("/voci/")));
    QVERIFY(ambiente.voce.letture.isEmpty());
    ambiente.registro.clear();
    TrascinaTessera(gioco, 0, TesseraDi(gioco, 1));
    // The recording is silenced before the drop's cue sounds.
    QCOMPARE(ambiente.registro.size(), 3);
    QCOMPARE(ambiente.registro[0], QStringLiteral("ferma suono"));
    QCOMPARE(ambiente.registro[1], QStringLiteral("ferma"));
    QVERIFY(
        ambiente.registro[2].startsWith(QStringLiteral("suona ") + ambiente.Cartella() + QStringLiteral("/suoni/")));
    // Read again, then the screen left: silenced, and no end of it can be reported any more.
    QTest::mouseClick(SegnoDi(Frase(gioco, QStringLiteral("Label3_2"))), Qt::LeftButton);
    QVERIFY(voce.maestra.InCorso());
    // The answer has to be ready before mnuEsci is chosen, because leaving first asks whether to
    // go back to the menu. The sound is stopped exactly once in the question and the leaving taken
    // together.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    const int fermati = ambiente.suono.fermati;
    Scegli(gioco, "mnuEsci");
    QCOMPARE(ambiente.suono.fermati, fermati + 1);
    QVERIFY(!voce.maestra.InCorso());
}

void ProvaLetturaAdAltaVoce::leavingAScreenStopsTheVoice_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::newRow("reading screen") << Schermo::Lettura;
    QTest::newRow("Form3") << Schermo::Gioco3;
}

void ProvaLetturaAdAltaVoce::leavingAScreenStopsTheVoice()
{
    QFETCH(Schermo, schermo);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    FinestraSchermo* aperto = ApriConFiaba(ambiente, schermo);
    // The reading screen has a listen button and the game has marks instead; either way a reading
    // is under way before the screen is left.
    if (auto* ascolto = aperto->findChild<ComandoAscolto*>())
        QTest::mouseClick(ascolto, Qt::LeftButton);
    else
        QTest::mouseClick(SegnoDi(Frase(aperto, QStringLiteral("Label3_0"))), Qt::LeftButton);
    QVERIFY(ambiente.voce.Parla());
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Scegli(aperto, "mnuEsci");
    QCOMPARE(SoloSchermo()->objectName(), QStringLiteral("FormMenu"));
    QVERIFY(!ambiente.voce.Parla());
    // The question reads itself over the reading in progress; after it, the voice is only stopped.
    QVERIFY(ambiente.registro.size() >= 3);
    QCOMPARE(ambiente.registro.at(1), QStringLiteral("leggi Vuoi tornare al menù?"));
    // Skips the first reading and the question. The number of stops after them is left open, but
    // nothing other than a stop may follow.
    for (const QString& dopo : ambiente.registro.mid(2))
        QCOMPARE(dopo, QStringLiteral("ferma"));
    // Nothing more is read once the screen is gone.
    ambiente.voce.Finisci();
    // The two readings are the sentence or title and the question. Ending the voice by hand once
    // the screen has gone must not start a third, such as the author after the title.
    QCOMPARE(ambiente.voce.letture.size(), 2);
}

void ProvaLetturaAdAltaVoce::menuButtonsShowPictogramsAndReadTheCaptionThePointerRestsOn()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    const QList<QPushButton*> pulsanti = menu->findChildren<QPushButton*>();
    // The loop below would pass on an empty list, so the number of buttons is fixed first.
    QCOMPARE(pulsanti.size(), 10);
    for (const QPushButton* pulsante : pulsanti) {
        QVERIFY2(!pulsante->icon().isNull(), qPrintable(pulsante->objectName()));
        // The pictogram takes none of the caption's room.
        QVERIFY2(pulsante->sizeHint().width() <= pulsante->width(), qPrintable(pulsante->objectName()));
        for (const QPushButton* altro : pulsanti)
            QVERIFY(altro == pulsante || !altro->geometry().intersects(pulsante->geometry()));
    }
    // Each of the four games has a pictogram of its own.
    QList<QImage> giochi;
    // Compares the drawn pixels rather than the icon objects, since two icons can be different
    // objects and still look the same. Each picture is checked against those already collected,
    // which covers every pair.
    for (const char* nome : {"Command4", "Command5", "Command6", "Command7"}) {
        const QPushButton* gioco = menu->findChild<QPushButton*>(QLatin1String(nome));
        const QImage pittogramma = gioco->icon().pixmap(gioco->iconSize()).toImage();
        QVERIFY2(!giochi.contains(pittogramma), nome);
        giochi << pittogramma;
    }
    auto* command5 = menu->findChild<QPushButton*>(QStringLiteral("Command5"));
    auto* command7 = menu->findChild<QPushButton*>(QStringLiteral("Command7"));
    // Passing over a button on the way to another reads only the one the pointer stays on.
    QTest::mouseMove(menu->windowHandle(), CentroInFinestra(menu, command5));
    // The pointer leaves Command5 at once, with no wait between the two moves. The one reading
    // expected is the caption of Command7, and it comes only after a rest, hence the waiting
    // comparison.
    QTest::mouseMove(menu->windowHandle(), CentroInFinestra(menu, command7));
    QTRY_COMPARE(ambiente.voce.letture, QStringList{QStringLiteral("riordina il testo")});
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    QCOMPARE(SoloSchermo(), menu);
}

// Seven boxes with three settings each make 21 rows. testoLetto is filled only for the completion
// box, whose text gains a word of praise while reading is on; with reading off or without an
// Italian voice the plain text is expected.
void ProvaLetturaAdAltaVoce::everyBoxReadsItsOwnTextWithTickAndCrossOnItsAnswers_data()
{
    QTest::addColumn<Scatola>("scatola");
    QTest::addColumn<bool>("impostazione");
    QTest::addColumn<bool>("voceItaliana");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("domanda");
    const QString completato = QStringLiteral("Hai riordinato esattamente i disegni");
    const struct
    {
        const char* nome;
        Scatola scatola;
        QString testo;
        QString testoLetto; // where it differs
        bool domanda;
    } scatole[] = {
        {"quit", Scatola::Uscita, QStringLiteral("Vuoi uscire dal programma?"), {}, true},
        {"back from reading", Scatola::RitornoDallaLettura, QStringLiteral("Vuoi tornare al menù?"), {}, true},
        {"back from puzzle", Scatola::RitornoDalPuzzle, QStringLiteral("Vuoi tornare al menù?"), {}, true},
        {"no puzzle picture",
         Scatola::NessunDisegno,
         QStringLiteral("Non hai scelto nessun disegno da ricostruire!"),
         {},
         false},
        {"tale first", Scatola::PrimaLaFiaba, QStringLiteral("devi prima scegliere una fiaba"), {}, false},
        {"about", Scatola::Informazioni, TestoInformazioni(), {}, false},
        {"completion", Scatola::Completamento, completato, QStringLiteral("Bravo!\n") + completato, false},
    };
    for (const auto& riga : scatole) {
        const QString letto = riga.testoLetto.isEmpty() ? riga.testo : riga.testoLetto;
        QTest::addRow("%s, on", riga.nome) << riga.scatola << true << true << letto << riga.domanda;
        // In the "off" rows the value for the Italian voice has no effect, because the test then
        // does not call LeggiAdAltaVoce.
        QTest::addRow("%s, off", riga.nome) << riga.scatola << false << true << riga.testo << riga.domanda;
        QTest::addRow("%s, no Italian voice", riga.nome) << riga.scatola << true << false << riga.testo << riga.domanda;
    }
}

void ProvaLetturaAdAltaVoce::everyBoxReadsItsOwnTextWithTickAndCrossOnItsAnswers()
{
    QFETCH(Scatola, scatola);
    QFETCH(bool, impostazione);
    QFETCH(bool, voceItaliana);
    QFETCH(QString, testo);
    QFETCH(bool, domanda);
    AmbienteProva ambiente;
    if (impostazione)
        ambiente.LeggiAdAltaVoce(voceItaliana);
    const bool acceso = impostazione && voceItaliana;
    bool parlavaAperta = false;
    // Looks at the voice while the box is up, which cannot be done from outside once the box has
    // closed. It has to be set before ApriScatola, which returns only afterwards.
    ambiente.dialoghi.durante = [&](const MessaggioMostrato&) { parlavaAperta = ambiente.voce.Parla(); };
    ApriScatola(ambiente, scatola);
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    const MessaggioMostrato& mostrato = ambiente.dialoghi.messaggi.constFirst();
    QCOMPARE(mostrato.testo, testo);
    QCOMPARE(mostrato.pulsanti == PulsantiMessaggio::SiNo, domanda);
    // The voice reads the very text that is shown, once, or nothing when reading is off or there
    // is no Italian voice.
    QCOMPARE(ambiente.voce.letture, acceso ? QStringList{mostrato.testo} : QStringList());
    QCOMPARE(parlavaAperta, acceso);
    // The box's reading ends with the box.
    QVERIFY(!ambiente.voce.Parla());
    // Tick and cross belong to boxes that ask yes or no, and only while reading is on; the happy
    // face goes with the completion box alone.
    QCOMPARE(mostrato.figura.segniSiNo, acceso && domanda);
    const bool faccia = acceso && scatola == Scatola::Completamento;
    QCOMPARE(mostrato.figura.disegno, faccia ? QStringLiteral(":/assets/face_happy_512.png") : QString());
}

void ProvaLetturaAdAltaVoce::completionPraisesWithAWordDrawnAtRandom_data()
{
    QTest::addColumn<double>("estrazione");
    QTest::addColumn<QString>("lode");
    // The rows fit three words picked by the whole part of the draw times three: 0.0 gives 0, 0.5
    // gives 1 from 1.5, and 0.999 gives 2 from 2.997.
    QTest::newRow("first") << 0.0 << "Bravo!";
    QTest::newRow("second") << 0.5 << "Bravissima!";
    QTest::newRow("last") << 0.999 << "Ce l'hai fatta!";
}

void ProvaLetturaAdAltaVoce::completionPraisesWithAWordDrawnAtRandom()
{
    QFETCH(double, estrazione);
    QFETCH(QString, lode);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    // The draw is handed to GiocaFinoAllaFine, which applies it only after the deal, so it chooses
    // the praise without changing the board.
    GiocaFinoAllaFine(ambiente, Schermo::Gioco5, estrazione);
    QCOMPARE(ambiente.voce.letture, QStringList{lode + QStringLiteral("\nHai riordinato esattamente i disegni")});
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
}

void ProvaLetturaAdAltaVoce::fingerHeldOnAMenuButtonReadsItAndAShortPressOpensIt_data()
{
    QTest::addColumn<bool>("tenuto");
    QTest::newRow("held") << true;
    QTest::newRow("short") << false;
}

void ProvaLetturaAdAltaVoce::fingerHeldOnAMenuButtonReadsItAndAShortPressOpensIt()
{
    QFETCH(bool, tenuto);
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    static QPointingDevice* schermoTattile = QTest::createTouchDevice();
    const QPoint punto = CentroInFinestra(menu, menu->findChild<QPushButton*>(QStringLiteral("Command3")));
    // Press and release are sent separately so that the test can wait between them with the finger
    // still down. The short press is released at once, before a reading for a held finger can
    // begin.
    QTest::touchEvent(menu->windowHandle(), schermoTattile).press(0, punto);
    if (tenuto)
        QTRY_COMPARE(ambiente.voce.letture, QStringList{QStringLiteral("leggi la fiaba")});
    QTest::touchEvent(menu->windowHandle(), schermoTattile).release(0, punto);
    // Without a tale the button refuses with its message: the sign that it was pressed.
    QCOMPARE(ambiente.dialoghi.messaggi.size(), tenuto ? 0 : 1);
    // A short press reads no caption; only the box it opens reads itself.
    if (!tenuto)
        QCOMPARE(ambiente.voce.letture, QStringList{QStringLiteral("devi prima scegliere una fiaba")});
}

void ProvaLetturaAdAltaVoce::voiceOnItsOwnThreadForwardsReadingsAndReportsOnlyTheirOwnEnds()
{
    // The scripted voice lives on the voice's thread, as the real one does; what it hears is read
    // only once the thread has handled it.
    NarratoreFinto* finta = nullptr;
    QThread* filoDellaVoce = nullptr;
    // The function that makes the voice runs on the voice's own thread and hands two pointers back
    // through its captures. finta belongs to voce and is valid only while voce lives.
    NarratoreDifferito voce([&finta, &filoDellaVoce] {
        auto fatta = std::make_unique<NarratoreFinto>();
        finta = fatta.get();
        filoDellaVoce = QThread::currentThread();
        return fatta;
    });
    QVERIFY(!voce.Disponibile());
    // Waits for the voice to be made, which is why Disponibile is true on the next line and finta
    // and filoDellaVoce can be read from here on.
    voce.Avvia();
    QVERIFY(voce.Disponibile());
    QVERIFY(filoDellaVoce != QThread::currentThread());
    QSignalSpy stati(&voce, &Narratore::StatoCambiato);
    QSignalSpy finite(&voce, &Narratore::Finita);
    // Runs a step on the voice's thread and waits for it, so finta is never touched from two
    // threads at once. Calls queued earlier are handled first, so a reading asked for before is
    // already noted. Using it from the voice's own thread would block for ever.
    const auto NelFilo = [&finta](auto fai) { QMetaObject::invokeMethod(finta, fai, Qt::BlockingQueuedConnection); };

    voce.Leggi(QStringLiteral("C'era una volta"));
    // The state comes back from the other thread through the event loop, so it has to be waited
    // for.
    QTRY_COMPARE(stati.size(), 1);
    QCOMPARE(stati.at(0).at(0).value<Narratore::Stato>(), Narratore::Stato::Parla);
    QStringList lette;
    NelFilo([&] { lette = finta->letture; });
    QCOMPARE(lette, QStringList{QStringLiteral("C'era una volta")});
    NelFilo([&] { finta->Finisci(); });
    QTRY_COMPARE(finite.size(), 1);
    QCOMPARE(stati.last().at(0).value<Narratore::Stato>(), Narratore::Stato::Pronta);

    // An end that the thread reports after a stop was asked belongs to the stopped reading.
    voce.Leggi(QStringLiteral("un re"));
    // Counted so far: Parla and Pronta for the first reading, Parla for this one.
    QTRY_COMPARE(stati.size(), 3);
    // The stop reports Pronta within the call itself, without waiting for the thread; the fourth
    // state is therefore there at once.
    voce.Ferma();
    QCOMPARE(stati.size(), 4);
    QCOMPARE(stati.last().at(0).value<Narratore::Stato>(), Narratore::Stato::Pronta);
    // Plays a late report: the thread begins and ends a reading after the stop was asked. Both
    // signals reach this thread by processEvents below and must be dropped, so neither count
    // moves.
    NelFilo([&] {
        finta->Leggi(QStringLiteral("in ritardo"));
        finta->Finisci();
    });
    QCoreApplication::processEvents();
    QCOMPARE(finite.size(), 1);
    QCOMPARE(stati.size(), 4);
    int fermate = 0;
    NelFilo([&] { fermate = finta->fermate; });
    QCOMPARE(fermate, 1);
}

void ProvaLetturaAdAltaVoce::voiceSlowToBeMadeIsUnavailableUntilItIsMade()
{
    // Starts at zero, so the making of the voice hangs until release is called. It is declared
    // before voce, so it still exists while voce and its thread are being taken down.
    QSemaphore servizioPronto;
    NarratoreDifferito voce(
        [&servizioPronto] {
            servizioPronto.acquire();
            return std::make_unique<NarratoreFinto>();
        },
        50);
    // Set up before Avvia, or the line about the missing answer would be logged without being
    // caught.
    const RegistroCatturato registro(true);
    voce.Avvia();
    // The screens opened meanwhile show nothing of it; those opened once it is made use it.
    QVERIFY(!voce.Disponibile());
    // Asked a second time so that the comparison below also shows the reason being logged once,
    // not once per question.
    QVERIFY(!voce.Disponibile());
    QCOMPARE(registro.Righe(),
             QStringList(QStringLiteral("valdorsa.voce: no voice: the speech service did not answer within 50 ms")));
    // The voice is now finished late and becomes available without another call to Avvia, so
    // running past the 50 ms does not give it up.
    servizioPronto.release();
    QTRY_VERIFY(voce.Disponibile());
}

void ProvaLetturaAdAltaVoce::voiceThatCannotBeMadeIsUnavailable_data()
{
    QTest::addColumn<bool>("senzaModulo");
    QTest::newRow("no voice module") << true;
    QTest::newRow("no Italian voice") << false;
}

void ProvaLetturaAdAltaVoce::voiceThatCannotBeMadeIsUnavailable()
{
    QFETCH(bool, senzaModulo);
    // The return type is written out because the two branches return different pointer types,
    // which a lambda could not deduce. One branch finds no module to load; the other makes a voice
    // that says it is unavailable.
    NarratoreDifferito voce([senzaModulo]() -> std::unique_ptr<Narratore> {
        if (senzaModulo)
            return CaricaModuloVoce(QStringLiteral("/nonexistent/libvaldorsa_voce.so"), -0.5, 0.8);
        auto senzaItaliano = std::make_unique<NarratoreFinto>();
        senzaItaliano->disponibile = false;
        return senzaItaliano;
    });
    const RegistroCatturato registro(true);
    voce.Avvia();
    QVERIFY(!voce.Disponibile());
    // A missing module says why in one line; a voice made but unavailable gives its own reason, so
    // nothing is added to it.
    const QStringList righe = registro.Righe();
    QCOMPARE(righe.size(), senzaModulo ? 1 : 0);
    if (senzaModulo)
        QVERIFY2(righe[0].startsWith(QStringLiteral("valdorsa.voce: module /nonexistent/libvaldorsa_voce.so cannot be "
                                                    "loaded: ")),
                 qPrintable(righe[0]));
    // Asking an unavailable voice to read or stop must be harmless and silent: no state is
    // reported, even after the pending events have been handled.
    QSignalSpy stati(&voce, &Narratore::StatoCambiato);
    voce.Leggi(QStringLiteral("niente"));
    voce.Ferma();
    QCoreApplication::processEvents();
    QCOMPARE(stati.size(), 0);
}

void ProvaLetturaAdAltaVoce::withoutSettingOrItalianVoiceScreensAreAsBefore_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<bool>("impostazione");
    QTest::addColumn<bool>("voceItaliana");
    QTest::addColumn<bool>("cambiato");
    const std::pair<const char*, Schermo> schermi[] = {{"menu", Schermo::Menu},    {"reading", Schermo::Lettura},
                                                       {"Form2", Schermo::Gioco2}, {"Form3", Schermo::Gioco3},
                                                       {"Form4", Schermo::Gioco4}, {"Form5", Schermo::Gioco5}};
    // Six screens in two settings where nothing may differ make twelve rows. Three rows with
    // reading on follow, where the picture must differ.
    for (const auto& [nome, schermo] : schermi) {
        QTest::addRow("%s, setting off", nome) << schermo << false << true << false;
        QTest::addRow("%s, no Italian voice", nome) << schermo << true << false << false;
    }
    // The comparison sees the marks and the button where they are shown.
    QTest::addRow("reading, on") << Schermo::Lettura << true << true << true;
    QTest::addRow("Form3, on") << Schermo::Gioco3 << true << true << true;
    QTest::addRow("menu, on") << Schermo::Menu << true << true << true;
}

void ProvaLetturaAdAltaVoce::withoutSettingOrItalianVoiceScreensAreAsBefore()
{
    QFETCH(Schermo, schermo);
    QFETCH(bool, impostazione);
    QFETCH(bool, voceItaliana);
    QFETCH(bool, cambiato);
    QImage prima;
    {
        AmbienteProva senzaVoce;
        // The reference picture is taken with no voice at all. The block ends the first
        // environment before the second begins, and since ApriConFiaba fixes the draws, both
        // openings deal the same board and the pictures can be compared pixel by pixel.
        Piattaforma().voce = nullptr;
        prima = ApriConFiaba(senzaVoce, schermo)->grab().toImage();
    }
    AmbienteProva ambiente;
    if (impostazione)
        ambiente.LeggiAdAltaVoce(voceItaliana);
    FinestraSchermo* aperto = ApriConFiaba(ambiente, schermo);
    const QImage dopo = aperto->grab().toImage();
    QCOMPARE(dopo.size(), prima.size());
    QCOMPARE(dopo != prima, cambiato);
    // The first button stands for all of them; the check for an empty list comes first because
    // constFirst may not be called on one.
    const bool pittogrammi = !aperto->findChildren<QPushButton*>().isEmpty()
                             && !aperto->findChildren<QPushButton*>().constFirst()->icon().isNull();
    // Names what made the difference: marks, listen button or pictograms. They must be there
    // exactly when the pictures differ.
    QCOMPARE(!Segni(aperto).isEmpty() || aperto->findChild<ComandoAscolto*>() || pittogrammi, cambiato);
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
}

void ProvaLetturaAdAltaVoce::speechServiceIsStartedOnlyWhereNobodyNamedOrStartedIt_data()
{
    // The variables set (a leading "~" stands for the test's folder), whether a service listens
    // at the runtime folder's socket or only its stale socket file is left there, and the socket
    // the program starts the service for, below the test's folder; empty where it starts none.
    QTest::addColumn<QStringList>("variabili");
    QTest::addColumn<QString>("presa");
    QTest::addColumn<QString>("attesa");
    // The rows that add to this list keep the runtime folder usable, so it is the added variable
    // alone that prevents a start.
    const QStringList runtime{QStringLiteral("XDG_RUNTIME_DIR=~/run")};
    const QString sock = QStringLiteral("run/speech-dispatcher/speechd.sock");
    QTest::newRow("nothing running") << runtime << QString() << sock;
    QTest::newRow("stale socket file") << runtime << QStringLiteral("stale") << sock;
    QTest::newRow("service running") << runtime << QStringLiteral("listening") << QString();
    QTest::newRow("service named by the user")
        << (runtime + QStringList{QStringLiteral("SPEECHD_ADDRESS=unix_socket:/elsewhere")}) << QString() << QString();
    QTest::newRow("user's own way to start it")
        << (runtime + QStringList{QStringLiteral("SPEECHD_CMD=/opt/speechd")}) << QString() << QString();
    // The home folder is set to a path of no use, so the result shows that the cache folder goes
    // before it.
    QTest::newRow("no runtime folder: the cache folder")
        << QStringList{QStringLiteral("XDG_CACHE_HOME=~/cache"), QStringLiteral("HOME=/nowhere")} << QString()
        << QStringLiteral("cache/speech-dispatcher/speechd.sock");
    QTest::newRow("no runtime or cache folder: the home's cache")
        << QStringList{QStringLiteral("HOME=~")} << QString()
        << QStringLiteral(".cache/speech-dispatcher/speechd.sock");
    // A relative folder is not resolved against the current one; with nothing else to fall back
    // on, no service is started.
    QTest::newRow("relative runtime folder")
        << QStringList{QStringLiteral("XDG_RUNTIME_DIR=run")} << QString() << QString();
    QTest::newRow("no folder at all") << QStringList() << QString() << QString();
}

void ProvaLetturaAdAltaVoce::speechServiceIsStartedOnlyWhereNobodyNamedOrStartedIt()
{
    QFETCH(QStringList, variabili);
    QFETCH(QString, presa);
    QFETCH(QString, attesa);
    // Short, as socket paths must be.
    QTemporaryDir cartella(QStringLiteral("/tmp/vv-XXXXXX"));
    QVERIFY(cartella.isValid());
    // Begins empty rather than as a copy of the real environment, so the variables of the machine
    // running the test cannot change a row.
    QProcessEnvironment ambiente;
    for (const QString& variabile : variabili) {
        // For "XDG_RUNTIME_DIR=~/run" the sign is at index 15: the first 15 characters are the
        // name, the rest from 16 is "~/run", and its "~" gives way to the temporary folder's path.
        const qsizetype uguale = variabile.indexOf(QLatin1Char('='));
        QString valore = variabile.mid(uguale + 1);
        if (valore.startsWith(QLatin1Char('~')))
            valore = cartella.path() + valore.mid(1);
        ambiente.insert(variabile.left(uguale), valore);
    }
    const QString sock = cartella.filePath(QStringLiteral("run/speech-dispatcher/speechd.sock"));
    QVERIFY(QDir().mkpath(QFileInfo(sock).path()));
    std::unique_ptr<PresaInAscolto> servizio;
    if (!presa.isEmpty()) {
        servizio = std::make_unique<PresaInAscolto>(sock);
        QVERIFY(servizio->ascolta);
        // Destroying the listener leaves its file behind. The check after it holds for both rows,
        // so they differ only in whether something answers at the socket, and the file's mere
        // presence cannot decide the result.
        if (presa == QStringLiteral("stale"))
            servizio.reset();
        QVERIFY(QFileInfo::exists(sock));
    }
    QCOMPARE(SocketServizioDaAvviare(ambiente), attesa.isEmpty() ? QString() : cartella.filePath(attesa));
}

void ProvaLetturaAdAltaVoce::speechServiceKeepsNoFileAnotherThreadLeftOpen_data()
{
    QTest::addColumn<bool>("senzaEredita");
    // The first row shows that the file would be inherited otherwise.
    QTest::newRow("a plain process") << false;
    QTest::newRow("as the speech service is started") << true;
}

void ProvaLetturaAdAltaVoce::speechServiceKeepsNoFileAnotherThreadLeftOpen()
{
    QFETCH(bool, senzaEredita);
    // A pipe as the D-Bus library makes one for a child of its own: without close-on-exec.
    int tubo[2];
    QCOMPARE(::pipe(tubo), 0);
    // Set only once the pipe exists, and it closes both ends however the test is left, also when a
    // check fails.
    const auto chiudi = qScopeGuard([&] {
        ::close(tubo[0]);
        ::close(tubo[1]);
    });
    QProcess processo;
    // Has to come before start, since it changes how the child process will be launched.
    if (senzaEredita)
        SenzaFileEreditati(processo);
    // A descriptor passed on to a child keeps its number, so the shell can look for the pipe's
    // write end under the same number in /proc, which exists on Linux.
    processo.start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"), QStringLiteral("test -e /proc/self/fd/%1").arg(tubo[1])});
    // Waits without a time limit and is false if the shell could not be started, so the exit code
    // below is that of a real run; the next check rules out a crash.
    QVERIFY(processo.waitForFinished(-1));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    // test -e: 0 where the child holds the pipe's end.
    QCOMPARE(processo.exitCode(), senzaEredita ? 1 : 0);
}

// Supplies main with the application object the widgets need, then runs the slots. The class is
// defined in a source file, so the meta-object code generated for it has to be included below.
QTEST_MAIN(ProvaLetturaAdAltaVoce)
#include "test_read_aloud.moc"
