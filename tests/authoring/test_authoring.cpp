// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/command_line.h"
#include "authoring/folder_check.h"
#include "authoring/picture_import.h"
#include "authoring/tale_saver.h"
#include "authoring/tale_writer.h"
#include "authoring/tile_fit.h"
#include "authoring/user_folder.h"
#include "games/game_screen.h"
#include "platform/data_folder.h"
#include "platform/error_reason.h"
#include "platform/twips.h"
#include "shell/navigation.h"
#include "shell/shared_state.h"
#include "tales/tale_reader.h"
#include "tests/support/broken_files.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"
#include "tests/support/heif_builder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>

using Guasto = std::function<void(const AmbienteProva&)>;
// Qt Test keeps the cells of a data table as QVariant, so a column of functions needs its type
// registered, and the macro must stand outside any namespace. A row can then hold its damage as
// code to be run later: the _data function only describes it, and the test body runs it on the
// folder it has just built for that row.
Q_DECLARE_METATYPE(Guasto)

namespace {

// QStringLiteral takes nothing but a string literal, so the macro must expand to a quoted path; a
// path held in a variable would not compile here.
const QString DatiDiEsempio = QStringLiteral(VALDORSA_CARTELLA_DATI);

// A sound folder: one complete tale, the fallback photo and the five cues.
void ScriviCartellaSana(const AmbienteProva& ambiente)
{
    // The starting point of the tests that look for findings. It must give none by itself, because
    // those tests count the findings exactly; whatever the check learns to ask of a folder has to
    // be added here too.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // The size stays small enough not to be told as larger than the photo's place, which would add
    // a finding to every row that expects one or none.
    ambiente.ScriviJpeg(QStringLiteral("fotografie/valdorsa2.jpg"), QSize(100, 120), Qt::yellow);
    // All five must be there, since a missing cue is a finding of its own. 4410 samples of 2 bytes
    // at 44100 Hz make a tenth of a second of silence.
    for (const char* nome : {"si1", "si2", "si3", "si4", "no"})
        ambiente.ScriviFile(QStringLiteral("suoni/%1.wav").arg(QLatin1String(nome)),
                            Wav(1, 1, 44100, 16, Silenzio(4410 * 2)));
}

// Each item becomes one line ended by CR LF, the last one included, so the number of items is the
// number of lines. An empty item stays as an empty line: "Uno", "", "Due" gives
// "Uno\r\n\r\nDue\r\n", three lines.
QByteArray Testo(const QList<QByteArray>& righe)
{
    return righe.join("\r\n") + "\r\n";
}

// Replaces the whole tale of the sound folder and leaves its pictures and photo alone. The lines
// are captured by value because the list passed in is gone by the time the test body runs the
// function; the other helpers that return a Guasto copy their arguments for the same reason.
Guasto ScriviFiabaGuasta(const QList<QByteArray>& righe)
{
    return
        [righe](const AmbienteProva& ambiente) { ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"), Testo(righe)); };
}

Guasto Disegno(const QString& relativo, Forma forma, QSize dimensione)
{
    return [=](const AmbienteProva& ambiente) { ScriviDisegno(ambiente, relativo, forma, dimensione); };
}

// QFile::rename does not overwrite, and its result is not looked at. A wrong name in a row
// therefore leaves the folder as it was, and shows up as a finding or a change that the row
// expects and does not get.
Guasto Rinomina(const QString& da, const QString& a)
{
    return [=](const AmbienteProva& ambiente) {
        QFile::rename(ambiente.Cartella() + QLatin1Char('/') + da, ambiente.Cartella() + QLatin1Char('/') + a);
    };
}

Guasto Scrivi(const QString& relativo, const QByteArray& contenuto)
{
    return [=](const AmbienteProva& ambiente) { ambiente.ScriviFile(relativo, contenuto); };
}

// The entry of voci/ that the check is to look at, written as the guard's other callers meet it.
Guasto Voce(const QString& nome, const QByteArray& contenuto)
{
    // The path is relative to the data folder, and the name alone ties a recording to its tale and
    // part: lupo0.wav is the title and author of lupo.TXT, lupo1.wav its first part.
    return Scrivi(QStringLiteral("voci/") + nome, contenuto);
}

// For entries of voci/ that are no ordinary file, such as a folder or a FIFO. They have no picture
// size, so an empty QSize is passed on.
Guasto VoceDiForma(const QString& nome, Forma forma)
{
    return [=](const AmbienteProva& ambiente) { ScriviDisegno(ambiente, QStringLiteral("voci/") + nome, forma, {}); };
}

QByteArray SecondiDiVoce(int secondi, quint16 bit = 16, quint32 frequenza = 16000)
{
    // Bytes of one mono channel: rate times bytes per sample times seconds. The defaults give
    // 16000 * 16 / 8 * 1 = 32000 bytes for a second, and 8 bits give 16000. Wav is handed the same
    // rate and width, so the header and the data agree on the length that the check works out.
    return Wav(1, 1, frequenza, bit, Silenzio(int(frequenza) * bit / 8 * secondi));
}

// Encodes in memory, so that a row can be given its bytes while the table is being filled, before
// there is any folder to write them in.
QByteArray Jpeg(const QImage& immagine)
{
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "JPEG", 90);
    return byte;
}

// A picture of fine random grey squares, sharp to the last pixel.
QByteArray Quadretti(QSize dimensione)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    // A fixed seed makes the same picture at every run, so a result near the blur limit cannot
    // change from one run to the next.
    std::uint32_t seme = 12345;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition; with a signed seed the overflow
            // would be undefined. The grey is taken from bits 16 to 23 because the lowest bits of
            // such a generator repeat after a few steps and would draw a regular pattern.
            seme = seme * 1103515245u + 12345u;
            const int v = int((seme >> 16) & 0xFF);
            immagine.setPixelColor(x, y, QColor(v, v, v));
        }
    return Jpeg(immagine);
}

// What is left of a photo blurred past recognition: light and shade, with no edge anywhere.
QByteArray Sfumata(QSize dimensione)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            // Two full waves each way, so neighbouring pixels hardly differ. The value stays
            // between 28 and 228 around a middle of 128: it never leaves the range of a colour
            // channel, and the picture is bright enough that blur is the one thing to be told
            // about it.
            const double v =
                128 + 100 * std::sin(4 * M_PI * x / dimensione.width()) * std::cos(4 * M_PI * y / dimensione.height());
            immagine.setPixelColor(x, y, QColor(int(v), int(v * 0.8), int(v * 0.6)));
        }
    return Jpeg(immagine);
}

// A flat colour has no edges either, yet the rows that use it expect a single finding, about
// darkness: a very dark picture must not be told as blurred too.
QByteArray Tinta(QSize dimensione, QColor colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return Jpeg(immagine);
}

Guasto Copia(const QString& da, const QString& a)
{
    return [=](const AmbienteProva& ambiente) {
        // QFile::copy refuses to write over an existing file, and the sound folder already has the
        // target. Without the removal the copy would fail silently and the two pictures would stay
        // different.
        QFile::remove(ambiente.Cartella() + QLatin1Char('/') + a);
        QFile::copy(ambiente.Cartella() + QLatin1Char('/') + da, ambiente.Cartella() + QLatin1Char('/') + a);
    };
}

// A byte array in UTF-8, so left(n) counts bytes, not letters. The é of "sé" takes bytes 112 and
// 113, counted from 0: left(113) would cut it in half and leave an invalid character at the end.
// The lengths used below, 90, 110, 140 and 160, all fall between whole characters.
const QByteArray Lunga = "C'era una volta un lupo che viveva nel bosco fitto e scuro, dove ogni mattina andava a "
                         "cercare da mangiare per sé e per i suoi sette lupacchiotti, che lo aspettavano nella tana "
                         "sotto la grande quercia vicino al fiume.";

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot whose name ends in _data
// fills the table of the slot with the same name without the suffix, which then runs once for each
// row, so the two must be renamed together. Tests that damage or write a folder build their own
// inside the body, and no row sees what another has left.
class ProvaAutore : public QObject
{
    Q_OBJECT
private slots:
    void sampleDataFolderIsSound();
    void brokenFolderGetsOneFindingPerFault_data();
    void brokenFolderGetsOneFindingPerFault();
    void partFitsWhereTheGamesTileShowsItWhole_data();
    void partFitsWhereTheGamesTileShowsItWhole();
    void largerFontShrinksAPartAndTellsOnlyOfOneItMustCut();
    void commandLineChecksWithTheFoldersOwnWriting();
    void commandLineCheckPrintsOneLinePerFindingAndExitStatus();
    void commandLineRepairsTheSlipsOfATaleTypedByHand_data();
    void commandLineRepairsTheSlipsOfATaleTypedByHand();
    void findingsArriveWhileTheTalesAreStillBeingChecked();
    void systemErrorReadsAsItalian_data();
    void systemErrorReadsAsItalian();
    void fullDiskIsNamedAfterARealWrite();
    void refusedTaleGetsItsRealReasonFromCheckAndTool_data();
    void refusedTaleGetsItsRealReasonFromCheckAndTool();
    void commandLineMakesTheTeachersOwnFolderKeepingWhatIsThere();
    void taleWrittenByTheToolReadsBackToTheSameTexts_data();
    void taleWrittenByTheToolReadsBackToTheSameTexts();
    void fileTitleComesFromTheTitleAndRefusesTakenNames_data();
    void fileTitleComesFromTheTitleAndRefusesTakenNames();
    void pictureIsPreparedUprightInItsPlacesShape_data();
    void pictureIsPreparedUprightInItsPlacesShape();
    void phonePhotoObeysTheAllocationLimitAndSaysWhatToDo();
    void savedTaleReadsBackAndTheCheckFindsItSound();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
};

void ProvaAutore::sampleDataFolderIsSound()
{
    // Looks at the sample folder where it stands, without a copy, so a slip in a sample tale,
    // picture or sound fails here.
    const QList<Rilievo> rilievi = ControllaCartella(DatiDiEsempio);
    QStringList righe;
    for (const Rilievo& rilievo : rilievi)
        righe << RigaRilievo(rilievo);
    // The message carries every finding as the tool would print it, so a failure says which files
    // to mend and not just that some are wrong.
    QVERIFY2(rilievi.isEmpty(), qPrintable(righe.join(u'\n')));
}

