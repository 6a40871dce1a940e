// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Checks the names and paths FileDati gives to the program's data files. Most tests come in pairs:
// a function ending in _data fills a table, and the slot of the same name without that ending runs
// once per row and reads it through QFETCH. Most of them compare text alone; the listing test
// builds a real folder, because it needs files to find. The last test compares whole lists, so
// order and repeats count there. Declaring the metatype lets a FileDati be stored in a table
// column.
Q_DECLARE_METATYPE(FileDati)

namespace {

// Creates an empty file, making its parent folders first because QFile::open does not create them.
// It must return void, since a failing QVERIFY leaves the function with a bare return.
void CreaFile(const QString& percorso)
{
    QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// Qt Test runs the private slots as tests and finds a table by adding _data to the slot's name, so
// a test and its table must be renamed together.
class ProvaFileDati : public QObject
{
    Q_OBJECT
private slots:
    void everyFileIsNamedAsTheProgramAndTheArchiveWriteIt_data();
    void everyFileIsNamedAsTheProgramAndTheArchiveWriteIt();
    void fullPathJoinsTheDataFolderWithOneSeparator_data();
    void fullPathJoinsTheDataFolderWithOneSeparator();
    void taleFileEndsInTxtOfAnyCase_data();
    void taleFileEndsInTxtOfAnyCase();
    void namesDifferingOnlyInCaseAreOneFileWhereCaseIsIgnored_data();
    void namesDifferingOnlyInCaseAreOneFileWhereCaseIsIgnored();
    void listingHoldsEveryTaleFileInAnyCaseAndNothingElse();
    void everyFolderAndEveryCueIsListedOnce();
};

// Each row holds a FileDati, its relative path with forward slashes, and the form with
// backslashes, which also starts with one.
void ProvaFileDati::everyFileIsNamedAsTheProgramAndTheArchiveWriteIt_data()
{
    QTest::addColumn<FileDati>("file");
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QString>("programma");

    // Adds one row per call. The expected texts are read as UTF-8, and the first argument becomes
    // the tag that names a failing row.
    const auto riga = [](const char* nome, const FileDati& file, const char* relativo, const char* programma) {
        QTest::newRow(nome) << file << QString::fromUtf8(relativo) << QString::fromUtf8(programma);
    };
    // A folder is a FileDati with an empty file name, so its relative path ends in a separator.
    riga("tales' folder", FileDati::Fiabe(), "TESTI/", "\\TESTI\\");
    riga("pictures' folder", FileDati::Disegni(), "immagini/", "\\immagini\\");
    riga("photos' folder", FileDati::Fotografie(), "fotografie/", "\\fotografie\\");
    riga("sounds' folder", FileDati::Suoni(), "suoni/", "\\suoni\\");
    riga("recordings' folder", FileDati::Voci(), "voci/", "\\voci\\");
    riga("tale file keeps its case", FileDati::FileFiaba(QStringLiteral("Lupo.txt")), "TESTI/Lupo.txt",
         "\\TESTI\\Lupo.txt");
    // The number is joined straight to the base: "lupo" and 1 give lupo1.jpg. Neither the base's
    // case nor its spaces may be changed, as the next two rows check.
    riga("first picture", FileDati::Disegno(QStringLiteral("lupo"), 1), "immagini/lupo1.jpg", "\\immagini\\lupo1.jpg");
    riga("sixth picture keeps the base's case", FileDati::Disegno(QStringLiteral("LUPO"), 6), "immagini/LUPO6.jpg",
         "\\immagini\\LUPO6.jpg");
    riga("base joined as written, spaces and all", FileDati::Disegno(QStringLiteral("il lupo "), 3),
         "immagini/il lupo 3.jpg", "\\immagini\\il lupo 3.jpg");
    riga("photo", FileDati::Fotografia(QStringLiteral("LUPO")), "fotografie/LUPO.jpg", "\\fotografie\\LUPO.jpg");
    riga("fallback photo", FileDati::FotografiaRiserva(), "fotografie/valdorsa2.jpg", "\\fotografie\\valdorsa2.jpg");
    // Here the name already carries its extension, so nothing is added: Mare.jpg stays Mare.jpg,
    // where a photo's base LUPO becomes LUPO.jpg.
    riga("puzzle picture", FileDati::DisegnoPuzzle(QStringLiteral("Mare.jpg")), "immagini/Mare.jpg",
         "\\immagini\\Mare.jpg");
    riga("first right-answer cue", FileDati::SuonoGiusto(1), "suoni/si1.wav", "\\suoni\\si1.wav");
    riga("fourth right-answer cue", FileDati::SuonoGiusto(4), "suoni/si4.wav", "\\suoni\\si4.wav");
    riga("wrong-answer cue", FileDati::SuonoSbagliato(), "suoni/no.wav", "\\suoni\\no.wav");
    // Recordings are tried from 0, while the pictures and right-answer cues above start at 1.
    riga("first recording", FileDati::Voce(QStringLiteral("lupo"), 0), "voci/lupo0.wav", "\\voci\\lupo0.wav");
    riga("last recording", FileDati::Voce(QStringLiteral("lupo"), 6), "voci/lupo6.wav", "\\voci\\lupo6.wav");
    riga("originals' folder", FileDati::Originali(), "originali/", "\\originali\\");
    // The original keeps the picture's file name and changes only the folder.
    riga("original of a picture", FileDati::Originale(FileDati::Disegno(QStringLiteral("lupo"), 1)),
         "originali/lupo1.jpg", "\\originali\\lupo1.jpg");
    // The cut takes the original's name with .ritaglio in place of .jpg, so the two lie side by
    // side in the same folder.
    riga("cut of a picture", FileDati::RitaglioOriginale(FileDati::Disegno(QStringLiteral("lupo"), 1)),
         "originali/lupo1.ritaglio", "\\originali\\lupo1.ritaglio");
    // Tale lupo1's photo is fotografie/lupo1.jpg: its original must not be that of tale lupo's first picture.
    riga("original of a photo", FileDati::Originale(FileDati::Fotografia(QStringLiteral("lupo1"))),
         "originali/lupo1.foto.jpg", "\\originali\\lupo1.foto.jpg");
    // The cut needs the .foto mark as well. Without it, this one and the cut of tale lupo's first
    // picture would both be originali/lupo1.ritaglio.
    riga("cut of a photo", FileDati::RitaglioOriginale(FileDati::Fotografia(QStringLiteral("lupo1"))),
         "originali/lupo1.foto.ritaglio", "\\originali\\lupo1.foto.ritaglio");
}

void ProvaFileDati::everyFileIsNamedAsTheProgramAndTheArchiveWriteIt()
{
    QFETCH(FileDati, file);
    QFETCH(QString, relativo);
    QFETCH(QString, programma);
    QCOMPARE(file.Relativo(), relativo);
    QCOMPARE(file.RelativoProgramma(), programma);
    // Folder and name must rebuild the relative path. For a folder row the name is empty: "TESTI",
    // "/" and "" give "TESTI/".
    QCOMPARE(file.Cartella() + QLatin1Char('/') + file.Nome(), relativo);
}

void ProvaFileDati::fullPathJoinsTheDataFolderWithOneSeparator_data()
{
    QTest::addColumn<QString>("cartellaDati");
    QTest::addColumn<FileDati>("file");
    QTest::addColumn<QString>("percorso");

    QTest::newRow("a file") << QStringLiteral("/scuola/dati") << FileDati::Disegno(QStringLiteral("lupo"), 2)
                            << QStringLiteral("/scuola/dati/immagini/lupo2.jpg");
    // The relative form "TESTI/" loses its last separator once it is joined to the data folder.
    QTest::newRow("a folder, without a trailing separator")
        << QStringLiteral("/scuola/dati") << FileDati::Fiabe() << QStringLiteral("/scuola/dati/TESTI");
    // The separator is already there, so joining must not produce "/scuola/dati//suoni/no.wav".
    QTest::newRow("a data folder named with a trailing separator")
        << QStringLiteral("/scuola/dati/") << FileDati::SuonoSbagliato() << QStringLiteral("/scuola/dati/suoni/no.wav");
}

void ProvaFileDati::fullPathJoinsTheDataFolderWithOneSeparator()
{
    QFETCH(QString, cartellaDati);
    QFETCH(FileDati, file);
    QFETCH(QString, percorso);
    QCOMPARE(file.In(cartellaDati), percorso);
}

void ProvaFileDati::taleFileEndsInTxtOfAnyCase_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("diFiaba");

    QTest::newRow("capitals") << QStringLiteral("LUPO.TXT") << true;
    QTest::newRow("small letters") << QStringLiteral("lupo.txt") << true;
    QTest::newRow("mixed") << QStringLiteral("Lupo.TxT") << true;
    // The extension counts only at the very end of the name; finding .TXT somewhere inside is not
    // enough.
    QTest::newRow("a copy's extension after it") << QStringLiteral("LUPO.TXT.bak") << false;
    // The name ends in the right three letters, so only the check for the dot can refuse it.
    QTest::newRow("no dot") << QStringLiteral("LUPOTXT") << false;
    QTest::newRow("a picture") << QStringLiteral("LUPO.jpg") << false;
}

void ProvaFileDati::taleFileEndsInTxtOfAnyCase()
{
    QFETCH(QString, nome);
    QFETCH(bool, diFiaba);
    QCOMPARE(FileDati::NomeDiFiaba(nome), diFiaba);
}

void ProvaFileDati::namesDifferingOnlyInCaseAreOneFileWhereCaseIsIgnored_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("stesso");

