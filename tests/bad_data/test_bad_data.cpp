// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "games/picture_tile.h"
#include "platform/controls.h"
#include "platform/screen_window.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/broken_files.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/log_capture.h"

#include <QAction>
#include <QBuffer>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QStringEncoder>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>

// What a teacher may have left where the program expects a tale.
enum class FormaFiaba { Contenuto, SenzaCartella, Cartella, Fifo, LinkADispositivo, Illeggibile };
// Makes the enum usable as a column type in a test table, where values travel as QVariant. The
// macro has to stand at global scope, so both enums stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(FormaFiaba)

// What may stand where a cue is expected, and what the real player makes of it.
enum class Effetto { Nessuno, Pronto, Errore, Assestato };
// The values are judged at the end of the sound test: Nessuno wants no effect for no.wav, Pronto
// wants exactly one and in Ready, Errore accepts none or one in Error, and Assestato only asks
// that it has left Loading.
Q_DECLARE_METATYPE(Effetto)

namespace {
// The largest double below 1.0. The tests put it in the random source before opening a game, which
// makes the deal repeatable: with it, dropping tile 0 on tile 5 is the right answer, and the score
// checks depend on that.
const double QuasiUno = std::nextafter(1.0, 0.0);

// The reason expected whenever the file can be read but is not a tale: fewer than eight lines, or
// a file title shorter than four characters.
const QString FormaSbagliata =
    QStringLiteral("Una fiaba ha bisogno di un titolo, di un autore e di sei parti, una per riga.");

// Builds the whole refusal, with the reason on its second line. It takes the file title and not
// the full path. Both values go through one arg call, so a percent sign in the name is not taken
// for a placeholder.
QString MessaggioFiabaIllegibile(const QString& nomeFile, const QString& motivo)
{
    // The line break is CR LF, and the comparison with the dialog's text is exact.
    return QStringLiteral("Non riesco a leggere la fiaba \"%1\".\r\n%2").arg(nomeFile, motivo);
}

// The size at which a photo is expected in the author panel. The real 6000x4500 picture keeps its
// own size whatever the test asked for; for example, asking for 134x170 still gives 6000x4500,
// while the other readable forms give 134x170.
QSize DimensioneNaturale(Forma forma, QSize scritta)
{
    return forma == Forma::Vera6000x4500 ? QSize(6000, 4500) : scritta;
}

// Opens a screen from the menu and checks it is the only one on display.
FinestraSchermo* ApriDalMenu(FinestraSchermo* menu, const char* pulsante, const QString& atteso)
{
    // The click must have changed the screen by the time SoloSchermo looks. A null result covers
    // both no single screen and the wrong one, and callers check it with QVERIFY, since a helper
    // that returns a value cannot end the test itself.
    Clicca(menu, pulsante);
    FinestraSchermo* schermo = SoloSchermo();
    if (!schermo || schermo->objectName() != atteso)
        return nullptr;
    return schermo;
}

// "Esci", Yes: back to a fresh menu, the screen left is deleted.
FinestraSchermo* TornaAlMenu(AmbienteProva& ambiente, FinestraSchermo* schermo)
{
    // A QPointer turns null when its object is destroyed, which is how the last line tells a
    // deleted screen from a merely hidden one.
    QPointer<FinestraSchermo> lasciato = schermo;
    // The answer is queued before the menu choice because the question is put and answered while
    // the choice is being handled. Each return also leaves one message in dialoghi.messaggi, which
    // the tests include in their totals.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    Scegli(schermo, "mnuEsci");
    FinestraSchermo* menu = SoloSchermo();
    if (!menu || menu->objectName() != QLatin1String("FormMenu"))
        return nullptr;
    // Deferred deletions normally wait for the event loop. Delivering them here makes the check on
    // lasciato meaningful; without it, a screen due for deletion would still be alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return lasciato.isNull() ? menu : nullptr;
}

// The menu with the tale chosen through the tale chooser, as a teacher would.
FinestraSchermo* MenuConFiaba(AmbienteProva& ambiente, const QString& percorso, const QString& titolo)
{
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // The chooser's reply has to be ready before the button is clicked. The menu is returned
    // whether or not the tale was accepted, so callers must look at Stato().FiabaCaricata
    // themselves.
    ambiente.dialoghi.file = {{percorso, titolo}};
    Clicca(menu, "Command2");
    return menu;
}

// The placeholder is a white card with the file's name in its middle; a picture is not white in its corners.
bool Segnaposto(const QImage& disegno)
{
    // The corners of a QRect are inclusive, so for an 80x60 image the bottom right one is (79, 59)
    // and all four are valid pixels.
    const QRect r = disegno.rect();
    for (const QPoint angolo : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (disegno.pixelColor(angolo) != QColor(Qt::white))
            return false;
    // All four corners were exactly white. One coloured corner is enough to count as a picture.
    return true;
}

// Gives the image a picture tile is showing, for k from 0 to 5. Form3 keeps its pictures in
// widgets named Image1_0 onwards, while the other picture games have them on the tiles that
// TesseraDi finds. It is not meant for Form5, whose tiles are read as labels.
const QImage* DisegnoDi(FinestraSchermo* gioco, int k)
{
    // The lookup result is used without a null check, so an index with no widget would crash here.
    if (gioco->objectName() == QLatin1String("Form3"))
        return gioco->findChild<TesseraDisegno*>(QStringLiteral("Image1_%1").arg(k))->Disegno();
    return static_cast<TesseraDisegno*>(TesseraDi(gioco, k))->Disegno();
}

// Finds the widget whose picture DisegnoDi returns, by the same choice of lookup, so that the tile
// test can compare the picture's size with the widget's.
QWidget* ElementoDi(FinestraSchermo* gioco, int k)
{
    if (gioco->objectName() == QLatin1String("Form3"))
        return gioco->findChild<QWidget*>(QStringLiteral("Image1_%1").arg(k));
    return TesseraDi(gioco, k);
}

// Lets a test name the target by tile number: the drop is made on the place where the tile
// bersaglio sits, through the overload that takes a widget.
void TrascinaTessera(FormGioco* gioco, int sorgente, int bersaglio)
{
    TrascinaTessera(gioco, sorgente, TesseraDi(gioco, bersaglio));
}

} // namespace

// Each test follows one pattern: build a folder with one thing wrong in it, take a snapshot of it,
// drive the program through its own buttons and menus, then compare the snapshot again. That last
// comparison checks that the program leaves the teacher's folder as it found it.
class ProvaDatiGuasti : public QObject
{
    Q_OBJECT
public:
    // A case that hangs fails on its own rather than stalling the whole run.
    static void initMain()
    {
        // The limit is in milliseconds, so two minutes for each function. It is set in initMain
        // because Qt Test calls that before the tests start, and a value already given from
        // outside is kept.
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", "120000");
    }

private slots:
    // Qt Test finds tests through the private slots and pairs a test with its table by the _data
    // suffix. Renaming one of the two alone would leave the test without its rows.
    void taleFileIsReadOrRefusedWithItsMessage_data();
    void taleFileIsReadOrRefusedWithItsMessage();
    void unusualTaleNamesFindTheirPicturesAndPhoto_data();
    void unusualTaleNamesFindTheirPicturesAndPhoto();
    void tilePictureIsShownOrReplacedByItsPlaceholder_data();
    void tilePictureIsShownOrReplacedByItsPlaceholder();
    void puzzlePictureOpensThePuzzleOrIsRefusedByName_data();
    void puzzlePictureOpensThePuzzleOrIsRefusedByName();
    void authorPhotoIsShownOrGivesWayToTheFallback_data();
    void authorPhotoIsShownOrGivesWayToTheFallback();
    void brokenFallbackPhotoLeavesTheNameAlone_data();
    void brokenFallbackPhotoLeavesTheNameAlone();
    void realSoundPlayerNeitherBlocksNorStopsTheGame_data();
    void realSoundPlayerNeitherBlocksNorStopsTheGame();
};

// The column caricata decides which of the others count: titolo and primoBrano are compared only
// for a tale that loads, motivo only for one that is refused. The unused ones are left empty in
// each row.
void ProvaDatiGuasti::taleFileIsReadOrRefusedWithItsMessage_data()
{
    QTest::addColumn<FormaFiaba>("forma");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("titoloFile");
    QTest::addColumn<bool>("caricata");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("primoBrano");
    QTest::addColumn<QString>("motivo"); // the second line of the refusal

    // The six passages. With a title and an author in front they make the eight lines of the
    // smallest acceptable tale, which is what otto holds.
    const QByteArray sei = "Parte 1\r\nParte 2\r\nParte 3\r\nParte 4\r\nParte 5\r\nParte 6\r\n";
    const QByteArray otto = "Il lupo\r\nMaestra Anna\r\n" + sei;
    // Five bytes repeated 200,000 times: 1,000,000 bytes with no line end.
    const QByteArray parole = QByteArray("lupo ").repeated(200'000);
    // The length is given because the literal holds NUL bytes, at which a plain conversion would
    // stop. Twelve takes in the literal's own closing NUL as well. Repeated 400 times it makes
    // 4,800 bytes that count as a single line.
    const QByteArray binarioSenzaRighe = QByteArray("\0\x01\x02\xFF\0GIF\0\x7F\0", 12).repeated(400);
    const QByteArray rigaBinaria("\0\x01\x02\xFF\0A\0", 7);
    QByteArray binarioInRighe;
    for (char k = 0; k < 8; ++k)
        binarioInRighe += rigaBinaria + char('0' + k) + '\n';
    // Unbroken binary after the eighth line. It must not matter, as the tale is already complete.
    binarioInRighe += binarioSenzaRighe;
    QByteArray dieciMega = otto;
    // Only what follows the eighth line grows, until the file passes 10 MB. Title and passages
    // stay those of otto, so this row checks that a long tail neither changes nor blocks the tale.
    while (dieciMega.size() < 10 * 1024 * 1024)
        dieciMega += "Una riga del libro intero che la maestra ha incollato qui sotto la fiaba.\r\n";

    QTest::newRow("no TESTI folder") << FormaFiaba::SenzaCartella << QByteArray() << "lupo.TXT" << false << QString()
                                     << QString() << QStringLiteral("Non esiste.");
    QTest::newRow("a directory") << FormaFiaba::Cartella << QByteArray() << "lupo.TXT" << false << QString()
                                 << QString() << QStringLiteral("È una cartella, non un file.");
    // Opening a pipe for reading waits until somebody writes to it. Nobody does here, so a program
    // that opened it would hang and the function timeout would end the run.
    QTest::newRow("a pipe, never opened") << FormaFiaba::Fifo << QByteArray() << "lupo.TXT" << false << QString()
                                          << QString() << QStringLiteral("Non è un file normale.");
    // The link itself looks harmless; its target never reaches an end of file. The reason expected
    // shows that the target's type is what has to be examined.
    QTest::newRow("a link to an endless device")
        << FormaFiaba::LinkADispositivo << QByteArray() << "lupo.TXT" << false << QString() << QString()
        << QStringLiteral("È un dispositivo, non un file.");
    QTest::newRow("empty") << FormaFiaba::Contenuto << QByteArray() << "lupo.TXT" << false << QString() << QString()
                           << FormaSbagliata;
    QTest::newRow("one byte") << FormaFiaba::Contenuto << QByteArray("L") << "lupo.TXT" << false << QString()
                              << QString() << FormaSbagliata;
    QTest::newRow("binary with NUL bytes and no line end") << FormaFiaba::Contenuto << binarioSenzaRighe << "lupo.TXT"
                                                           << false << QString() << QString() << FormaSbagliata;
    // Expected values are decoded as Latin-1, one character for each byte, because the byte 0xFF
    // makes these lines invalid as UTF-8. NUL bytes must survive as characters and not cut the
    // text short.
    QTest::newRow("binary with NUL bytes in eight lines")
        << FormaFiaba::Contenuto << binarioInRighe << "lupo.TXT" << true << QString::fromLatin1(rigaBinaria + '0')
        << QString::fromLatin1(rigaBinaria + '2') << QString();
    QTest::newRow("seven lines") << FormaFiaba::Contenuto << ("Il lupo\r\n" + sei) << "lupo.TXT" << false << QString()
                                 << QString() << FormaSbagliata;
    QTest::newRow("a 1 MB title line") << FormaFiaba::Contenuto << (parole + "\r\nMaestra Anna\r\n" + sei) << "lupo.TXT"
                                       << true << QString::fromLatin1(parole) << "Parte 1" << QString();
    QTest::newRow("a 1 MB passage line") << FormaFiaba::Contenuto
                                         << ("Il lupo\r\nMaestra Anna\r\n" + parole
                                             + "\r\nParte 2\r\nParte 3\r\nParte 4\r\n"
                                               "Parte 5\r\nParte 6\r\n")
                                         << "lupo.TXT" << true << "Il lupo" << QString::fromLatin1(parole) << QString();
    QTest::newRow("10 MB of text in lines") << FormaFiaba::Contenuto << dieciMega << "lupo.TXT" << true << "Il lupo"
                                            << "Parte 1" << QString();
    // Three bytes repeated 3,500,000 times make 10,500,000, below the 16 MB reading limit. The
    // whole file can be read, so the complaint is about its shape and not its size.
    QTest::newRow("10 MB in one line") << FormaFiaba::Contenuto << QByteArray("ab ").repeated(3'500'000) << "lupo.TXT"
                                       << false << QString() << QString() << FormaSbagliata;
    // The fifth line alone is 20 MB, so the eight lines cannot all end within the first 16 MB. The
    // file has the right number of lines, which separates this reason from FormaSbagliata.
    QByteArray rigaEnorme = "Il lupo\r\nMaestra Anna\r\nParte 1\r\nParte 2\r\n";
    rigaEnorme += QByteArray(20 * 1024 * 1024, 'a') + "\r\nParte 4\r\nParte 5\r\nParte 6\r\n";
    QTest::newRow("eight lines, one of them 20 MB")
        << FormaFiaba::Contenuto << rigaEnorme << "lupo.TXT" << false << QString() << QString()
        << QStringLiteral("È troppo grande: le righe da leggere non finiscono entro i primi 16 MB.");
    // The contents are those of a good tale, so the missing permission is the only ground for
    // refusing it.
    QTest::newRow("no permission to read") << FormaFiaba::Illeggibile << otto << "lupo.TXT" << false << QString()
                                           << QString() << QStringLiteral("Non si può leggere: non hai il permesso.");
    // The title expected has no byte-order mark in front: the mark has to choose the decoding and
    // then disappear.
    QTest::newRow("UTF-16 with its byte-order mark")
        << FormaFiaba::Contenuto
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
               QStringLiteral("Il lupo\r\nMaestra Anna\r\nUno\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei\r\n")))
        << "lupo.TXT" << true << "Il lupo"
        << "Uno" << QString();
    // This row and the next fix the boundary on the file title. Three characters are refused even
    // though the contents are good; four are accepted, though nothing remains before the
    // extension.
    QTest::newRow("file title under four characters")
        << FormaFiaba::Contenuto << otto << "a.T" << false << QString() << QString() << FormaSbagliata;
    QTest::newRow("file title of four characters, empty name")
        << FormaFiaba::Contenuto << otto << ".TXT" << true << "Il lupo"
        << "Parte 1" << QString();
}