// Each row damages the sound folder in one way. The damage has to lead to one finding, not to a
// second one by its side effects, because the body compares the count: a fault that also made a
// part empty, or a photo too large, would fail the row even with the right text in the list.
void ProvaAutore::brokenFolderGetsOneFindingPerFault_data()
{
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("problema"); // part of the one finding expected; none when empty

    const QList<QByteArray> otto = {"Il lupo", "Nonna Ada", "Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    const QString fiaba = QStringLiteral("TESTI/lupo.TXT");
    const auto con = [&](int riga, const QByteArray& testo) {
        QList<QByteArray> righe = otto;
        righe[riga] = testo;
        return righe;
    };

    // The control for all the other rows: if the sound folder had a fault of its own, this row
    // would fail and say so.
    QTest::newRow("nothing wrong") << Guasto([](const AmbienteProva&) {}) << QString() << QString();
    // The program never reads the tool's originals, however odd or left behind.
    QTest::newRow("originals, one of a tale gone") << Guasto([](const AmbienteProva& ambiente) {
        ambiente.ScriviFile(QStringLiteral("originali/lupo1.jpg"), Quadretti({2400, 1000}));
        ambiente.ScriviFile(QStringLiteral("originali/lupo1.ritaglio"), "non un ritaglio");
        ambiente.ScriviFile(QStringLiteral("originali/orso.foto.jpg"), "non una foto");
    }) << QString() << QString();
    // Too few lines and too many are different faults. Seven lines give no tale at all, as
    // FiabaDaRighe refuses them, while the ten of the next row are read as far as the eighth and
    // only the surplus is told.
    QTest::newRow("seven lines") << ScriviFiabaGuasta(otto.mid(0, 7)) << fiaba << "ha 7 righe, ma una fiaba ne ha otto";
    QTest::newRow("ten lines") << ScriviFiabaGuasta(otto + QList<QByteArray>{"Sette", "Otto"}) << fiaba
                               << "ha più di otto righe: il programma legge solo le prime otto";
    // Read as they stand, the first eight of these thirteen lines are the title, the author,
    // "Uno", "", "Due", "", "Tre" and "". Parts 2, 4 and 6 come out empty and the last three
    // sentences are lost, yet the teacher must get one finding that names the cause, not one for
    // each empty part and another for the surplus.
    QTest::newRow("blank lines typed between the parts")
        << ScriviFiabaGuasta(
               {"Il lupo", "Nonna Ada", "Uno", "", "Due", "", "Tre", "", "Quattro", "", "Cinque", "", "Sei"})
        << fiaba << "nei giochi lasciano tessere vuote che non si possono mai sistemare";
    // Eight good lines and then three blank ones, the last made of two spaces. Lines past the
    // eighth are a fault only when there is text in them that the program would not show.
    QTest::newRow("trailing blank lines are no fault")
        << Scrivi(fiaba, Testo(otto) + "\r\n\r\n  \r\n") << QString() << QString();
    QTest::newRow("an empty part") << ScriviFiabaGuasta(con(3, "")) << fiaba << "la parte 2 (riga 4) è vuota";
    QTest::newRow("a part of blanks only")
        << ScriviFiabaGuasta(con(7, "   ")) << fiaba << "la parte 6 (riga 8) è vuota";
    QTest::newRow("no title") << ScriviFiabaGuasta(con(0, "")) << fiaba << "manca il titolo";
    // con(6, ...) replaces part 5 with the text of part 2, found at index 3. The finding names
    // both parts, the earlier first.
    QTest::newRow("two identical parts") << ScriviFiabaGuasta(con(6, "Due")) << fiaba << "le parti 2 e 5 sono uguali";
    QTest::newRow("a part too long for the tile")
        << ScriviFiabaGuasta(con(2, Lunga)) << fiaba << "la parte 1 non entra";
    // One word without a space gives the wrapping no place to break, so this tries the width of
    // the tile where the row before tries its height.
    QTest::newRow("a word too long for the tile")
        << ScriviFiabaGuasta(con(4, "Supercalifragilistichespiralidosoeanchedipiùancoraeancora")) << fiaba
        << "la parte 3 non entra";
    // The sound tale stays beside the extra file in this row and the next three, so the finding is
    // about a stray entry of TESTI and not about a missing tale.
    QTest::newRow("a name the chooser does not list")
        << Scrivi(QStringLiteral("TESTI/lupo2.doc"), Testo(otto)) << "TESTI/lupo2.doc"
        << "il nome non finisce con .TXT";
    // "a.T" has three characters, one fewer than NomeBaseFiaba needs to give a base name. The
    // check has to answer with the ordinary finding about the name and not trip on the missing
    // base.
    QTest::newRow("a file title under four characters")
        << Scrivi(QStringLiteral("TESTI/a.T"), Testo(otto)) << "TESTI/a.T"
        << "il nome non finisce con .TXT";
    QTest::newRow("a hidden tale") << Scrivi(QStringLiteral("TESTI/.bozza.TXT"), Testo(otto)) << "TESTI/.bozza.TXT"
                                   << "il file è nascosto";
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The check
    // must see what kind of entry it is before opening it, or this row would hang instead of
    // failing.
    QTest::newRow("a pipe named as a tale") << Guasto([](const AmbienteProva& ambiente) {
        ::mkfifo(QFile::encodeName(ambiente.Cartella() + QStringLiteral("/TESTI/tubo.TXT")).constData(), 0644);
    }) << "TESTI/tubo.TXT"
                                            << "non è un file normale";

    QTest::newRow("a missing picture") << Disegno(QStringLiteral("immagini/lupo3.jpg"), Forma::Mancante, {})
                                       << "immagini/lupo3.jpg"
                                       << "manca il disegno 3 di \"TESTI/lupo.TXT\"";
    // The finding is filed under the name the program looks for, lupo1.jpg, and the name really on
    // the disk appears in its text. The two differ in case alone, so the row depends on a file
    // system that tells capitals from small letters.
    QTest::newRow("a picture in capitals")
        << Rinomina(QStringLiteral("immagini/lupo1.jpg"), QStringLiteral("immagini/LUPO1.JPG")) << "immagini/lupo1.jpg"
        << "c'è \"LUPO1.JPG\", ma il programma cerca";
    QTest::newRow("a picture with a capital extension")
        << Rinomina(QStringLiteral("immagini/lupo6.jpg"), QStringLiteral("immagini/lupo6.JPG")) << "immagini/lupo6.jpg"
        << "c'è \"lupo6.JPG\"";
    QTest::newRow("a picture named .jpeg")
        << Rinomina(QStringLiteral("immagini/lupo2.jpg"), QStringLiteral("immagini/lupo2.jpeg")) << "immagini/lupo2.jpg"
        << "c'è \"lupo2.jpeg\", ma il programma cerca \"lupo2.jpg\" scritto esattamente così";
    // The finding goes to the later of the two equal pictures, lupo5.jpg, and is told once for the
    // pair, not once for each file.
    QTest::newRow("the same photo for two pictures")
        << Copia(QStringLiteral("immagini/lupo2.jpg"), QStringLiteral("immagini/lupo5.jpg")) << "immagini/lupo5.jpg"
        << "i disegni 2 e 5 di \"TESTI/lupo.TXT\" sono la stessa fotografia";
    QTest::newRow("a very dark picture") << Scrivi(QStringLiteral("immagini/lupo3.jpg"),
                                                   Tinta({800, 600}, QColor(12, 10, 8)))
                                         << "immagini/lupo3.jpg"
                                         << "il disegno 3 di \"TESTI/lupo.TXT\" è molto scuro";
    QTest::newRow("a very blurred picture")
        << Scrivi(QStringLiteral("immagini/lupo4.jpg"), Sfumata({800, 600})) << "immagini/lupo4.jpg"
        << "il disegno 4 di \"TESTI/lupo.TXT\" è molto sfocato";
    // The other side of the blur measure: detail down to the single pixel must not be mistaken for
    // a fault.
    QTest::newRow("a sharp photo of fine detail")
        << Scrivi(QStringLiteral("immagini/lupo4.jpg"), Quadretti({800, 600})) << QString() << QString();
    QTest::newRow("an empty picture") << Disegno(QStringLiteral("immagini/lupo2.jpg"), Forma::Vuota, {80, 60})
                                      << "immagini/lupo2.jpg"
                                      << "non si vede (non è un disegno)";
    QTest::newRow("text named as a picture")
        << Disegno(QStringLiteral("immagini/lupo2.jpg"), Forma::Testo, {80, 60}) << "immagini/lupo2.jpg"
        << "non si vede (non è un disegno)";
    QTest::newRow("a directory named as a picture")
        << Disegno(QStringLiteral("immagini/lupo2.jpg"), Forma::Cartella, {80, 60}) << "immagini/lupo2.jpg"
        << "non si vede (non è un file)";
    // Only the size claimed in the header is huge. The check has to refuse it by that claim,
    // without first setting aside memory for 65000 x 65000 pixels.
    QTest::newRow("a header claiming 65000x65000")
        << Disegno(QStringLiteral("immagini/lupo4.jpg"), Forma::Dichiara65000, {80, 60}) << "immagini/lupo4.jpg"
        << "non si vede (il disegno è troppo grande da leggere)";
    // A picture cut in its data, or a PNG under the wrong extension, still appears in the games.
    // The check goes by what can be shown, so neither this row nor the next has a finding.
    QTest::newRow("a picture cut in its data still shows")
        << Disegno(QStringLiteral("immagini/lupo4.jpg"), Forma::TroncataDati, {80, 60}) << QString() << QString();
    QTest::newRow("a PNG named .jpg still shows")
        << Disegno(QStringLiteral("immagini/lupo4.jpg"), Forma::PngConNomeJpg, {80, 60}) << QString() << QString();
    QTest::newRow("a broken puzzle picture")
        << Disegno(QStringLiteral("immagini/mare.jpg"), Forma::Testo, {80, 60}) << "immagini/mare.jpg"
        << "il disegno non si apre per \"gioca\"";

    QTest::newRow("a missing photo") << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::Mancante, {})
                                     << "fotografie/lupo.jpg"
                                     << "al suo posto compare la fotografia di riserva";
    // The form cut in its data is no fault by itself, as the row for lupo4.jpg shows, so the size
    // of 300 x 400 is the only thing left to tell.
    QTest::newRow("a photo larger than its place")
        << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::TroncataDati, {300, 400}) << "fotografie/lupo.jpg"
        << "la fotografia è di 300 x 400 punti, più grande del suo posto";
    QTest::newRow("a phone photo") << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::Vera6000x4500, {})
                                   << "fotografie/lupo.jpg"
                                   << "la fotografia è di 6000 x 4500 punti";
    // Compare the row before: a photo of 6000 x 4500 can be read and is told as larger than its
    // place, while one that claims 12000 x 9000 cannot be read at all, and the finding says what
    // appears instead.
    QTest::newRow("a photo too large to read at its size")
        << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::Dichiara12000x9000, {}) << "fotografie/lupo.jpg"
        << "non si vede (il disegno è troppo grande da leggere): al suo posto compare la fotografia di riserva";
    QTest::newRow("a very dark photo") << Scrivi(QStringLiteral("fotografie/lupo.jpg"), Tinta({134, 170}, Qt::black))
                                       << "fotografie/lupo.jpg"
                                       << "la fotografia dell'autore di \"TESTI/lupo.TXT\" è molto scura";
    // The tale has a photo of its own, so nothing on its pages changes. The fallback is asked for
    // all the same, because a tale without a photo would need it.
    QTest::newRow("no fallback photo") << Disegno(QStringLiteral("fotografie/valdorsa2.jpg"), Forma::Mancante, {})
                                       << "fotografie/valdorsa2.jpg"
                                       << "manca la fotografia di riserva";

    QTest::newRow("a missing sound") << Disegno(QStringLiteral("suoni/si3.wav"), Forma::Mancante, {}) << "suoni/si3.wav"
                                     << "manca il suono: al suo posto si sente il segnale";
    QTest::newRow("a sound in capitals") << Rinomina(QStringLiteral("suoni/no.wav"), QStringLiteral("suoni/NO.WAV"))
                                         << "suoni/no.wav"
                                         << "c'è \"NO.WAV\"";
    // The length 4 is given because the bytes contain a zero, where a plain C string would end.
    // The same holds for the ADPCM recording further down.
    QTest::newRow("an ADPCM sound") << Scrivi(
        QStringLiteral("suoni/no.wav"), Wav(0x11, 1, 44100, 4, Silenzio(256 * 40), QByteArray("\x02\x00\xF9\x01", 4)))
                                    << "suoni/no.wav"
                                    << "non è un WAV PCM semplice";
    QTest::newRow("a 32-bit float sound")
        << Scrivi(QStringLiteral("suoni/si1.wav"), Wav(3, 1, 44100, 32, Silenzio(44100 * 4))) << "suoni/si1.wav"
        << "non è un WAV PCM semplice";
    QTest::newRow("a FIFO named like a puzzle picture")
        << Disegno(QStringLiteral("immagini/strada.jpg"), Forma::Fifo, {}) << "immagini/strada.jpg"
        << "non si apre per \"gioca\" (non è un file)";
    QTest::newRow("a folder named like a puzzle picture")
        << Disegno(QStringLiteral("immagini/vecchi.jpg"), Forma::Cartella, {}) << "immagini/vecchi.jpg"
        << "non si apre per \"gioca\" (non è un file)";
    QTest::newRow("a header claiming more than any picture can hold")
        << Scrivi(QStringLiteral("immagini/cielo.jpg"), JpegCheDichiara(QSize(65000, 65000))) << "immagini/cielo.jpg"
        << "non si apre per \"gioca\"";
    // The limit for a puzzle picture is not the one for a tale's: 20000 x 20000 passes, because
    // the decoding is done at the size of the board, while the 65000 x 65000 of the row above is
    // refused.
    QTest::newRow("a huge puzzle picture, which the puzzle decodes at its board's size")
        << Scrivi(QStringLiteral("immagini/cielo.jpg"), JpegCheDichiara(QSize(20000, 20000))) << QString() << QString();

    const QString voce = QStringLiteral("voci/lupo1.wav");
    // The common beginning of the findings on a recording that cannot be played, up to the opening
    // bracket. The rows add the reason after it; the row on capitals takes off the last two
    // characters, the space and the bracket, because its sentence goes on with a colon.
    const QString nonSiSente = QStringLiteral("la registrazione della parte 1 di \"TESTI/lupo.TXT\" non si sente (");
    QTest::newRow("a sound recording") << Voce(QStringLiteral("lupo1.wav"), SecondiDiVoce(1)) << QString() << QString();
    // Two channels of two bytes at 48000 Hz take 48000 * 4 bytes, so this is one second. Neither
    // the second channel nor a rate other than 16000 Hz is a fault.
    QTest::newRow("a stereo recording of title and author at 48 kHz")
        << Voce(QStringLiteral("lupo0.wav"), Wav(1, 2, 48000, 16, Silenzio(48000 * 4))) << QString() << QString();
    QTest::newRow("an MP3 named as a recording")
        << Voce(QStringLiteral("lupo1.wav"), QByteArray("ID3\x04\x00 un mp3 del telefono")) << voce
        << nonSiSente + "non è un file WAV): al suo posto legge la voce del computer";
    QTest::newRow("an ADPCM recording") << Voce(
        QStringLiteral("lupo1.wav"), Wav(0x11, 1, 16000, 4, Silenzio(256 * 40), QByteArray("\x02\x00\xF9\x01", 4)))
                                        << voce << nonSiSente + "è compressa";
    QTest::newRow("a 24-bit recording") << Voce(QStringLiteral("lupo1.wav"), Wav(1, 1, 16000, 24, Silenzio(4800)))
                                        << voce << nonSiSente + "è a 24 bit";
    QTest::newRow("a recording of six channels")
        << Voce(QStringLiteral("lupo1.wav"), Wav(1, 6, 16000, 16, Silenzio(1200))) << voce
        << nonSiSente + "ha 6 canali";
    QTest::newRow("a recording claiming a rate of 300000 Hz")
        << Voce(QStringLiteral("lupo1.wav"), Wav(1, 1, 300000, 16, Silenzio(1200))) << voce
        << nonSiSente + "dichiara una frequenza sbagliata, 300000 Hz";
    // The header declares 900000 bytes of sound and only 400 follow. The declared length has to be
    // compared with what the file really holds.
    QTest::newRow("a truncated recording")
        << Voce(QStringLiteral("lupo1.wav"), Wav(1, 1, 16000, 16, Silenzio(400), {}, 900000)) << voce
        << nonSiSente + "il file è troncato";
    QTest::newRow("an empty file") << Voce(QStringLiteral("lupo1.wav"), {}) << voce << nonSiSente + "il file è vuoto";
    QTest::newRow("a recording with no samples") << Voce(QStringLiteral("lupo1.wav"), Wav(1, 1, 16000, 16, {})) << voce
                                                 << nonSiSente + "il file non contiene suono";
    QTest::newRow("a folder named as a recording")
        << VoceDiForma(QStringLiteral("lupo1.wav"), Forma::Cartella) << voce << nonSiSente + "è una cartella";
    // A FIFO again, and again a check that opened it would wait for ever.
    QTest::newRow("a FIFO named as a recording, never opened")
        << VoceDiForma(QStringLiteral("lupo1.wav"), Forma::Fifo) << voce << nonSiSente + "non è un file normale";
    QTest::newRow("a recording linked to itself") << Guasto([](const AmbienteProva& ambiente) {
        // The link needs its folder to exist first, or it could not be made and the row would find
        // nothing. The path is then both the name of the link and its target, so following it
        // never reaches a file.
        QDir().mkpath(ambiente.Cartella() + QStringLiteral("/voci"));
        const QString percorso = ambiente.Cartella() + QStringLiteral("/voci/lupo1.wav");
        QFile::link(percorso, percorso);
    }) << voce << nonSiSente + "è un collegamento che non porta a nessun file";
    // This row and the next have a finding although the recording plays, so the expected text does
    // not start from nonSiSente: the program must not say that the part goes unheard.
    QTest::newRow("an 8-bit recording") << Voce(QStringLiteral("lupo1.wav"), SecondiDiVoce(1, 8)) << voce
                                        << "è a 8 bit e 16000 Hz: il programma la suona";
    QTest::newRow("a recording at 8 kHz") << Voce(QStringLiteral("lupo1.wav"), SecondiDiVoce(1, 16, 8000)) << voce
                                          << "è a 16 bit e 8000 Hz: il programma la suona";
    // 121 seconds are told as 2 minutes and 1 second. With the next row, of exactly 120 seconds,
    // this fixes the limit: two minutes are still good, and anything over them is told.
    QTest::newRow("a recording of two minutes and a second")
        << Voce(QStringLiteral("lupo1.wav"), SecondiDiVoce(121)) << voce
        << "la registrazione della parte 1 di \"TESTI/lupo.TXT\" dura 2 minuti e 1 secondi, più di due minuti";
    QTest::newRow("a recording of two minutes is no fault")
        << Voce(QStringLiteral("lupo0.wav"), SecondiDiVoce(120)) << QString() << QString();
    QTest::newRow("a recording in capitals")
        << Voce(QStringLiteral("LUPO1.WAV"), SecondiDiVoce(1)) << voce
        << nonSiSente.chopped(2) + ": c'è \"LUPO1.WAV\", ma il programma cerca \"lupo1.wav\" con queste maiuscole";
    // The name is split into the base "orso" and the part number 2, and the finding gives the tale
    // that would have to exist for the recording to be used.
    QTest::newRow("a recording of a tale that is not there")
        << Voce(QStringLiteral("orso2.wav"), SecondiDiVoce(1)) << "voci/orso2.wav"
        << "è la registrazione di una fiaba che non c'è nella cartella TESTI (\"orso.TXT\")";
    QTest::newRow("a file that is no recording")
        << Voce(QStringLiteral("appunti.txt"), "da registrare") << "voci/appunti.txt"
        << "il programma non usa questo file";
    // A file can take this name only because the sound folder has no voci folder of its own, which
    // also means that a folder without recordings is in order.
    QTest::newRow("voci as a file") << Scrivi(QStringLiteral("voci"), "non una cartella") << "voci"
                                    << "voci non è una cartella";
    // With the folder gone all five cues are gone too. One finding for the folder has to stand for
    // them, not five more for the files.
    QTest::newRow("no sounds folder") << Guasto([](const AmbienteProva& ambiente) {
        QDir(ambiente.Cartella() + QStringLiteral("/suoni")).removeRecursively();
    }) << "suoni"
                                      << "manca la cartella suoni";
}