    QTest::newRow("the same name") << QStringLiteral("lupo1.jpg") << QStringLiteral("lupo1.jpg") << true;
    QTest::newRow("the base in capitals") << QStringLiteral("LUPO1.jpg") << QStringLiteral("lupo1.jpg") << true;
    QTest::newRow("the extension in capitals") << QStringLiteral("lupo1.JPG") << QStringLiteral("lupo1.jpg") << true;
    QTest::newRow("another digit") << QStringLiteral("lupo2.jpg") << QStringLiteral("lupo1.jpg") << false;
    // The second name is the beginning of the first, which would fool a comparison that stops at
    // the shorter one.
    QTest::newRow("a longer name") << QStringLiteral("lupo1.jpg.jpg") << QStringLiteral("lupo1.jpg") << false;
}

void ProvaFileDati::namesDifferingOnlyInCaseAreOneFileWhereCaseIsIgnored()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, stesso);
    QCOMPARE(FileDati::StessoNomeSenzaMaiuscole(a, b), stesso);
    // Swapping the names must not change the answer.
    QCOMPARE(FileDati::StessoNomeSenzaMaiuscole(b, a), stesso);
}

void ProvaFileDati::listingHoldsEveryTaleFileInAnyCaseAndNothingElse()
{
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    // The names are created out of order and in mixed case. FileFiaba puts even note.doc into
    // TESTI, so the listing has to leave it out by its name. The first call also creates the TESTI
    // folder itself.
    for (const char* nome : {"volpe.TXT", "Cane.txt", "orso.Txt", "note.doc", "LUPO.TXT.bak"})
        CreaFile(FileDati::FileFiaba(QString::fromUtf8(nome)).In(dati.path()));
    // A folder whose name looks like a tale's is not one.
    QVERIFY(QDir().mkpath(FileDati::FileFiaba(QStringLiteral("gatto.TXT")).In(dati.path())));

    // The comparison covers order too: volpe.TXT was created first but must come last. The names
    // come back without their folder and in the case they have on disk.
    QCOMPARE(FileDati::ElencaFiabe(dati.path()),
             QStringList({QStringLiteral("Cane.txt"), QStringLiteral("orso.Txt"), QStringLiteral("volpe.TXT")}));
}

void ProvaFileDati::everyFolderAndEveryCueIsListedOnce()
{
    QStringList cartelle;
    for (const FileDati& cartella : FileDati::Cartelle())
        cartelle << cartella.Relativo();
    // Only these four folders are expected, in this order. The folders for recordings and
    // originals have names of their own in FileDati but do not belong to this list.
    QCOMPARE(cartelle, QStringList({QStringLiteral("TESTI/"), QStringLiteral("immagini/"),
                                    QStringLiteral("fotografie/"), QStringLiteral("suoni/")}));

    QStringList suoni;
    for (const FileDati& suono : FileDati::SuoniDelleRisposte())
        suoni << suono.Relativo();
    // The four right-answer cues come first, by number, then the wrong-answer one. A cue added to
    // the list or moved within it must be changed here too.
    QCOMPARE(suoni, QStringList({QStringLiteral("suoni/si1.wav"), QStringLiteral("suoni/si2.wav"),
                                 QStringLiteral("suoni/si3.wav"), QStringLiteral("suoni/si4.wav"),
                                 QStringLiteral("suoni/no.wav")}));
}

// No window is used, so the tests run on a QCoreApplication and need no display. The .moc include
// has to follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ProvaFileDati)
#include "test_data_files.moc"