void ProvaDatiGuasti::taleFileIsReadOrRefusedWithItsMessage()
{
    QFETCH(FormaFiaba, forma);
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, titoloFile);
    QFETCH(bool, caricata);
    QFETCH(QString, titolo);
    QFETCH(QString, primoBrano);
    QFETCH(QString, motivo);
    // Root reads a file whatever its permissions say.
    if (forma == FormaFiaba::Illeggibile && ::geteuid() == 0)
        QSKIP("run as root, who may read any file");
    AmbienteProva ambiente;
    const QString percorso = ambiente.Cartella() + QStringLiteral("/TESTI/") + titoloFile;
    // Each branch puts a different thing at the same path. Only Contenuto and Illeggibile use the
    // contents column.
    switch (forma) {
    case FormaFiaba::Contenuto:
        ambiente.ScriviFile(QStringLiteral("TESTI/") + titoloFile, contenuto);
        break;
    case FormaFiaba::SenzaCartella:
        break;
    case FormaFiaba::Cartella:
        QVERIFY(QDir().mkpath(percorso));
        break;
    case FormaFiaba::Fifo:
        // Creates the parent folder only. The last part of the path must still be free, or mkfifo
        // would fail because something is already there.
        QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0644), 0);
        break;
    case FormaFiaba::LinkADispositivo:
        QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), percorso));
        break;
    case FormaFiaba::Illeggibile:
        ambiente.ScriviFile(QStringLiteral("TESTI/") + titoloFile, contenuto);
        // Leaves the owner write access and nothing else. This comes after writing, and the file
        // still exists, so the refusal cannot be confused with a missing file.
        QVERIFY(QFile::setPermissions(percorso, QFileDevice::WriteOwner));
        break;
    }
    // Taken once the fixture is complete, so that any later difference comes from the program.
    const QStringList prima = Istantanea(ambiente.Cartella());

    // The log is captured only around the choice of the tale. The lines are copied out before
    // reset ends the capture, and what the later screens log is not counted.
    auto registro = std::make_unique<RegistroCatturato>(true);
    FinestraSchermo* menu = MenuConFiaba(ambiente, percorso, titoloFile);
    const QStringList righe = registro->Righe();
    registro.reset();
    QCOMPARE(SoloSchermo(), menu);
    QCOMPARE(Stato().FiabaCaricata, caricata);
    // A refusal leaves exactly one line in the log and a good tale leaves none. This also makes
    // righe[0] valid in the check that follows.
    QCOMPARE(righe.size(), caricata ? 0 : 1);
    if (!caricata)
        QVERIFY2(righe[0].startsWith(QStringLiteral("valdorsa.dati: tale %1 not read: ").arg(percorso)),
                 qPrintable(righe[0]));
    if (!caricata) {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, MessaggioFiabaIllegibile(titoloFile, motivo));
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Errore);
        // After a refusal the program must behave as if no tale had been chosen: the reading
        // button gives its own warning and the menu stays.
        Clicca(menu, "Command3");
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("devi prima scegliere una fiaba"));
        QCOMPARE(SoloSchermo(), menu);
    } else {
        QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
        // DatiFiaba counts from 1, with the title first and the author second, while Brani counts
        // from 0. Brani()[0] is therefore the third line of the file.
        QCOMPARE(Stato().DatiFiaba(1), titolo);
        QCOMPARE(Stato().Brani()[0], primoBrano);
        FinestraSchermo* lettura = ApriDalMenu(menu, "Command3", QStringLiteral("Form1"));
        QVERIFY(lettura);
        // The expected text goes through TestoPerSchermo as well, since what a label displays may
        // differ from the raw text of the tale.
        QCOMPARE(lettura->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 TestoPerSchermo(titolo + QStringLiteral("\r\n") + Stato().DatiFiaba(2)));
        // Only the beginning is compared, because the box goes on with the other passages.
        QVERIFY(lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"))->Testo().startsWith(primoBrano));
        // The menu pointer has to be replaced after each visit: going back brings up a new menu.
        menu = TornaAlMenu(ambiente, lettura);
        QVERIFY(menu);
        // Must be set before the game is opened, so that the deal is the known one when tile 0 is
        // dropped on tile 5 below.
        ambiente.casuale.ultima = QuasiUno;
        // The sentence tiles carry the passages, so a huge one is laid out on a small tile too.
        auto* gioco = static_cast<FormGioco*>(ApriDalMenu(menu, "Command7", QStringLiteral("Form5")));
        QVERIFY(gioco);
        QCOMPARE(static_cast<QLabel*>(TesseraDi(gioco, 0))->text(), primoBrano);
        TrascinaTessera(gioco, 0, 5);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(int(Stato().ContaEsatti), 1);
        QCOMPARE(SoloSchermo(), gioco);
        QVERIFY(TornaAlMenu(ambiente, gioco));
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 2); // the two "Vuoi tornare al menù?"
    }
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaDatiGuasti::unusualTaleNamesFindTheirPicturesAndPhoto_data()
{
    // The name serves for the tale file, its six pictures and the author's photo alike, so each
    // row tests all those lookups at once.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("estensione");
    QTest::newRow("spaces") << "Lupo e capra"
                            << ".TXT";
    QTest::newRow("accent") << "Però"
                            << ".TXT";
    QTest::newRow("apostrophe") << "L'orso e l'ape"
                                << ".TXT";
    QTest::newRow("non-Latin letters") << "Волк"
                                       << ".TXT";
    QTest::newRow("lower-case extension") << "lupo"
                                          << ".txt";
}