void ProvaAutore::brokenFolderGetsOneFindingPerFault()
{
    QFETCH(Guasto, guasto);
    QFETCH(QString, file);
    QFETCH(QString, problema);
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    guasto(ambiente);
    // Taken after the damage and before the check, so the comparison at the end covers just what
    // the check itself does: it may not create, change or delete anything in the teacher's folder.
    const QStringList prima = Istantanea(ambiente.Cartella());

    const QList<Rilievo> rilievi = ControllaCartella(ambiente.Cartella());
    QStringList righe;
    for (const Rilievo& rilievo : rilievi)
        righe << RigaRilievo(rilievo);
    // QCOMPARE leaves the test when it fails, so the lines below reach constFirst only when there
    // is exactly one finding.
    QCOMPARE(rilievi.size(), problema.isEmpty() ? 0 : 1);
    if (!problema.isEmpty()) {
        QCOMPARE(rilievi.constFirst().file, file);
        // Only a part of the sentence is compared, so that its wording can grow around it. On
        // failure the whole line is printed, with the file and the text actually given.
        QVERIFY2(rilievi.constFirst().problema.contains(problema), qPrintable(righe.join(u'\n')));
        // A finding has to tell the teacher what to do as well as what is wrong. The wording of
        // the remedy is left free, but it may not be empty.
        QVERIFY(!rilievi.constFirst().rimedio.isEmpty());
    }
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// The rows give no expected answer: the body measures it on the tile as drawn. A change of font or
// tile size thus moves both sides together, and texts near the limit matter most, since that is
// where a calculation and the real drawing would first disagree.
void ProvaAutore::partFitsWhereTheGamesTileShowsItWhole_data()
{
    QTest::addColumn<QString>("brano");
    QTest::newRow("short") << "C'era una volta";
    QTest::newRow("long") << QString::fromUtf8(Lunga);
    QTest::newRow("long word") << "Supercalifragilistichespiralidosoeanchedipiùancoraeancora";
    QTest::newRow("about the limit") << QString::fromUtf8(Lunga.left(140));
    QTest::newRow("just under the limit") << QString::fromUtf8(Lunga.left(110));
    QTest::newRow("a sample tale's longest part")
        << "Il lupo chiuse la nonna nell'armadio e si infilò nel letto con la sua cuffia. Cappuccetto Rosso "
           "entrò e disse: «Nonna, che bocca grande hai!»";
}

// The check must agree with what the game screen draws: the tile's own label, made tall enough
// for any text at the same width, shows whether ink falls below the tile's bottom edge or reaches
// its right edge.
void ProvaAutore::partFitsWhereTheGamesTileShowsItWhole()
{
    QFETCH(QString, brano);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // The part under test goes into the tale in memory, and the tale is loaded before the screen
    // is opened, so that the tile is written with it. The files written just above supply the
    // pictures.
    FiabaLetta fiaba = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    fiaba.brani[0] = brano;
    ambiente.CaricaFiaba(fiaba);
    auto* gioco = static_cast<FormGioco*>(ApriSchermo(Schermo::Gioco3));
    QVERIFY(gioco);
    auto* tessera = qobject_cast<QLabel*>(TesseraDi(gioco, 0));
    QVERIFY(tessera);
    const QSize dimensione = tessera->size();
    // The measure below takes this size as the edge of the tile. If the screen gave its label
    // another size than the design's, the comparison would be about a tile the games do not use.
    QCOMPARE(dimensione, QSize(Twip(TesseraFrasiTwip.width()), Twip(TesseraFrasiTwip.height())));
    // Only the height grows. The width stays, so the lines break where they do in the game, but
    // text that would be clipped at the bottom is now drawn and can be measured.
    tessera->resize(dimensione.width(), 1000);
    const QImage disegnata = tessera->grab().toImage();
    // Darker than 160 out of 255 counts as ink, which leaves out the palest pixels of the smoothed
    // edges of the letters.
    const auto inchiostro = [&](int x, int y) { return qGray(disegnata.pixel(x, y)) < 160; };
    int fondo = 0;
    bool alMargineDestro = false;
    // The outermost pixel on each side is skipped, so that a line drawn around the label is not
    // taken for text.
    for (int y = 1; y < disegnata.height() - 1; ++y)
        for (int x = 1; x < disegnata.width() - 1; ++x)
            if (inchiostro(x, y)) {
                // The rows are visited from the top down, so after the loops this holds the lowest
                // row with any ink.
                fondo = y;
                // width - 2 is the last column the loop visits. Ink there means that a word runs
                // up to the right edge and may go on beyond it, which the drawing cannot show.
                alMargineDestro |= x == disegnata.width() - 2;
            }
    // Rows count from 0 and the bottom one is left free: in a tile 100 pixels high, ink may reach
    // row 98. The height is the original one, not the 1000 the label was stretched to.
    const bool intera = fondo < dimensione.height() - 1 && !alMargineDestro;
    QCOMPARE(TestoEntraInTessera(brano, tessera->font(), dimensione), intera);
}

// The second argument of ControllaCartella is the writing the games would use, here a font and its
// size. The first 90 bytes of the long text fit the design's font, and at arial 14 they still fit
// after shrinking, so neither check has a finding.
void ProvaAutore::largerFontShrinksAPartAndTellsOnlyOfOneItMustCut()
{
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"),
                        Testo({"Il lupo", "Nonna Ada", Lunga.left(90), "Due", "Tre", "Quattro", "Cinque", "Sei"}));
    QVERIFY(ControllaCartella(ambiente.Cartella()).isEmpty());
    // Larger, the games write it smaller until it fits: nothing to tell.
    QVERIFY(ControllaCartella(ambiente.Cartella(), {QStringLiteral("arial"), 14}).isEmpty());
    ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"),
                        Testo({"Il lupo", "Nonna Ada", Lunga, "Due", "Tre", "Quattro", "Cinque", "Sei"}));
    // The full text does not fit even at the smallest writing. The finding must then name the font
    // and size in use, because a larger font may be the teacher's own choice, and show the «…»
    // mark that stands where the text is cut.
    const QList<Rilievo> rilievi = ControllaCartella(ambiente.Cartella(), {QStringLiteral("arial"), 14});
    QCOMPARE(rilievi.size(), 1);
    QVERIFY(rilievi.constFirst().problema.startsWith(QStringLiteral("la parte 1 non entra")));
    QVERIFY(rilievi.constFirst().problema.contains(QStringLiteral("carattere arial 14")));
    QVERIFY(rilievi.constFirst().problema.contains(QStringLiteral("«…»")));
}

// When errno is set it decides the reason, even where the Qt error beside it says less: ENOSPC
// with a plain WriteError must read as a full disk. The last two rows have errno 0, and there the
// Qt error is all that is left to go by.
void ProvaAutore::systemErrorReadsAsItalian_data()
{
    QTest::addColumn<int>("errore");
    QTest::addColumn<QFileDevice::FileError>("erroreQt");
    QTest::addColumn<QString>("motivo");

    QTest::newRow("disk full") << ENOSPC << QFileDevice::WriteError << "il disco è pieno";
    QTest::newRow("quota used up") << EDQUOT << QFileDevice::WriteError << "il disco è pieno";
    QTest::newRow("access denied") << EACCES << QFileDevice::OpenError << "non hai il permesso";
    QTest::newRow("operation not permitted") << EPERM << QFileDevice::OpenError << "non hai il permesso";
    QTest::newRow("read-only file system") << EROFS << QFileDevice::OpenError << "il file system è di sola lettura";
    QTest::newRow("no such file") << ENOENT << QFileDevice::OpenError << "il file non esiste";
    // ENOTDIR is told as a missing folder, since a file standing in the middle of the path leaves
    // the folder after it impossible to reach.
    QTest::newRow("a file where a folder should be") << ENOTDIR << QFileDevice::OpenError << "la cartella non esiste";
    QTest::newRow("network share gone") << ESTALE << QFileDevice::ReadError << "la cartella di rete non risponde";
    // EDOM is an error of mathematics that no file operation is expected to give, so it stands for
    // any number without a sentence of its own. The expected text takes the number from the macro
    // because its value belongs to the system.
    QTest::newRow("unlisted error keeps its number")
        << EDOM << QFileDevice::WriteError << "errore del sistema numero " + QString::number(EDOM);
    QTest::newRow("no errno left: Qt's kind of failure") << 0 << QFileDevice::PermissionsError << "non hai il permesso";
    QTest::newRow("no errno, a plain write failure") << 0 << QFileDevice::WriteError << "il file non si scrive";
}

void ProvaAutore::systemErrorReadsAsItalian()
{
    QFETCH(int, errore);
    QFETCH(QFileDevice::FileError, erroreQt);
    QFETCH(QString, motivo);
    QCOMPARE(MotivoItaliano(erroreQt, errore), motivo);
}

// Every write to /dev/full fails as on a disk with no room left; errno must survive Qt's handling.
void ProvaAutore::fullDiskIsNamedAfterARealWrite()
{
    // Unbuffered matters: with a buffer, write would copy the bytes into memory and report
    // success, and the failure would come only at the flush.
    QFile pieno(QStringLiteral("/dev/full"));
    if (!pieno.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("this system has no /dev/full");
    // Clears what an earlier call may have left, so that a full disk found below can only come
    // from this write. errno is then read straight after it, before another call can change it.
    errno = 0;
    QCOMPARE(pieno.write("una fiaba"), qint64(-1));
    QCOMPARE(MotivoItaliano(pieno.error(), errno), QStringLiteral("il disco è pieno"));
}

// What stands where the tale should be, and the reason the check gives, word for word.
void ProvaAutore::refusedTaleGetsItsRealReasonFromCheckAndTool_data()
{
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<bool>("soloSenzaRoot");
    QTest::addColumn<QString>("problema");

    const QString fiaba = QStringLiteral("/TESTI/lupo.TXT");
    // What the check adds after the system's reason when the program cannot open the tale. The
    // tale with one line has a longer sentence of its own, so it does not use this ending.
    const QString illeggibile = QStringLiteral("; il programma non riesce a leggerlo");
    // mkfifo fails if the name is taken, so the tale written with the sound folder has to go
    // first. The link in the next row needs the same.
    QTest::newRow("a pipe") << Guasto([fiaba](const AmbienteProva& ambiente) {
        QFile::remove(ambiente.Cartella() + fiaba);
        ::mkfifo(QFile::encodeName(ambiente.Cartella() + fiaba).constData(), 0644);
    }) << false << "non è un file normale" + illeggibile;
    // The link itself looks harmless, but reading through it would never end and never meet a line
    // break. What counts is the kind of entry the link leads to.
    QTest::newRow("a link to an endless device") << Guasto([fiaba](const AmbienteProva& ambiente) {
        QFile::remove(ambiente.Cartella() + fiaba);
        QFile::link(QStringLiteral("/dev/zero"), ambiente.Cartella() + fiaba);
    }) << false << "è un dispositivo, non un file" + illeggibile;
    // The fourth line alone is 17 MB, so the other four cannot end within the first 16. What is
    // refused is not the size of the file as such: the reason speaks of the lines to be read, and
    // anything after the eighth is not looked at.
    QTest::newRow("over the reading limit before its last line")
        << ScriviFiabaGuasta(
               {"Il lupo", "Nonna Ada", "Uno", QByteArray(17 * 1024 * 1024, 'a'), "Tre", "Quattro", "Cinque", "Sei"})
        << false << "è troppo grande: le righe da leggere non finiscono entro i primi 16 MB" + illeggibile;
    // Leaves the owner the right to write but not to read. The second column is true in this row
    // alone, because the permission means nothing to root.
    QTest::newRow("no permission to read") << Guasto([fiaba](const AmbienteProva& ambiente) {
        QFile::setPermissions(ambiente.Cartella() + fiaba, QFileDevice::WriteOwner);
    }) << true << "non si può leggere: non hai il permesso" + illeggibile;
    QTest::newRow("one line") << ScriviFiabaGuasta({"Il lupo"}) << false
                              << QStringLiteral("ha una riga sola, ma una fiaba ne ha otto: il titolo, l'autore e sei "
                                                "parti. Il programma non la apre e dice che non riesce a leggerla");
}

// The same damage is looked at twice, through ControllaCartella and through the command line, so
// that the tool cannot print a vaguer reason than the one the check has found.
void ProvaAutore::refusedTaleGetsItsRealReasonFromCheckAndTool()
{
    QFETCH(Guasto, guasto);
    QFETCH(bool, soloSenzaRoot);
    QFETCH(QString, problema);
    // Root reads a file whatever its permissions say.
    if (soloSenzaRoot && ::geteuid() == 0)
        QSKIP("run as root, who may read any file");
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    guasto(ambiente);

    const QList<Rilievo> rilievi = ControllaCartella(ambiente.Cartella());
    QCOMPARE(rilievi.size(), 1);
    QCOMPARE(rilievi.constFirst().file, QStringLiteral("TESTI/lupo.TXT"));
    // Compared whole, unlike in the broken folder test: here the exact reason is the point.
    QCOMPARE(rilievi.constFirst().problema, problema);

    QString uscita;
    QString errori;
    QTextStream flussoUscita(&uscita);
    QTextStream flussoErrori(&errori);
    // The first string is the program's own name, as in argv. The command writes to the two
    // streams it is given, so the test can read its output without starting a process. Status 1
    // means that it ran and has findings.
    QCOMPARE(EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"), ambiente.Cartella()},
                           flussoUscita, flussoErrori),
             std::optional<int>(1));
    QCOMPARE(uscita, RigaRilievo(rilievi.constFirst()) + u'\n');
    QVERIFY2(uscita.contains(problema), qPrintable(uscita));
}