void ProvaDatiGuasti::unusualTaleNamesFindTheirPicturesAndPhoto()
{
    QFETCH(QString, nome);
    QFETCH(QString, estensione);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(nome);
    // The complete tale comes with a file ending in .TXT. It is removed and written again under
    // the row's extension, so that in the lower-case row only lupo.txt is there to be found.
    QFile::remove(ambiente.Cartella() + QStringLiteral("/TESTI/") + nome + QStringLiteral(".TXT"));
    const QString titoloFile = nome + estensione;
    // The file begins with the three bytes of the UTF-8 byte-order mark. The title is later
    // compared with the bare name, so the mark must not end up in it.
    const QString percorso = ambiente.ScriviFile(QStringLiteral("TESTI/") + titoloFile,
                                                 "\xEF\xBB\xBF" + nome.toUtf8() + "\r\nAutore di " + nome.toUtf8()
                                                     + "\r\nuno\r\ndue\r\ntre\r\nquattro\r\ncinque\r\nsei\r\n");
    const QStringList prima = Istantanea(ambiente.Cartella());

    FinestraSchermo* menu = MenuConFiaba(ambiente, percorso, titoloFile);
    QVERIFY(Stato().FiabaCaricata);
    // The name kept is the file title without its extension: "Lupo e capra.TXT" gives "Lupo e
    // capra", and "lupo.txt" gives "lupo".
    QCOMPARE(Stato().NomeFiaba, nome);
    QCOMPARE(Stato().DatiFiaba(1), nome);
    auto* gioco = static_cast<FormGioco*>(ApriDalMenu(menu, "Command6", QStringLiteral("Form4")));
    QVERIFY(gioco);
    for (int k = 0; k < 6; ++k)
        QVERIFY2(!Segnaposto(*DisegnoDi(gioco, k)), qPrintable(QString::number(k + 1)));
    // Picture 1 is red, picture 3 blue: each tile has its own file.
    QVERIFY(DisegnoDi(gioco, 0)->pixelColor(10, 10).red() > 200);
    // A threshold and not an exact colour, since JPEG compression shifts colours slightly.
    QVERIFY(DisegnoDi(gioco, 2)->pixelColor(10, 10).blue() > 200);
    Scegli(gioco, "MenuInformazioni");
    auto* foto = gioco->findChild<QLabel*>(QStringLiteral("Image10"));
    QCOMPARE(foto->size(), QSize(134, 170));
    // The size alone would not prove that a photo is shown. ControllaPannello expects Twip(2010)
    // by Twip(2550) of an empty label, which at 15 twips to the pixel is 134 by 170 too.
    QVERIFY(!foto->pixmap().isNull());
    QCOMPARE(gioco->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Autore di ") + nome);
    QVERIFY(TornaAlMenu(ambiente, gioco));
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

namespace {
// One table of picture forms for the three places a picture is shown: stretched on a tile, cut
// into the puzzle, and at its own size as the author's photo.
void TabellaDisegni()
{
    // The three flags say whether the form is usable in each place, and each test reads only its
    // own. The column motivo serves the puzzle alone, which names its reason to the user; it is
    // empty where the puzzle accepts the picture.
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<bool>("suTessera");
    QTest::addColumn<bool>("nelPuzzle");
    QTest::addColumn<bool>("comeFoto");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("missing") << Forma::Mancante << false << false << false << "il file non esiste";
    QTest::newRow("folder missing") << Forma::SenzaCartella << false << false << false << "il file non esiste";
    QTest::newRow("a directory") << Forma::Cartella << false << false << false << "non è un file";
    QTest::newRow("a pipe, never opened") << Forma::Fifo << false << false << false << "non è un file";
    QTest::newRow("empty") << Forma::Vuota << false << false << false << "non è un disegno";
    QTest::newRow("text named .jpg") << Forma::Testo << false << false << false << "non è un disegno";
    QTest::newRow("truncated in its header")
        << Forma::TroncataIntestazione << false << false << false << "non è un disegno";
    // The header is whole and gives the size, so the part that can be decoded is still shown. A
    // cut within the header leaves nothing to show.
    QTest::newRow("truncated in its data") << Forma::TroncataDati << true << true << true << "";
    QTest::newRow("PNG named .jpg") << Forma::PngConNomeJpg << true << true << true << "";
    QTest::newRow("header claiming 65000x65000")
        << Forma::Dichiara65000 << false << false << false << "il disegno è troppo grande da leggere";
    // Read at reduced scale it fits; at its own size it passes Qt's allocation limit.
    QTest::newRow("header claiming 12000x9000") << Forma::Dichiara12000x9000 << true << true << false << "";
    QTest::newRow("header claiming 20000x20000") << Forma::Dichiara20000 << true << true << false << "";
    // At four bytes a pixel this is 6000 x 4500 x 4 = 108 MB, which stays under Qt's allocation
    // limit. It is the large form that can also be shown at its own size.
    QTest::newRow("real 6000x4500 photo") << Forma::Vera6000x4500 << true << true << true << "";
    // 1.6 GB decoded whole, 25 MB at an eighth of its size.
    QTest::newRow("real 20000x20000 picture") << Forma::Vera20000 << true << true << false << "";
}
} // namespace

void ProvaDatiGuasti::tilePictureIsShownOrReplacedByItsPlaceholder_data()
{
    TabellaDisegni();
}

// Breaks picture 1 only and expects the other five to appear. The exception is the form that
// removes the whole folder, where all six are lost.
void ProvaDatiGuasti::tilePictureIsShownOrReplacedByItsPlaceholder()
{
    QFETCH(Forma, forma);
    QFETCH(bool, suTessera);
    AmbienteProva ambiente;
    const QString percorso = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // Written after the complete tale, so that it replaces the good picture 1.
    ScriviDisegno(ambiente, QStringLiteral("immagini/lupo1.jpg"), forma, QSize(80, 60));
    const QStringList prima = Istantanea(ambiente.Cartella());
    FinestraSchermo* menu = MenuConFiaba(ambiente, percorso, QStringLiteral("lupo.TXT"));
    QVERIFY(Stato().FiabaCaricata);
    ambiente.casuale.ultima = QuasiUno;

    // Each white card says which picture it stands for, once each time a game is opened.
    QStringList attese;
    // Created after the tale is chosen and kept through all three games, so that its lines can be
    // compared with the expected list built up in the loop.
    const RegistroCatturato registro(true);
    // The three games with pictures. Command7 is left out because its tiles carry sentences.
    const std::pair<const char*, const char*> giochi[] = {
        {"Command4", "Form2"}, {"Command5", "Form3"}, {"Command6", "Form4"}};
    for (const auto& [pulsante, nomeSchermo] : giochi) {
        auto* gioco = static_cast<FormGioco*>(ApriDalMenu(menu, pulsante, QString::fromLatin1(nomeSchermo)));
        QVERIFY2(gioco, nomeSchermo);
        for (int k = 0; k < 6; ++k) {
            const QImage* disegno = DisegnoDi(gioco, k);
            QVERIFY(disegno);
            // Holds for the white card too: both are made to the size of the widget that shows
            // them.
            QCOMPARE(disegno->size(), ElementoDi(gioco, k)->size());
            // For a missing lupo1.jpg this is false for k = 0 and true for 1 to 5: one log line a
            // game, three in all. With the folder gone it is false for every k: six lines a game,
            // eighteen in all.
            const bool mostrato = forma == Forma::SenzaCartella ? false : k > 0 || suTessera;
            QVERIFY2(Segnaposto(*disegno) != mostrato,
                     qPrintable(QStringLiteral("%1 picture %2").arg(QLatin1String(nomeSchermo)).arg(k + 1)));
            if (!mostrato)
                attese << QStringLiteral("valdorsa.dati: picture %1/immagini/lupo%2.jpg cannot be read or decoded: a "
                                         "white card instead")
                              .arg(ambiente.Cartella())
                              .arg(k + 1);
        }
        // The game goes on whatever the pictures: a right drop counts.
        TrascinaTessera(gioco, 0, 5);
        QCOMPARE(int(Stato().ContaEsatti), 1);
        QCOMPARE(SoloSchermo(), gioco);
        menu = TornaAlMenu(ambiente, gioco);
        QVERIFY(menu);
    }
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 3); // "Vuoi tornare al menù?" only: tiles never ask
    // Both lists are sorted because the order in which a game reads its pictures is not part of
    // the check. Repeated lines stay, so a message given twice by one game would still be noticed.
    QStringList righe = registro.Righe();
    righe.sort();
    attese.sort();
    QCOMPARE(righe, attese);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaDatiGuasti::puzzlePictureOpensThePuzzleOrIsRefusedByName_data()
{
    TabellaDisegni();
}

// Tries the same picture by two ways in, from the menu and from a puzzle already open. A refusal
// must leave the user where they were, with one message.
void ProvaDatiGuasti::puzzlePictureOpensThePuzzleOrIsRefusedByName()
{
    QFETCH(Forma, forma);
    QFETCH(bool, nelPuzzle);
    QFETCH(QString, motivo);
    AmbienteProva ambiente;
    // Kept out of immagini, which one case removes.
    const QString buono = ambiente.ScriviJpeg(QStringLiteral("altri/buono.jpg"), QSize(320, 240), Qt::blue);
    const QString guasto = ambiente.Cartella() + QStringLiteral("/immagini/mare.jpg");
    ScriviDisegno(ambiente, QStringLiteral("immagini/mare.jpg"), forma, QSize(320, 240));
    const QStringList prima = Istantanea(ambiente.Cartella());
    // Built for all rows but compared only where the picture is refused; elsewhere the reason is
    // empty.
    const QString rifiuto = QStringLiteral("Non riesco ad aprire il disegno \"mare.jpg\": %1.").arg(motivo);

    // From the menu's "gioca".
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ambiente.dialoghi.file = {{guasto, QStringLiteral("mare.jpg")}};
    Clicca(menu, "Command8");
    if (nelPuzzle) {
        // The cast gives null if any other screen is on display, so the check below also proves
        // that the puzzle opened.
        auto* puzzle = qobject_cast<FormPuzzle*>(SoloSchermo());
        QVERIFY(puzzle);
        QCOMPARE(puzzle->Componente()->disposizione().size(), 16);
        QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
        menu = TornaAlMenu(ambiente, puzzle);
        QVERIFY(menu);
    } else {
        // The same menu must remain, not a new one.
        QCOMPARE(SoloSchermo(), menu);
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, rifiuto);
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Errore);
    }

    // From "Cambia disegno" on a puzzle in progress.
    ambiente.dialoghi.file = {{buono, QStringLiteral("buono.jpg")}};
    Clicca(menu, "Command8");
    auto* puzzle = qobject_cast<FormPuzzle*>(SoloSchermo());
    QVERIFY(puzzle);
    Tesselario* componente = puzzle->Componente();
    // A copy of the arrangement before the change, to be compared after a refusal.
    const QList<int> inCorso = componente->disposizione();
    QCOMPARE(inCorso.size(), 16);
    // The first half has already left messages behind: the question on leaving or the refusal. The
    // second half therefore counts from here and not from zero.
    const qsizetype messaggi = ambiente.dialoghi.messaggi.size();
    ambiente.dialoghi.file = {{guasto, QStringLiteral("mare.jpg")}};
    Scegli(puzzle, "mnuDisegno");
    QCOMPARE(SoloSchermo(), puzzle);
    if (nelPuzzle) {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), messaggi);
        // Only the number of pieces is checked, because a new picture may bring a new arrangement.
        QCOMPARE(componente->disposizione().size(), 16);
    } else {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), messaggi + 1);
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, rifiuto);
        // After a refusal each piece must be where it was, so the puzzle in progress is not lost.
        QCOMPARE(componente->disposizione(), inCorso);
    }
    QVERIFY(TornaAlMenu(ambiente, puzzle));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

namespace {
// The author panel over the reading screen and over a game, each opened from the menu.
// fotoMancate: the photos that are not shown, in the order tried; each says so when the panel opens.
void ControllaPannello(AmbienteProva& ambiente, const QString& percorso, QSize attesa, const QStringList& fotoMancate)
{
    // An invalid attesa means that no photo is expected. A check that fails in here marks the row
    // as failed but returns only from this helper, so the caller still goes on to its own snapshot
    // check.
    FinestraSchermo* menu = MenuConFiaba(ambiente, percorso, QStringLiteral("lupo.TXT"));
    QVERIFY(Stato().FiabaCaricata);
    const std::pair<const char*, const char*> schermi[] = {{"Command3", "Form1"}, {"Command5", "Form3"}};
    for (const auto& [pulsante, nomeSchermo] : schermi) {
        FinestraSchermo* schermo = ApriDalMenu(menu, pulsante, QString::fromLatin1(nomeSchermo));
        QVERIFY2(schermo, nomeSchermo);
        // Starts just before the panel opens, so that the lines counted are those of the photos
        // alone.
        auto registro = std::make_unique<RegistroCatturato>(true);
        Scegli(schermo, "MenuInformazioni");
        const QStringList righe = registro->Righe();
        registro.reset();
        QCOMPARE(righe.size(), fotoMancate.size());
        for (qsizetype k = 0; k < righe.size(); ++k)
            QVERIFY2(righe[k].startsWith(QStringLiteral("valdorsa.dati: author photo %1/fotografie/%2 not shown: ")
                                             .arg(ambiente.Cartella(), fotoMancate[k])),
                     qPrintable(righe[k]));
        auto* pannello = schermo->findChild<QWidget*>(QStringLiteral("Frame1"));
        QVERIFY(pannello->isVisible());
        auto* foto = pannello->findChild<QLabel*>(QStringLiteral("Image10"));
        // A default QSize is -1 by -1 and therefore not valid.
        if (attesa.isValid()) {
            QVERIFY(!foto->pixmap().isNull());
            QCOMPARE(foto->pixmap().size(), attesa);
            QCOMPARE(foto->size(), attesa);
        } else {
            QVERIFY(foto->pixmap().isNull());
            // Without a photo the label must keep the size given in twips and not shrink to
            // nothing.
            QCOMPARE(foto->size(), QSize(Twip(2010), Twip(2550)));
        }
        auto* nome = pannello->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(nome->text(), QStringLiteral("Autore di lupo"));
        // The click is sent to the window and not to the label, at a point translated into the
        // screen's coordinates, so it is routed as a real one would be. Clicking the name closes
        // the panel.
        QTest::mouseClick(schermo->windowHandle(), Qt::LeftButton, {}, nome->mapTo(schermo, QPoint(3, 3)));
        QVERIFY(!pannello->isVisible());
        QCOMPARE(SoloSchermo(), schermo);
        menu = TornaAlMenu(ambiente, schermo);
        QVERIFY(menu);
    }
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 2); // "Vuoi tornare al menù?" only: the panel never asks
}
} // namespace