// The games make a sentence written in capitals smaller until it fits, so a part that the design's
// font cuts may be whole in capitals: the command line checks the folder as its own settings make
// the program write it.
void ProvaAutore::commandLineChecksWithTheFoldersOwnWriting()
{
    // Two answers for one folder: the design's font cuts this part, capitals shrunk to fit do not.
    // The test first shows that the fault is there without the setting, so that the final 0 can
    // only be the effect of the settings file.
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"),
                        Testo({"Il lupo", "Nonna Ada", Lunga.left(160), "Due", "Tre", "Quattro", "Cinque", "Sei"}));
    // Returns the exit status alone. It is called before and after the settings file is written
    // and has to read the folder anew each time; settings kept from the first call would make the
    // second one fail.
    const auto controlla = [&] {
        QString uscita;
        QString errori;
        QTextStream flussoUscita(&uscita);
        QTextStream flussoErrori(&errori);
        return EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"), ambiente.Cartella()},
                             flussoUscita, flussoErrori);
    };
    // Called without a writing, the check uses the design's own, and 160 bytes of the long text
    // are too many for its tile. The command agrees as long as the folder has no settings.
    QCOMPARE(ControllaCartella(ambiente.Cartella()).size(), 1);
    QCOMPARE(controlla(), std::optional<int>(1));
    // The escapes are the two UTF-8 bytes of the ì in "sì". The file is written as raw bytes, so
    // they spell out the encoding the settings reader meets.
    ambiente.ScriviFile(QStringLiteral("valdorsa.conf"), "stampato-maiuscolo=s\xC3\xAC\n");
    QCOMPARE(controlla(), std::optional<int>(0));
}

// The output is meant to be read by scripts as well as by people: nothing at all for a sound
// folder, one line for each finding otherwise, and a status that tells the cases apart, 0 for
// sound, 1 for findings, 2 for a wrong call.
void ProvaAutore::commandLineCheckPrintsOneLinePerFindingAndExitStatus()
{
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    const auto esegui = [&](QString* uscita) {
        QString errori;
        QTextStream flussoUscita(uscita);
        QTextStream flussoErrori(&errori);
        return EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"), ambiente.Cartella()},
                             flussoUscita, flussoErrori);
    };
    QString sana;
    QCOMPARE(esegui(&sana), std::optional<int>(0));
    QCOMPARE(sana, QString());

    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/lupo2.jpg"));
    QFile::remove(ambiente.Cartella() + QStringLiteral("/suoni/no.wav"));
    QString guasta;
    QCOMPARE(esegui(&guasta), std::optional<int>(1));
    // The expected lines are built from the check itself, so the comparison is about the printing:
    // the same findings in the same order, each ended by a line break.
    QStringList attese;
    for (const Rilievo& rilievo : ControllaCartella(ambiente.Cartella()))
        attese << RigaRilievo(rilievo);
    QCOMPARE(attese.size(), 2);
    QCOMPARE(guasta, attese.join(u'\n') + u'\n');
    // The order is fixed too: the cues come before the tales' pictures, although the picture was
    // removed first.
    QVERIFY(guasta.startsWith(QStringLiteral("suoni/no.wav: manca il suono")));

    QString niente;
    QString errori;
    QTextStream flussoUscita(&niente);
    QTextStream flussoErrori(&errori);
    // Two folders after the option are one too many. Neither exists, so the status 2 must come
    // from the call itself, not from what a check would find in them.
    QCOMPARE(EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"), QStringLiteral("a"),
                            QStringLiteral("b")},
                           flussoUscita, flussoErrori),
             std::optional<int>(2));
}

// The columns follow a repair from start to end: the damage, the line that tells the change, the
// file put in the trash, the finding that a repair cannot settle, and the parts as they read
// afterwards. An empty string means that nothing of that kind may appear.
void ProvaAutore::commandLineRepairsTheSlipsOfATaleTypedByHand_data()
{
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<QString>("cambiamento"); // part of the one line of change expected; none when empty
    QTest::addColumn<QString>("cestinato"); // the file name that went to the trash, or empty
    QTest::addColumn<QString>("rimane"); // part of the one finding left afterwards; none when empty
    QTest::addColumn<QStringList>("brani"); // the parts as the program reads them afterwards

    const QList<QByteArray> otto = {"Il lupo", "Nonna Ada", "Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    const QStringList sei = {"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    // The parts that ScriviFiabaCompleta writes. The rows that damage only a picture or a photo
    // expect them back untouched.
    const QStringList comeScritte = {
        "Parte 0 della fiaba", "Parte 1 della fiaba", "Parte 2 della fiaba",
        "Parte 3 della fiaba", "Parte 4 della fiaba", "Parte 5 della fiaba",
    };
    QTest::newRow("nothing wrong") << Guasto([](const AmbienteProva&) {}) << QString() << QString() << QString()
                                   << comeScritte;
    // Here a blank line follows the title too. Taking the blanks out leaves exactly eight lines,
    // and that is what makes the repair certain: each sentence has only one place to go.
    QTest::newRow("blank lines typed between the parts") << ScriviFiabaGuasta(
        {"Il lupo", "", "Nonna Ada", "Uno", "", "Due", "", "Tre", "", "Quattro", "", "Cinque", "", "Sei"})
                                                         << "l'ho riscritto con otto righe"
                                                         << "lupo.TXT" << QString() << sei;
    // The repair adds the missing eighth line as an empty one. The program can then open the tale,
    // and the finding changes from a tale refused to a part still to be written.
    QTest::newRow("seven lines") << ScriviFiabaGuasta(otto.mid(0, 7)) << "l'ho riscritto con otto righe"
                                 << "lupo.TXT"
                                 << "la parte 6 (riga 8) è vuota"
                                 << QStringList{"Uno", "Due", "Tre", "Quattro", "Cinque", ""};
    // Only the teacher knows where a seventh part goes: the text stays as it is.
    QTest::newRow("ten lines") << ScriviFiabaGuasta(otto + QList<QByteArray>{"Sette", "Otto"})
                               << "non ho cambiato le righe" << QString() << "ha più di otto righe" << sei;
    // There are eight lines already, so the blank one is in its right place as an empty part.
    // Taking it out would move every later sentence up by one.
    QTest::newRow("an empty part is no slip of typing")
        << ScriviFiabaGuasta({"Il lupo", "Nonna Ada", "Uno", "", "Tre", "Quattro", "Cinque", "Sei"}) << QString()
        << QString() << "la parte 2 (riga 4) è vuota" << QStringList{"Uno", "", "Tre", "Quattro", "Cinque", "Sei"};
    QTest::newRow("a picture in capitals")
        << Rinomina(QStringLiteral("immagini/lupo1.jpg"), QStringLiteral("immagini/LUPO1.JPG"))
        << "immagini/LUPO1.JPG: l'ho rinominato \"lupo1.jpg\""
        << "LUPO1.JPG" << QString() << comeScritte;
    QTest::newRow("a picture with a capital extension")
        << Rinomina(QStringLiteral("immagini/lupo6.jpg"), QStringLiteral("immagini/lupo6.JPG"))
        << "immagini/lupo6.JPG: l'ho rinominato \"lupo6.jpg\""
        << "lupo6.JPG" << QString() << comeScritte;
    // Differs from the wanted name in its first letter and in its extension at once, in mixed
    // case, so the repair cannot rely on comparing with an all-capitals name.
    QTest::newRow("a picture named .jpeg")
        << Rinomina(QStringLiteral("immagini/lupo2.jpg"), QStringLiteral("immagini/Lupo2.Jpeg"))
        << "immagini/Lupo2.Jpeg: l'ho rinominato \"lupo2.jpg\""
        << "Lupo2.Jpeg" << QString() << comeScritte;
    QTest::newRow("a photo in capitals") << Rinomina(QStringLiteral("fotografie/lupo.jpg"),
                                                     QStringLiteral("fotografie/LUPO.JPEG"))
                                         << "fotografie/LUPO.JPEG: l'ho rinominato \"lupo.jpg\""
                                         << "LUPO.JPEG" << QString() << comeScritte;
}

// The repair from the command line: each change one line, the file it replaces in the trash, and
// afterwards the check finds nothing of that slip.
void ProvaAutore::commandLineRepairsTheSlipsOfATaleTypedByHand()
{
    QFETCH(Guasto, guasto);
    QFETCH(QString, cambiamento);
    QFETCH(QString, cestinato);
    QFETCH(QString, rimane);
    QFETCH(QStringList, brani);
    QTemporaryDir casa;
    const QByteArray casaPrima = qgetenv("XDG_DATA_HOME");
    // The trash lies under XDG_DATA_HOME, so it is turned to a temporary folder before the command
    // runs. Otherwise the files replaced here would fill the real trash of whoever runs the tests,
    // and the trash could not be compared with a list of one name.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    guasto(ambiente);
    QByteArray primaDelCambiamento;
    if (!cestinato.isEmpty()) {
        // The folder is worked out from the name alone: .TXT is a tale, "LUPO." with the dot a
        // photo, anything else a picture. The dot keeps LUPO1.JPG out of the photos. The bytes are
        // read now because the command is about to replace the file.
        QFile vecchio(ambiente.Cartella()
                      + (cestinato.endsWith(QLatin1String(".TXT"))      ? QStringLiteral("/TESTI/")
                         : cestinato.startsWith(QLatin1String("LUPO.")) ? QStringLiteral("/fotografie/")
                                                                        : QStringLiteral("/immagini/"))
                      + cestinato);
        QVERIFY(vecchio.open(QIODevice::ReadOnly));
        primaDelCambiamento = vecchio.readAll();
    }
    QString uscita;
    QString errori;
    QTextStream flussoUscita(&uscita);
    QTextStream flussoErrori(&errori);
    const std::optional<int> esito = EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"),
                                                    QStringLiteral("--sistema"), ambiente.Cartella()},
                                                   flussoUscita, flussoErrori);
    // Put back straight after the command and before the first comparison, since a comparison that
    // fails leaves the test at once and the changed value would reach the tests that follow.
    qputenv("XDG_DATA_HOME", casaPrima);
    QStringList righe = uscita.split(u'\n', Qt::SkipEmptyParts);
    // A second, separate check of the repaired folder. The command's own closing findings are
    // compared with it, so it cannot report the folder as it was before the repair.
    QStringList rilievi;
    for (const Rilievo& rilievo : ControllaCartella(ambiente.Cartella()))
        rilievi << RigaRilievo(rilievo);
    // A repair does not make the status 1 by itself: only what is left to mend does, so a folder
    // put fully right ends with 0.
    QCOMPARE(esito, std::optional<int>(rilievi.isEmpty() ? 0 : 1));
    QCOMPARE(rilievi.size(), rimane.isEmpty() ? 0 : 1);
    if (!rimane.isEmpty())
        QVERIFY2(rilievi.constFirst().contains(rimane), qPrintable(rilievi.join(u'\n')));
    // The lines of change come first, then what the check still finds.
    QCOMPARE(righe.mid(righe.size() - rilievi.size()), rilievi);
    // Takes the findings off the end, already compared above, and leaves the lines of change. With
    // one change and one finding, two lines become one.
    righe = righe.mid(0, righe.size() - rilievi.size());
    QCOMPARE(righe.size(), cambiamento.isEmpty() ? 0 : 1);
    if (!cambiamento.isEmpty())
        QVERIFY2(righe.constFirst().contains(cambiamento), qPrintable(uscita));

    // Files in the trash keep their name under Trash/files, as desktop systems expect, so the
    // teacher can find and restore them from the file manager.
    const QDir cestino(casa.path() + QStringLiteral("/Trash/files"));
    QCOMPARE(cestino.entryList(QDir::Files), cestinato.isEmpty() ? QStringList() : QStringList{cestinato});
    if (!cestinato.isEmpty()) {
        QFile nelCestino(cestino.filePath(cestinato));
        QVERIFY(nelCestino.open(QIODevice::ReadOnly));
        // What went to the trash must be the file as the teacher left it, byte for byte, and not
        // the repaired one.
        QCOMPARE(nelCestino.readAll(), primaDelCambiamento);
    }
    // Read with the program's own reader, so the repair is judged by what the games would show.
    const EsitoFiaba letta = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT"));
    QVERIFY2(letta.fiaba, qPrintable(letta.errore));
    QCOMPARE(QStringList(letta.fiaba->brani.cbegin(), letta.fiaba->brani.cend()), brani);
}

void ProvaAutore::findingsArriveWhileTheTalesAreStillBeingChecked()
{
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    // With lupo from the sound folder these make four tales, and note.doc is the fifth entry of
    // TESTI. The stray file counts as an entry to check, so the total below is 5.
    for (const char* base : {"bosco", "mare", "monte"})
        ambiente.ScriviFiabaCompleta(QLatin1String(base));
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/bosco3.jpg"));
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/monte1.jpg"));
    ambiente.ScriviFile(QStringLiteral("TESTI/note.doc"), "appunti");

    QStringList flusso;
    QList<int> fatteAlRilievo;
    int fatte = 0;
    int tutte = 0;
    // With the two functions given, the findings are handed over one by one and only their number
    // is returned, here 3. The first function gets each finding, the second the entries done so
    // far and the total.
    const int quanti = ControllaCartella(
        ambiente.Cartella(), {},
        [&](const Rilievo& rilievo) {
            flusso << RigaRilievo(rilievo);
            // Notes how many entries were done when the finding came. If the findings were kept
            // back until the end, all three numbers would be 5.
            fatteAlRilievo << fatte;
        },
        [&](int f, int t) {
            // The count must grow by exactly one each time. A failure here leaves only the small
            // function, not the test, but Qt Test records it and the test still fails.
            QCOMPARE(f, fatte + 1);
            fatte = f;
            tutte = t;
        });

    QStringList lista;
    for (const Rilievo& rilievo : ControllaCartella(ambiente.Cartella()))
        lista << RigaRilievo(rilievo);
    // Handing the findings over as they come must not change them or their order compared with the
    // list returned at the end.
    QCOMPARE(flusso, lista);
    QCOMPARE(quanti, 3);
    QCOMPARE(tutte, 5);
    QCOMPARE(fatte, tutte);
    // By name: bosco is the first of five entries, monte the fourth, note.doc the last; each
    // finding comes before its entry is counted as checked.
    QCOMPARE(fatteAlRilievo, (QList<int>{0, 3, 4}));
    QVERIFY(flusso.constFirst().startsWith(QStringLiteral("immagini/bosco3.jpg")));
}

void ProvaAutore::commandLineMakesTheTeachersOwnFolderKeepingWhatIsThere()
{
    // This folder plays the installed one, from which the personal folder is copied. It is
    // compared before and after, since making a copy may not touch its source.
    AmbienteProva installata;
    ScriviCartellaSana(installata);
    QTemporaryDir casa;
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    // A path that does not exist, so that no data folder installed on the machine running the
    // tests can be found and take the place of the one named on the command line.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(casa.path() + QStringLiteral("/nessuna")));
    const QStringList prima = Istantanea(installata.Cartella());
    // Run twice with the same arguments: first with no personal folder there, then over one that
    // the teacher has changed.
    const auto crea = [&] {
        QString uscita;
        QString errori;
        QTextStream flussoUscita(&uscita);
        QTextStream flussoErrori(&errori);
        return EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--cartella"), installata.Cartella(),
                              QStringLiteral("--crea-cartella-personale")},
                             flussoUscita, flussoErrori);
    };
    QCOMPARE(crea(), std::optional<int>(0));
    QCOMPARE(Istantanea(installata.Cartella()), prima);
    const QString personale = casa.path() + QStringLiteral("/valdorsa");
    QCOMPARE(CartellaPersonale(), personale);
    // The same files of the same sizes; only their times differ.
    const auto senzaOra = [](QStringList voci) {
        // An entry of the snapshot has its fields parted by spaces. The first three are kept and
        // what follows, the time, is dropped, because a copy is newer than its source.
        for (QString& voce : voci)
            voce = voce.section(u' ', 0, 2);
        return voci;
    };
    QCOMPARE(senzaOra(Istantanea(personale)), senzaOra(Istantanea(installata.Cartella())));
    QVERIFY(ControllaCartella(personale).isEmpty());

    // A tale the teacher has changed since is kept as it is.
    QFile cambiata(personale + QStringLiteral("/TESTI/lupo.TXT"));
    // Opening for writing alone empties the file first, so the tale is now this single line. As a
    // tale it is broken, which is the point: the tool keeps the teacher's file without judging it.
    QVERIFY(cambiata.open(QIODevice::WriteOnly));
    cambiata.write("La mia versione\r\n");
    cambiata.close();
    // Finding the folder already there is no failure: the status is 0 again.
    QCOMPARE(crea(), std::optional<int>(0));
    QVERIFY(cambiata.open(QIODevice::ReadOnly));
    QCOMPARE(cambiata.readAll(), QByteArray("La mia versione\r\n"));
    // With neither of the first two choices given, the personal folder is preferred to the
    // installed one, so what the teacher writes there is what the program opens.
    QCOMPARE(TrovaCartellaDati(std::nullopt, std::nullopt, installata.Cartella()).percorso, personale);
}

// The second column tells the encoding: Windows-1252 where it is enough, UTF-8 otherwise. The
// third lists the characters that forced the change, for the message to the teacher.
void ProvaAutore::taleWrittenByTheToolReadsBackToTheSameTexts_data()
{
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("fuori");
    const QStringList base = {"Il lupo", "Nonna Ada", "Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    const auto con = [&](int riga, const QString& testo) {
        QStringList righe = base;
        righe[riga] = testo;
        return righe;
    };
    QTest::newRow("plain ASCII") << base << false << QString();
    QTest::newRow("Italian accents") << con(2, "Però la città è là, più giù") << false << QString();
    QTest::newRow("Windows-1252's own signs") << con(3, "«Costa 5 €» — disse “Ciao” … œ") << false << QString();
    QTest::newRow("spaces at the ends and an empty part") << con(4, "  attorno  ") << false << QString();
    // Both characters exist in Windows-1252, but their bytes there, C3 A9, are also the UTF-8 form
    // of é, and the reader would take them for it. The text is therefore written in UTF-8 although
    // no character is outside Windows-1252, and the list stays empty.
    QTest::newRow("Latin-1 that would read as UTF-8") << con(5, "Ã©") << true << QString();
    // The list names each character once, in the order first met, and leaves out the spaces: the
    // repeated и and л of "Волк и лиса" appear a single time.
    QTest::newRow("Cyrillic") << con(0, "Волк и лиса") << true << "Волкиса";
    // One emoji takes two QChars. It has to be listed as one character, and once although it is
    // typed twice, or the message would show broken halves.
    QTest::newRow("an emoji") << con(7, "Il lupo 🐺 ulula 🐺") << true << "🐺";
    // Byte 80 in Windows-1252 is the euro sign, so a control code U+0080 written as that byte
    // would come back as €.
    QTest::newRow("a control code Windows-1252 lacks")
        << con(6, QString(QChar(0x80)) + "x") << true << QString(QChar(0x80));
}

void ProvaAutore::taleWrittenByTheToolReadsBackToTheSameTexts()
{
    QFETCH(QStringList, testi);
    QFETCH(bool, utf8);
    QFETCH(QString, fuori);
    Fiaba fiaba{testi[0], testi[1], {testi[2], testi[3], testi[4], testi[5], testi[6], testi[7]}};
    const TestoFiaba scritto = ScriviTestoFiaba(fiaba);
    QCOMPARE(scritto.utf8, utf8);
    QCOMPARE(scritto.fuoriWindows1252, fuori);
    // The UTF-8 mark at the start goes with UTF-8 alone. It tells the reader the encoding without
    // guessing, and a Windows-1252 file must not have it.
    QCOMPARE(scritto.byte.startsWith("\xEF\xBB\xBF"), utf8);
    // Eight line ends for eight lines: the last line has its own, and an empty text still gets
    // one.
    QCOMPARE(scritto.byte.count("\r\n"), 8);
    QVERIFY(scritto.byte.endsWith("\r\n"));

    AmbienteProva ambiente;
    // ScriviFile gives back the full path of what it wrote, which goes straight to the reader. The
    // round trip is the real test: the same eight texts must return, spaces at the ends included.
    const EsitoFiaba letta = LeggiFileFiaba(ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"), scritto.byte));
    QVERIFY(letta.fiaba);
    QCOMPARE(letta.fiaba->titolo, testi[0]);
    QCOMPARE(letta.fiaba->autore, testi[1]);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(letta.fiaba->brani[k], testi[2 + k]);
}

void ProvaAutore::fileTitleComesFromTheTitleAndRefusesTakenNames_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("titoloFile");
    QTest::addColumn<QString>("conflitto"); // part of the reason; empty when the name is free
    QTest::newRow("plain") << "Il lupo e l'agnello"
                           << "ILLUPOELAGNELLO.TXT" << QString();
    QTest::newRow("accents taken off") << "Però è già sera"
                                       << "PEROEGIASERA.TXT" << QString();
    // Two letters are too few for a file title, so FIABA is added to them. A title without any
    // letter, as in the next row, leaves FIABA alone.
    QTest::newRow("too short") << "Re"
                               << "REFIABA.TXT" << QString();
    QTest::newRow("no letters") << "«…»"
                                << "FIABA.TXT" << QString();
    // The names differ in case alone. Here they could live side by side, but on a disk that
    // ignores case they would be one file.
    QTest::newRow("another tale in another case") << "Orso"
                                                  << "ORSO.TXT"
                                                  << "c'è già la fiaba \"orso.TXT\"";
    // The tale MARE would have its third picture in a file named MARE3.jpg, which meets the puzzle
    // picture mare3.jpg. A name is refused for any of its files, not just for the tale's own.
    QTest::newRow("a puzzle picture") << "Mare"
                                      << "MARE.TXT"
                                      << "il disegno \"mare3.jpg\"";
    // The space falls out of the title, and the author's photo of VALDORSA2 would then take the
    // name of the photo shown for tales that have none.
    QTest::newRow("the fallback photo") << "Valdorsa 2"
                                        << "VALDORSA2.TXT"
                                        << "fotografia di riserva";
    QTest::newRow("a photo of another tale") << "Gatto"
                                             << "GATTO.TXT"
                                             << "c'è già la fotografia \"Gatto.jpg\"";
    QTest::newRow("its own files are its own") << "Lupo"
                                               << "LUPO.TXT" << QString();
}