void ProvaDatiGuasti::authorPhotoIsShownOrGivesWayToTheFallback_data()
{
    TabellaDisegni();
}

void ProvaDatiGuasti::authorPhotoIsShownOrGivesWayToTheFallback()
{
    QFETCH(Forma, forma);
    QFETCH(bool, comeFoto);
    AmbienteProva ambiente;
    const QString percorso = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // The fallback is 100x120 and the author's photo 134x170, so the size on display tells which
    // was used. It is written before the form under test, because one form removes the whole
    // folder and must take the fallback with it.
    ambiente.ScriviJpeg(QStringLiteral("fotografie/valdorsa2.jpg"), QSize(100, 120), Qt::yellow);
    ScriviDisegno(ambiente, QStringLiteral("fotografie/lupo.jpg"), forma, QSize(134, 170));
    const QStringList prima = Istantanea(ambiente.Cartella());
    // Three outcomes. A missing file gives 100x120, the fallback; a PNG named .jpg gives its own
    // 134x170; the form without a folder gives an invalid size, since both photos are gone.
    const QSize attesa = forma == Forma::SenzaCartella ? QSize()
                         : comeFoto                    ? DimensioneNaturale(forma, QSize(134, 170))
                                                       : QSize(100, 120);
    // Follows the same three cases: both names when the folder is gone, none when the author's
    // photo is shown, otherwise just the author's.
    const QStringList mancate = forma == Forma::SenzaCartella
                                    ? QStringList{QStringLiteral("lupo.jpg"), QStringLiteral("valdorsa2.jpg")}
                                : comeFoto ? QStringList()
                                           : QStringList{QStringLiteral("lupo.jpg")};
    ControllaPannello(ambiente, percorso, attesa, mancate);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaDatiGuasti::brokenFallbackPhotoLeavesTheNameAlone_data()
{
    TabellaDisegni();
}

void ProvaDatiGuasti::brokenFallbackPhotoLeavesTheNameAlone()
{
    QFETCH(Forma, forma);
    QFETCH(bool, comeFoto);
    AmbienteProva ambiente;
    const QString percorso = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // With the author's own photo gone, the panel has to try the fallback in every row, and
    // lupo.jpg always heads the list of those not shown.
    QFile::remove(ambiente.Cartella() + QStringLiteral("/fotografie/lupo.jpg"));
    ScriviDisegno(ambiente, QStringLiteral("fotografie/valdorsa2.jpg"), forma, QSize(100, 120));
    const QStringList prima = Istantanea(ambiente.Cartella());
    QStringList mancate{QStringLiteral("lupo.jpg")};
    if (!comeFoto)
        mancate << QStringLiteral("valdorsa2.jpg");
    // If the fallback cannot be shown either, no size is expected and the panel is left with the
    // name alone.
    ControllaPannello(ambiente, percorso, comeFoto ? DimensioneNaturale(forma, QSize(100, 120)) : QSize(), mancate);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaDatiGuasti::realSoundPlayerNeitherBlocksNorStopsTheGame_data()
{
    // The wrong cue no.wav takes each form; the four right cues are plain PCM, as a teacher who
    // replaced one file would leave them.
    QTest::addColumn<QByteArray>("contenuto");
    // A plain string here, not the picture enum: "file" writes contenuto to no.wav, "directory"
    // makes a folder with that name, and "no folder" leaves out the right cues as well.
    QTest::addColumn<QString>("forma");
    QTest::addColumn<Effetto>("effettoNo");
    // One second of silence: 44,100 samples of two bytes each.
    const QByteArray secondo = Silenzio(44100 * 2);
    QTest::newRow("plain 16-bit PCM") << Wav(1, 1, 44100, 16, secondo) << "file" << Effetto::Pronto;
    QTest::newRow("no suoni folder") << QByteArray() << "no folder" << Effetto::Nessuno;
    QTest::newRow("a directory named no.wav") << QByteArray() << "directory" << Effetto::Nessuno;
    QTest::newRow("empty") << QByteArray() << "file" << Effetto::Errore;
    QTest::newRow("text named .wav") << QByteArray("RIFF? no, a shopping list\r\n") << "file" << Effetto::Errore;
    // Twelve bytes are only the RIFF opening, with neither a format nor any samples after it.
    QTest::newRow("header only") << Wav(1, 1, 44100, 16, {}).left(12) << "file" << Effetto::Errore;
    QTest::newRow("IMA ADPCM") << Wav(0x11, 1, 44100, 4, Silenzio(256 * 40), QByteArray("\x02\x00\xF9\x01", 4))
                               << "file" << Effetto::Errore;
    QTest::newRow("32-bit float") << Wav(3, 1, 44100, 32, Silenzio(44100 * 4)) << "file" << Effetto::Errore;
    // Whether these two play depends on the audio device; they must settle either way.
    QTest::newRow("24-bit PCM") << Wav(1, 1, 44100, 24, Silenzio(44100 * 3)) << "file" << Effetto::Assestato;
    // The last argument is the length declared for the data, 4,294,967,280 bytes, while only
    // 88,200 follow.
    QTest::newRow("data chunk claiming 4 GB")
        << Wav(1, 1, 44100, 16, secondo, {}, 0xFFFFFFF0u) << "file" << Effetto::Assestato;
}

void ProvaDatiGuasti::realSoundPlayerNeitherBlocksNorStopsTheGame()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, forma);
    QFETCH(Effetto, effettoNo);
    // The sound backend keeps one sample cache for the whole process, and a file it never finishes
    // loading stalls it for every later case: each case runs alone in a child run of this program.
    if (!qEnvironmentVariableIsSet("VALDORSA_CASO_ISOLATO")) {
        // The environment variable is also what ends the recursion: the child finds it set, skips
        // this block and runs the case itself.
        QProcess figlio;
        // A child killed for hanging cannot remove its fixture; this folder takes it away.
        QTemporaryDir radice;
        QProcessEnvironment ambienteFiglio = QProcessEnvironment::systemEnvironment();
        ambienteFiglio.insert(QStringLiteral("VALDORSA_CASO_ISOLATO"), QStringLiteral("1"));
        ambienteFiglio.insert(QStringLiteral("TMPDIR"), radice.path());
        figlio.setProcessEnvironment(ambienteFiglio);
        // Output and errors arrive in one stream, so readAll below gives the whole report in
        // order.
        figlio.setProcessChannelMode(QProcess::MergedChannels);
        // The argument has Qt Test's form "function:row", which runs this one row and no other.
        figlio.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("realSoundPlayerNeitherBlocksNorStopsTheGame:")
                      + QString::fromUtf8(QTest::currentDataTag())});
        // A case takes well under a second, a failing one a few; ten is a hang.
        const bool finito = figlio.waitForFinished(10000);
        // The second wait lets the killed child really end before its temporary folder is removed.
        if (!finito) {
            figlio.kill();
            figlio.waitForFinished();
        }
        // All three are needed: a hang, a crash and a failed check show up in different ways. The
        // exit code of a Qt Test program is zero only when nothing failed.
        const bool riuscito = finito && figlio.exitStatus() == QProcess::NormalExit && figlio.exitCode() == 0;
        const QByteArray uscita =
            (finito ? "the run failed; its output:\n" : "the run hung; its output:\n") + figlio.readAll();
        QVERIFY2(riuscito, uscita.constData());
        return;
    }

    // Built before the world that points at it, so that it outlives every screen.
    SuonoQt suono;
    AmbienteProva ambiente;
    // From here the program plays through the real player. It is set before any game opens, and
    // its effects are found later as children of suono.
    Piattaforma().suono = &suono;
    const QString percorso = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString no = ambiente.Cartella() + QStringLiteral("/suoni/no.wav");
    if (forma != QLatin1String("no folder")) {
        // The four right cues last a tenth of a second each: 4,410 samples of two bytes.
        for (int k = 1; k <= 4; ++k)
            ambiente.ScriviFile(QStringLiteral("suoni/si%1.wav").arg(k), Wav(1, 1, 44100, 16, Silenzio(4410 * 2)));
        if (forma == QLatin1String("file"))
            ambiente.ScriviFile(QStringLiteral("suoni/no.wav"), contenuto);
        else
            QVERIFY(QDir().mkpath(no));
    }
    const QStringList prima = Istantanea(ambiente.Cartella());
    FinestraSchermo* menu = MenuConFiaba(ambiente, percorso, QStringLiteral("lupo.TXT"));
    ambiente.casuale.ultima = QuasiUno;
    auto* gioco = static_cast<FormGioco*>(ApriDalMenu(menu, "Command7", QStringLiteral("Form5")));
    QVERIFY(gioco);

    // Looked up again at each call, because effects can come and go between one drop and the next.
    const auto effetti = [&] { return suono.findChildren<QSoundEffect*>(); };
    // Settled means past both Null and Loading, whether in Ready or in Error. With no effects at
    // all it is true at once, as in the case without a folder.
    const auto assestati = [&] {
        for (QSoundEffect* e : effetti())
            if (e->status() == QSoundEffect::Loading || e->status() == QSoundEffect::Null)
                return false;
        return true;
    };
    // Wrong, right, wrong again: the second wrong cue is the same file, tried afresh if it failed.
    // All three drops are made before anything is checked, so that a stalled backend shows as what it
    // does to the program: its end hangs when the player goes. A cue settles within milliseconds.
    bool assestatiOgniVolta = true;
    for (const int sorgente : {1, 0, 2}) {
        TrascinaTessera(gioco, sorgente, 5);
        // The operator &= evaluates its right side even after a failure, so the wait follows all
        // three drops. At worst they take 3 x 2 = 6 seconds, still within the ten the parent
        // allows.
        assestatiOgniVolta &= QTest::qWaitFor(assestati, 2000);
    }
    // Clears away effects already due for deletion, so that the counts below include only living
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(assestatiOgniVolta, "a cue stayed in Loading: it neither played nor gave the alert");

    // Tiles 1 and 2 on place 5 are wrong and tile 0 is right, so two errors and one success,
    // whatever the state of the sound files.
    QCOMPARE(int(Stato().ContaErrati), 2);
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(gioco->findChild<QLabel*>(QStringLiteral("EtichettaErrati"))->text(), QStringLiteral(" 2"));
    QCOMPARE(gioco->findChild<QLabel*>(QStringLiteral("EtichettaEsatti"))->text(), QStringLiteral(" 1"));
    int perNo = 0;
    for (QSoundEffect* e : effetti()) {
        // Any effect not for no.wav belongs to a right cue, which is a good file and must be ready
        // to play.
        if (e->source() != QUrl::fromLocalFile(no)) {
            QCOMPARE(e->status(), QSoundEffect::Ready);
            continue;
        }
        ++perNo;
        // A file that cannot be played leaves either no effect or one in Error, whose alert sounded.
        if (effettoNo == Effetto::Pronto)
            QCOMPARE(e->status(), QSoundEffect::Ready);
        else if (effettoNo == Effetto::Errore)
            QCOMPARE(e->status(), QSoundEffect::Error);
    }
    // Two wrong drops must not leave two effects for the same file.
    QVERIFY(perNo <= 1);
    if (effettoNo == Effetto::Nessuno)
        QCOMPARE(perNo, 0);
    if (effettoNo == Effetto::Pronto)
        QCOMPARE(perNo, 1);
    // The single right drop leaves one effect for its cue; without the folder there is nothing to
    // load and so none.
    QCOMPARE(effetti().size() - perNo, forma == QLatin1String("no folder") ? 0 : 1);
    QCOMPARE(SoloSchermo(), gioco);
    QVERIFY(TornaAlMenu(ambiente, gioco));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// Supplies main, which calls initMain and creates the application. The include after it brings in
// the meta-object code, needed here because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ProvaDatiGuasti)
#include "test_bad_data.moc"