void ProvaAutore::fileTitleComesFromTheTitleAndRefusesTakenNames()
{
    QFETCH(QString, titolo);
    QFETCH(QString, titoloFile);
    QFETCH(QString, conflitto);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    // In capitals, so that it is the very file that the title "Lupo" leads to in the last row.
    ambiente.ScriviFiabaCompleta(QStringLiteral("LUPO"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare3.jpg"), QSize(8, 6), Qt::blue);
    ambiente.ScriviJpeg(QStringLiteral("fotografie/Gatto.jpg"), QSize(8, 6), Qt::blue);
    QCOMPARE(TitoloFileDaTitolo(titolo), titoloFile);
    const QString base = titoloFile.chopped(4);
    // The third argument is the file title of the tale being changed, empty for a new one. Its own
    // text, pictures and photo do not count as taken, or a tale could never be saved again under
    // its name. Only the "Lupo" row passes it.
    const QString motivo = ConflittoNome(ambiente.Cartella(), base,
                                         titolo == QLatin1String("Lupo") ? QStringLiteral("LUPO.TXT") : QString());
    if (conflitto.isEmpty())
        QCOMPARE(motivo, QString());
    else
        QVERIFY2(motivo.contains(conflitto), qPrintable(motivo));
}

namespace {
QByteArray Codificata(const QImage& immagine, const char* formato)
{
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, formato, 95);
    return dati;
}

// A picture in three bands of red, green and blue, across (verticale false) or down.
QImage Bande(QSize dimensione, bool verticale)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    QPainter pittore(&immagine);
    // Three different colours in a fixed order show what was done to a picture: a quarter turn
    // changes bands across into bands down, a mirror swaps red and blue, and a crop leaves less of
    // the bands it cuts.
    const QColor colori[3] = {Qt::red, Qt::green, Qt::blue};
    for (int k = 0; k < 3; ++k) {
        if (verticale)
            pittore.fillRect(QRectF(0, dimensione.height() * k / 3.0, dimensione.width(), dimensione.height() / 3.0),
                             colori[k]);
        else
            pittore.fillRect(QRectF(dimensione.width() * k / 3.0, 0, dimensione.width() / 3.0, dimensione.height()),
                             colori[k]);
    }
    return immagine;
}

// An Exif block saying "turn a quarter to the right" (orientation 6), set after the start marker.
QByteArray ConOrientamento6(const QByteArray& jpeg)
{
    // The length is given because of the zero bytes, where a C string would end; the other pieces
    // below need theirs for the same reason.
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 18);
    const QByteArray corpo = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segmento("\xFF\xE1\0\0", 4);
    // The length of a JPEG segment is big-endian and counts its own two bytes but not the marker
    // before it. Here the body is 6 + 26 bytes, so 34 is written. A wrong length would make a
    // reader look for the next segment in the wrong place.
    qToBigEndian(quint16(corpo.size() + 2), segmento.data() + 2);
    return jpeg.left(2) + segmento + corpo + jpeg.mid(2);
}

QByteArray PngConTrasparenza()
{
    QImage immagine(400, 300, QImage::Format_ARGB32);
    immagine.fill(Qt::transparent);
    // The painter is a temporary that ends with the statement, so the drawing is finished before
    // the picture is encoded. The square covers the centre and stays clear of the edges, where the
    // test looks for white.
    QPainter(&immagine).fillRect(150, 100, 100, 100, Qt::red);
    return Codificata(immagine, "PNG");
}

QByteArray JpegGrigio()
{
    QImage immagine(400, 300, QImage::Format_Grayscale8);
    immagine.fill(QColor(128, 128, 128));
    return Codificata(immagine, "JPEG");
}

QByteArray DalCorpus(const char* nome, const char* corpus = VALDORSA_CORPUS_DISEGNI)
{
    // A file that cannot be opened gives no bytes instead of stopping here; the row that wanted it
    // then has to fail in the test body.
    QFile file(QLatin1String(corpus) + u'/' + QLatin1String(nome));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// JPEG does not keep colours exact, so each channel may be off by less than 60. That still tells
// all the colours in use apart: even grey and white differ by 127.
bool Vicino(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60
           && std::abs(a.blue() - b.blue()) < 60;
}
} // namespace

void ProvaAutore::pictureIsPreparedUprightInItsPlacesShape_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<QPointF>("centro");
    QTest::addColumn<QSize>("originale");
    // Top, middle, bottom, left, right of the prepared picture; none when it is refused.
    QTest::addColumn<QList<QColor>>("colori");
    QTest::addColumn<QString>("errore");
    const QPointF mezzo(0.5, 0.5);
    const QColor R = Qt::red, G = Qt::green, B = Qt::blue, W = Qt::white;
    const QColor grigio(128, 128, 128);

    QTest::newRow("landscape, the tiles' shape")
        << Codificata(Bande({1600, 1200}, false), "JPEG") << DimensioneDisegno << mezzo << QSize(1600, 1200)
        << QList<QColor>{G, G, G, R, B} << QString();
    // Cut to the 4 by 3 shape of the row above, a picture of 1500 x 2000 keeps 1125 rows. Taken
    // from the middle they run from about 437 to 1562, across the bands that change at 667 and
    // 1333: red at the top, green in the middle, blue at the bottom.
    QTest::newRow("phone portrait, cropped in its middle")
        << Codificata(Bande({1500, 2000}, true), "JPEG") << DimensioneDisegno << mezzo << QSize(1500, 2000)
        << QList<QColor>{R, G, B, G, G} << QString();
    // With the centre moved to the top, the same 1125 rows start from 0. Their middle, about 562,
    // is still red and only the bottom reaches green. The crop stops at the edge of the picture
    // though half of it would lie above.
    QTest::newRow("phone portrait, crop moved to the top")
        << Codificata(Bande({1500, 2000}, true), "JPEG") << DimensioneDisegno << QPointF(0.5, 0.0) << QSize(1500, 2000)
        << QList<QColor>{R, R, G, R, R} << QString();
    // The pixels are stored as 400 x 300, but the size reported is that of the upright picture. A
    // quarter turn to the right brings the left band, red, to the top.
    QTest::newRow("orientation tag applied")
        << ConOrientamento6(Codificata(Bande({400, 300}, false), "JPEG")) << DimensioneDisegno << mezzo
        << QSize(300, 400) << QList<QColor>{R, G, B, G, G} << QString();
    // JPEG has no transparency. Without a white ground laid first, the clear part could come out
    // in any colour, often black.
    QTest::newRow("PNG with transparency on white") << PngConTrasparenza() << DimensioneDisegno << mezzo
                                                    << QSize(400, 300) << QList<QColor>{W, R, W, W, W} << QString();
    QTest::newRow("grey JPEG") << JpegGrigio() << DimensioneDisegno << mezzo << QSize(400, 300)
                               << QList<QColor>{grigio, grigio, grigio, grigio, grigio} << QString();
    QTest::newRow("a 6000 x 4500 photo") << JpegGrande() << DimensioneDisegno << mezzo << QSize(6000, 4500)
                                         << QList<QColor>{R, R, R, R, R} << QString();
    QTest::newRow("author's photo from a landscape picture")
        << Codificata(Bande({800, 600}, false), "JPEG") << DimensioneFoto << mezzo << QSize(800, 600)
        << QList<QColor>{G, G, G, R, B} << QString();
    // The colours of this file are not compared, as the empty list says; the body only asks that
    // the middle is not black, as an ink picture read wrongly may be.
    QTest::newRow("CMYK JPEG") << DalCorpus("cmyk.jpg") << DimensioneDisegno << mezzo << QSize(48, 32)
                               << QList<QColor>{} << QString();
    QTest::newRow("HEIC phone photo") << CodificataHeif(Bande({800, 600}, false)) << DimensioneDisegno << mezzo
                                      << QSize(800, 600) << QList<QColor>{G, G, G, R, B} << QString();
    QTest::newRow("HEIC turned by the file") << CodificataHeif(Bande({400, 300}, false), false, 6) << DimensioneDisegno
                                             << mezzo << QSize(300, 400) << QList<QColor>{R, G, B, G, G} << QString();
    // Orientation 7 turns and also mirrors, so blue is at the top where the row above has red.
    // Applying the turn alone would pass that row and fail this one.
    QTest::newRow("HEIC mirrored and turned by the file")
        << CodificataHeif(Bande({400, 300}, false), false, 7) << DimensioneDisegno << mezzo << QSize(300, 400)
        << QList<QColor>{B, G, R, G, G} << QString();
    QTest::newRow("AVIF photo") << CodificataHeif(Bande({160, 120}, true), true) << DimensioneDisegno << mezzo
                                << QSize(160, 120) << QList<QColor>{R, G, B, G, G} << QString();
    // The pixels are 64 x 48 and only the header claims more. A claim too large is refused as
    // such, while the smaller false claim of the next row is found out because the decoded pixels
    // do not match it.
    QTest::newRow("HEIC claiming 9000 x 9000")
        << ConDimensioneHeifDichiarata(CodificataHeif(Bande({64, 48}, false)), {9000, 9000}) << DimensioneDisegno
        << mezzo << QSize() << QList<QColor>{} << "la foto è troppo grande da leggere";
    QTest::newRow("HEIC whose pixels are not the size it claims")
        << ConDimensioneHeifDichiarata(CodificataHeif(Bande({64, 48}, false)), {640, 480}) << DimensioneDisegno << mezzo
        << QSize() << QList<QColor>{} << "è una foto HEIC che non riesco a leggere";
    QTest::newRow("HEIC whose grid claims 30000 x 30000")
        << ConTelaHeifDichiarata(CodificataHeif(Bande({64, 48}, false)), {30000, 30000}) << DimensioneDisegno << mezzo
        << QSize() << QList<QColor>{} << "è una foto HEIC che non riesco a leggere";
    QTest::newRow("HEIC whose grid's data lies past its box")
        << DalCorpus("huge_extent.heic", VALDORSA_CORPUS_HEIF) << DimensioneDisegno << mezzo << QSize()
        << QList<QColor>{} << "è una foto HEIC che non riesco a leggere";
    // Sixty bytes still contain the name of the format, so the reason can say HEIC here and AVIF
    // in the next row, though nothing can be decoded.
    QTest::newRow("HEIC cut short") << CodificataHeif(Bande({64, 48}, false)).first(60) << DimensioneDisegno << mezzo
                                    << QSize() << QList<QColor>{} << "è una foto HEIC che non riesco a leggere";
    QTest::newRow("AVIF cut short") << CodificataHeif(Bande({64, 48}, false), true).first(60) << DimensioneDisegno
                                    << mezzo << QSize() << QList<QColor>{}
                                    << "è una foto AVIF che non riesco a leggere";
    // The literal is broken after \x18 because the f of ftyp is a hexadecimal digit and would be
    // taken into the escape. The length 32 is given because of the zero bytes. The container is
    // the same as that of HEIC, so the brand inside has to tell a video from a photo.
    QTest::newRow("phone video") << QByteArray("\0\0\0\x18"
                                               "ftypmp42\0\0\0\0mp42isom"
                                               "\0\0\0\x08mdat",
                                               32)
                                 << DimensioneDisegno << mezzo << QSize() << QList<QColor>{} << "è un video";
    QTest::newRow("WebM video") << QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01") << DimensioneDisegno << mezzo
                                << QSize() << QList<QColor>{} << "è un video";
    QTest::newRow("not a picture") << QByteArray("C'era una volta") << DimensioneDisegno << mezzo << QSize()
                                   << QList<QColor>{} << "non è una foto";
}

void ProvaAutore::pictureIsPreparedUprightInItsPlacesShape()
{
    QFETCH(QByteArray, dati);
    QFETCH(QSize, dimensione);
    QFETCH(QPointF, centro);
    QFETCH(QSize, originale);
    QFETCH(QList<QColor>, colori);
    QFETCH(QString, errore);
    const DisegnoPreparato preparato = PreparaDisegno(dati, dimensione, centro);
    QCOMPARE(preparato.errore, errore);
    if (!errore.isEmpty()) {
        // A refusal comes without any picture, so a caller cannot save half a result by looking at
        // the bytes alone.
        QVERIFY(preparato.jpeg.isEmpty());
        return;
    }
    QCOMPARE(preparato.originale, originale);
    // The result is decoded again as JPEG whatever the format that came in, so a PNG or HEIC
    // passed through unchanged would fail here.
    const QImage letto = QImage::fromData(preparato.jpeg, "JPEG");
    QCOMPARE(letto.size(), dimensione);
    if (colori.isEmpty()) {
        QVERIFY(letto.pixelColor(dimensione.width() / 2, dimensione.height() / 2) != QColor(Qt::black));
        return;
    }
    const int w = dimensione.width();
    const int h = dimensione.height();
    // In the order of the colours in the table: top, middle, bottom, left, right. The outer points
    // lie three pixels in from the edge, so h - 4 mirrors 3.
    const QPoint punti[5] = {{w / 2, 3}, {w / 2, h / 2}, {w / 2, h - 4}, {3, h / 2}, {w - 4, h / 2}};
    for (int k = 0; k < 5; ++k)
        QVERIFY2(Vicino(letto.pixelColor(punti[k]), colori[k]),
                 qPrintable(QStringLiteral("point %1: %2").arg(k).arg(letto.pixelColor(punti[k]).name())));
}

void ProvaAutore::phonePhotoObeysTheAllocationLimitAndSaysWhatToDo()
{
    const QByteArray foto = CodificataHeif(Bande({800, 600}, false));
    const int limitePrima = QImageReader::allocationLimit();
    // The limit counts megabytes and holds for the whole process. At four bytes a pixel, 800 x 600
    // takes 1920000 bytes, over the one megabyte allowed, so the photo has to be refused.
    QImageReader::setAllocationLimit(1);
    const DisegnoPreparato rifiutato = PreparaDisegno(foto, DimensioneDisegno);
    // Put back before the comparisons: a failed one leaves the test at once, and the tests after
    // it would then have nearly all their pictures refused.
    QImageReader::setAllocationLimit(limitePrima);
    QCOMPARE(rifiutato.errore, QStringLiteral("la foto è troppo grande da leggere"));
    QVERIFY(rifiutato.jpeg.isEmpty());
    // The same bytes under the usual limit are accepted, which shows that the refusal above came
    // from the limit and not from the photo.
    QVERIFY(!PreparaDisegno(foto, DimensioneDisegno).jpeg.isEmpty());

    // The advice depends on what the file turns out to be: a phone photo that cannot be read, a
    // video, or no picture at all. Each needs a different step from the teacher, so the three
    // sentences are compared whole.
    QCOMPARE(PreparaAnteprima(foto.first(100), {480, 480}).consiglio,
             QStringLiteral("Sul telefono scegli di condividere la foto come JPEG, o scegli un altro file."));
    QCOMPARE(PreparaAnteprima(QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01"), {480, 480}).consiglio,
             QStringLiteral("Scegli una foto, non un video."));
    QCOMPARE(PreparaAnteprima(QByteArray("C'era una volta"), {480, 480}).consiglio,
             QStringLiteral("Scegli una foto in JPEG, PNG o HEIC."));
}

namespace {
// A tale complete with its six pictures and photo, as raw bytes of the teacher's files. The
// pictures have to differ from one another, because the check reports two equal ones in a tale and
// would spoil the test of a sound save.
FiabaDaSalvare FiabaNuova(const QString& titoloFile)
{
    FiabaDaSalvare fiaba;
    fiaba.titoloFile = titoloFile;
    fiaba.testo = {QStringLiteral("Il lupo"),
                   QStringLiteral("Maestra Anna"),
                   {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre"), QStringLiteral("Quattro"),
                    QStringLiteral("Cinque"), QStringLiteral("Sei")}};
    // Six different pictures: the stripes fall elsewhere in each once cut to the pictures' shape.
    for (int k = 0; k < 6; ++k)
        fiaba.disegni[k] =
            Codificata(k % 2 == 0 ? Bande({1200, 900 + 300 * k}, true) : Bande({1200 + 100 * k, 900}, false),
                       k == 3 ? "PNG" : "JPEG");
    fiaba.foto = Codificata(Bande({600, 800}, true), "JPEG");
    return fiaba;
}
} // namespace

void ProvaAutore::savedTaleReadsBackAndTheCheckFindsItSound()
{
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    FiabaDaSalvare fiaba = FiabaNuova(QStringLiteral("LUPONE.TXT"));
    fiaba.testo.brani[2] = QStringLiteral("Tre passi nel bosco, città di Però");
    // The third argument names the tale that was opened, empty for a new one; the last says
    // whether an existing tale of that name may be replaced.
    const EsitoSalvataggio salvata = SalvaFiaba(ambiente.Cartella(), fiaba, QString(), false);
    QVERIFY2(salvata.riuscito, qPrintable(salvata.messaggio));
    // One text, six pictures and the author's photo.
    QCOMPARE(salvata.scritti.size(), 8);
    QCOMPARE(salvata.scritti.constFirst(), QStringLiteral("TESTI/LUPONE.TXT"));
    const EsitoFiaba letta = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/LUPONE.TXT"));
    QVERIFY(letta.fiaba);
    QCOMPARE(letta.fiaba->brani[2], fiaba.testo.brani[2]);
    // The fourth picture was handed over as a PNG, so its size here also shows that it was
    // prepared and saved under the .jpg name the games look for.
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/immagini/LUPONE4.jpg")).size(), DimensioneDisegno);
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/fotografie/LUPONE.jpg")).size(), DimensioneFoto);
    QStringList righe;
    for (const Rilievo& rilievo : ControllaCartella(ambiente.Cartella()))
        righe << RigaRilievo(rilievo);
    QVERIFY2(righe.isEmpty(), qPrintable(righe.join(u'\n')));

    // Opened again and only its text changed: the pictures stay as they are.
    const QStringList disegni = Istantanea(ambiente.Cartella() + QStringLiteral("/immagini"));
    // Pictures and photo are left empty, which on a tale opened again means that they are to be
    // kept, not that they are missing. For a new tale an empty picture is refused.
    FiabaDaSalvare ritoccata;
    ritoccata.titoloFile = fiaba.titoloFile;
    ritoccata.testo = fiaba.testo;
    // The emoji is outside Windows-1252, so this save must change the encoding of the file and
    // tell the teacher why.
    ritoccata.testo.titolo = QStringLiteral("Il lupo 🐺");
    const EsitoSalvataggio risalvata = SalvaFiaba(ambiente.Cartella(), ritoccata, fiaba.titoloFile, false);
    QVERIFY2(risalvata.riuscito, qPrintable(risalvata.messaggio));
    QVERIFY2(risalvata.messaggio.contains(QStringLiteral("UTF-8 perché questi caratteri")),
             qPrintable(risalvata.messaggio));
    // The list of files written shows that the text alone was touched, and the snapshot after it
    // confirms this for the pictures.
    QCOMPARE(risalvata.scritti, QStringList{QStringLiteral("TESTI/LUPONE.TXT")});
    QCOMPARE(Istantanea(ambiente.Cartella() + QStringLiteral("/immagini")), disegni);
    QCOMPARE(LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/LUPONE.TXT")).fiaba->titolo,
             ritoccata.testo.titolo);

    // A new tale given the same name is not saved over it unless the teacher says so.
    const QStringList prima = Istantanea(ambiente.Cartella());
    // The same file title as before, but with an empty third argument: this is another tale that
    // happens to have the same name, and replacing was not allowed.
    const EsitoSalvataggio doppione = SalvaFiaba(ambiente.Cartella(), FiabaNuova(fiaba.titoloFile), QString(), false);
    QVERIFY(!doppione.riuscito);
    QCOMPARE(doppione.messaggio, QStringLiteral("C'è già una fiaba \"LUPONE.TXT\". Non l'ho sostituita."));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// Each row has one reason to refuse and is sound in the rest, so the message must speak of that
// reason. The third picture is a column of its own because one row puts a shopping list in its
// place.
void ProvaAutore::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("titoloFile");
    QTest::addColumn<int>("senzaDisegno"); // the picture left out, from 1; 0 for none
    QTest::addColumn<QByteArray>("terzoDisegno");
    QTest::addColumn<QString>("motivo");
    const QByteArray buono = Codificata(Bande({400, 300}, false), "JPEG");
    QTest::newRow("a name of three letters") << "LUP.TXT" << 0 << buono << "almeno quattro lettere";
    QTest::newRow("a name with a space") << "LUPO E.TXT" << 0 << buono << "almeno quattro lettere";
    // The name is right but for the small letters of the extension, so the refusal must come from
    // comparing .TXT exactly.
    QTest::newRow("a lower-case extension") << "LUPONE.txt" << 0 << buono << "almeno quattro lettere";
    QTest::newRow("another tale's name") << "ORSO.TXT" << 0 << buono << "c'è già la fiaba \"orso.TXT\"";
    QTest::newRow("a puzzle picture's name") << "MARE.TXT" << 0 << buono << "il disegno \"mare3.jpg\"";
    QTest::newRow("a picture missing") << "LUPONE.TXT" << 5 << buono << "Manca il disegno 5";
    // Two good pictures come before the bad one. All of them have to be prepared before the first
    // file is written, or the text and those two would be left behind.
    QTest::newRow("a picture that is not one")
        << "LUPONE.TXT" << 0 << QByteArray("lista della spesa") << "\"immagini/LUPONE3.jpg\": non è una foto";
}

void ProvaAutore::refusedSaveWritesNothing()
{
    QFETCH(QString, titoloFile);
    QFETCH(int, senzaDisegno);
    QFETCH(QByteArray, terzoDisegno);
    QFETCH(QString, motivo);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare3.jpg"), QSize(8, 6), Qt::blue);
    FiabaDaSalvare fiaba = FiabaNuova(titoloFile);
    // The column counts pictures from 1, so 5 clears index 4. It is done before the third picture
    // is set, so 3 in that column would have no effect.
    if (senzaDisegno)
        fiaba.disegni[senzaDisegno - 1].clear();
    fiaba.disegni[2] = terzoDisegno;
    const QStringList prima = Istantanea(ambiente.Cartella());
    // Replacing is allowed here, so none of these refusals can be put down to a missing
    // permission: a name taken by another tale's files stays refused.
    const EsitoSalvataggio esito = SalvaFiaba(ambiente.Cartella(), fiaba, QString(), true);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(motivo), qPrintable(esito.messaggio));
    // The same names, sizes and times as before: a refused save may leave neither a new file nor a
    // changed one.
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// Gives the program a main that makes the application object before the tests run; the tile
// measured above is a widget and needs it. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ProvaAutore)
#include "test_authoring.moc"
