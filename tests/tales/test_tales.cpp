// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"
#include "tales/tale_reader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Checks how raw bytes and files become a tale: a title, an author and passages, eight lines in
// all. Each _data function fills a table, and the test function of the same name runs once per
// row, fetching the columns by name. Helpers build the bytes from lists of lines and flatten a
// resulting Fiaba back into a list, so that both sides compare as plain string lists. Decoding is
// tested in memory, then reading and refusals on temporary files, then line splitting on decoded
// text. The metatype declaration lets RifiutoTesto travel as a table column.
Q_DECLARE_METATYPE(RifiutoTesto)

namespace {

// Plain ASCII, so these lines decode alike as UTF-8 and Windows-1252. A test that needs a special
// byte changes a copy, and that one line alone then decides the encoding.
const QList<QByteArray> OttoRighe = {"Il lupo e la volpe", "Nonna Ada", "C'era una volta", "un lupo",
                                     "che viveva",         "nel bosco", "con una volpe",   "e vissero felici"};

// Must match OttoRighe index by index, since rows replace the same position in copies of both
// lists.
const QStringList OttoTesti = {"Il lupo e la volpe", "Nonna Ada", "C'era una volta", "un lupo",
                               "che viveva",         "nel bosco", "con una volpe",   "e vissero felici"};

// The join puts a line end only between lines, so fineFinale decides whether the last line is
// closed: eight lines give seven line ends without it and eight with it.
QByteArray Unisci(const QList<QByteArray>& righe, const QByteArray& fineRiga, bool fineFinale = true)
{
    QByteArray dati = righe.join(fineRiga);
    if (fineFinale)
        dati += fineRiga;
    return dati;
}

// A tale whose title line is the given bytes; the other seven lines are plain ASCII.
QByteArray ConTitolo(const QByteArray& titolo)
{
    QList<QByteArray> righe = OttoRighe;
    righe[0] = titolo;
    return Unisci(righe, "\r\n");
}

QStringList ConTitoloTesto(const QString& titolo)
{
    QStringList testi = OttoTesti;
    testi[0] = titolo;
    return testi;
}

// Keeps the order of the lines in the data. Because the passages are appended as they come,
// comparing the lists also catches a passage too many or too few.
QStringList RigheDi(const Fiaba& fiaba)
{
    QStringList righe = {fiaba.titolo, fiaba.autore};
    for (const QString& brano : fiaba.brani)
        righe.append(brano);
    return righe;
}

// Both bounds are included, so Byte(0x80, 0x9F) gives 32 bytes. The counter is an int because a
// char could not pass 0xFF to end the loop.
QByteArray Byte(int da, int a)
{
    QByteArray byte;
    for (int b = da; b <= a; ++b)
        byte.append(static_cast<char>(b));
    return byte;
}

} // namespace

// Qt Test finds the private slots by name and runs them in the order declared, pairing each test
// with its _data slot.
class TestLetturaFiabe : public QObject
{
    Q_OBJECT

private slots:
    void readsEightLinesAsTitleAuthorAndPassages_data();
    void readsEightLinesAsTitleAuthorAndPassages();
    void shortDataIsNoTale_data();
    void shortDataIsNoTale();
    void baseNameDropsLastFourCharacters_data();
    void baseNameDropsLastFourCharacters();
    void readsTaleFromFile_data();
    void readsTaleFromFile();
    void fileWithoutTaleGivesReason_data();
    void fileWithoutTaleGivesReason();
    void deviceIsRefusedWithoutReading();
    void splitsOnEveryLineEnd_data();
    void splitsOnEveryLineEnd();
};

void TestLetturaFiabe::readsEightLinesAsTitleAuthorAndPassages_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QStringList>("attese");

    QTest::newRow("CR LF") << Unisci(OttoRighe, "\r\n") << OttoTesti;
    QTest::newRow("CR alone") << Unisci(OttoRighe, "\r") << OttoTesti;
    QTest::newRow("LF alone") << Unisci(OttoRighe, "\n") << OttoTesti;
    // LF CR counts as two line ends and so leaves an empty fifth line; CR CR LF is a CR and then a
    // CR LF, leaving an empty seventh. "nel bosco" is thus the eighth line and the text after it
    // is dropped.
    QTest::newRow("mixed line ends") << QByteArray(
        "Il lupo e la volpe\r\nNonna Ada\rC'era una volta\nun lupo\n\rche viveva\r\r\n"
        "nel bosco\n\ncon una volpe")
                                     << QStringList{"Il lupo e la volpe", "Nonna Ada", "C'era una volta", "un lupo", "",
                                                    "che viveva",         "",          "nel bosco"};
    // Here the end of the data closes the eighth line.
    QTest::newRow("no final line end") << Unisci(OttoRighe, "\r\n", false) << OttoTesti;

    // Lines 9 and 10 hold a lone 0xE8, which is not UTF-8: were they read, the UTF-8 of the
    // first eight lines would turn into Windows-1252.
    QList<QByteArray> dieci = OttoRighe;
    // The accented letter makes the choice of encoding visible: read as Windows-1252, its two
    // bytes would give "Ã¨".
    dieci[0] = "Il lupo \xC3\xA8 buono";
    dieci << "riga nove \xE8"
          << "riga dieci \xE8";
    QTest::newRow("ten lines, the ninth and tenth never read")
        << Unisci(dieci, "\r\n") << ConTitoloTesto(QString::fromUtf16(u"Il lupo è buono"));

    // An empty line in the middle keeps its place, so the lines after it do not move up.
    QList<QByteArray> quartaVuota = OttoRighe;
    quartaVuota[3] = "";
    QStringList quartaVuotaTesti = OttoTesti;
    quartaVuotaTesti[3] = "";
    QTest::newRow("empty fourth line") << Unisci(quartaVuota, "\r\n") << quartaVuotaTesti;

    // Only the line end closes the eighth line; the final-line-end rule must not eat it.
    QList<QByteArray> ottavaVuota = OttoRighe;
    // The data ends in two LFs: the first closes the seventh line, the second closes the empty
    // eighth.
    ottavaVuota[7] = "";
    QStringList ottavaVuotaTesti = OttoTesti;
    ottavaVuotaTesti[7] = "";
    QTest::newRow("empty eighth line") << Unisci(ottavaVuota, "\n") << ottavaVuotaTesti;

    // Spaces and tabs at either end belong to the line; nothing is trimmed.
    QTest::newRow("leading and trailing spaces kept") << ConTitolo("  Il lupo \t ") << ConTitoloTesto("  Il lupo \t ");
    // Both lengths are given because a literal would otherwise be cut at its NUL.
    QTest::newRow("NUL byte is a character")
        << ConTitolo(QByteArray("lu\0po", 5)) << ConTitoloTesto(QString::fromUtf16(u"lu\0po", 5));

    // Spelled as characters, independently of the decoder's table.
    QTest::newRow("Windows-1252 bytes 0x80-0x9F")
        << ConTitolo(Byte(0x80, 0x9F))
        << ConTitoloTesto(QString::fromUtf16(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"
                                             u"\u0090‘’“”•–—˜™š›œ\u009DžŸ"));
    // Each of these bytes is followed by another that cannot continue a UTF-8 sequence, so the
    // data falls back to Windows-1252.
    QTest::newRow("Windows-1252 bytes 0xE0-0xFF")
        << ConTitolo(Byte(0xE0, 0xFF)) << ConTitoloTesto(QString::fromUtf16(u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"));
    // These are all UTF-8 continuation bytes with no lead byte before them, which again rules
    // UTF-8 out.
    QTest::newRow("Latin-1 bytes 0xA0-0xBF")
        << ConTitolo(Byte(0xA0, 0xBF))
        << ConTitoloTesto(QString::fromUtf16(u"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿"));

    QTest::newRow("UTF-8 without mark") << ConTitolo("Perch\xC3\xA9 la citt\xC3\xA0")
                                        << ConTitoloTesto(QString::fromUtf16(u"Perché la città"));
    // The mark selects the encoding and is then removed, so the title starts at "P".
    QTest::newRow("UTF-8 with mark") << ConTitolo("\xEF\xBB\xBFPerch\xC3\xA9")
                                     << ConTitoloTesto(QString::fromUtf16(u"Perché"));
    QTest::newRow("mark before plain ASCII") << ConTitolo("\xEF\xBB\xBFIl lupo") << ConTitoloTesto("Il lupo");
    QTest::newRow("only the first mark names the encoding, a second is text")
        << ConTitolo("\xEF\xBB\xBF\xEF\xBB\xBFIl lupo") << ConTitoloTesto(QChar(0xFEFF) + QStringLiteral("Il lupo"));
    // The final 0xC3 has no continuation byte. Without a mark this would mean Windows-1252, but
    // the mark settles the encoding and the broken byte becomes U+FFFD.
    QTest::newRow("mark before broken UTF-8 stays UTF-8")
        << ConTitolo("\xEF\xBB\xBF\xC3\xA8 \xC3") << ConTitoloTesto(QString::fromUtf16(u"è \uFFFD"));
    // One code point outside the basic plane, which a QString holds as two UTF-16 units.
    QTest::newRow("UTF-8 four-byte sequence")
        << ConTitolo("lupo \xF0\x9F\x90\xBA") << ConTitoloTesto(QString::fromUtf16(u"lupo \U0001F43A"));
    // F4 8F BF BF is the last valid sequence; the row for F4 90 80 80 below tests the first one
    // beyond it.
    QTest::newRow("UTF-8 highest code point")
        << ConTitolo("\xC3\xA8\xF4\x8F\xBF\xBF") << ConTitoloTesto(QString::fromUtf16(u"è\U0010FFFF"));
    // Only the sixth line has a non-ASCII character, so the encoding can't be chosen from the
    // title alone.
    QTest::newRow("UTF-8 in a later line decodes every line")
        << Unisci({"Il lupo", "Nonna Ada", "C'era", "una", "volta", "la citt\xC3\xA0", "del", "lupo"}, "\n")
        << QStringList{"Il lupo", "Nonna Ada", "C'era", "una", "volta", QString::fromUtf16(u"la città"), "del", "lupo"};

    // Notepad's "Unicode": UTF-16 with its mark, two bytes for every line end.
    QStringList utf16Testi = OttoTesti;
    utf16Testi[0] = QString::fromUtf16(u"Perché il lupo");
    // The ninth line must not reach the result, as with the single-byte encodings.
    const QString utf16Testo = utf16Testi.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nriga nove");
    QByteArray utf16Le("\xFF\xFE", 2);
    QByteArray utf16Be("\xFE\xFF", 2);
    // Each unit is split by hand, so the bytes do not depend on the machine's own order: é,
    // U+00E9, gives E9 00 in little-endian and 00 E9 in big-endian.
    for (const QChar c : utf16Testo) {
        utf16Le += char(c.unicode() & 0xFF);
        utf16Le += char(c.unicode() >> 8);
        utf16Be += char(c.unicode() >> 8);
        utf16Be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 little-endian with mark") << utf16Le << utf16Testi;
    QTest::newRow("UTF-16 big-endian with mark") << utf16Be << utf16Testi;

    // Each row also holds a valid "è", so that a lax validity check would wrongly pick UTF-8.
    QTest::newRow("overlong two-byte form falls back")
        << ConTitolo("\xC3\xA8 \xC0\xAF") << ConTitoloTesto(QString::fromUtf16(u"Ã¨ À¯"));
    // E0 80 AF would spell "/" in three bytes where one is enough.
    QTest::newRow("overlong three-byte form falls back")
        << ConTitolo("\xC3\xA8 \xE0\x80\xAF") << ConTitoloTesto(QString::fromUtf16(u"Ã¨ à€¯"));
    // F0 8F BF BF would be U+FFFF, which fits in three bytes. Windows-1252 has no character for
    // 0x8F, so it is expected as U+008F.
    QTest::newRow("overlong four-byte form falls back")
        << ConTitolo("\xC3\xA8 \xF0\x8F\xBF\xBF") << ConTitoloTesto(QString::fromUtf16(u"Ã¨ ð\u008F¿¿"));
    // ED A0 80 would be U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("surrogate falls back")
        << ConTitolo("\xC3\xA8 \xED\xA0\x80") << ConTitoloTesto(QString::fromUtf16(u"Ã¨ í\u00A0€"));
    // F4 90 80 80 would be U+110000, one past the last code point.
    QTest::newRow("code point above U+10FFFF falls back")
        << ConTitolo("\xC3\xA8 \xF4\x90\x80\x80") << ConTitoloTesto(QString::fromUtf16(u"Ã¨ ô\u0090€€"));
    QTest::newRow("lone continuation byte falls back")
        << ConTitolo("\xC3\xA8 \xA8") << ConTitoloTesto(QString::fromUtf16(u"Ã¨ ¨"));
    // The CR of the line end follows 0xC3 and is no continuation byte, so the sequence may not run
    // on into the next line.
    QTest::newRow("sequence cut short by a line end falls back")
        << ConTitolo("caff\xC3\xA8 caff\xC3") << ConTitoloTesto(QString::fromUtf16(u"caffÃ¨ caffÃ"));
    QList<QByteArray> tronca = OttoRighe;
    tronca[0] = "caff\xC3\xA8";
    // E2 opens a three-byte sequence but only two bytes are there. The data is joined without a
    // final line end, so the sequence meets the end of the data and not a CR or LF.
    tronca[7] = "fine \xE2\x82";
    QStringList troncaTesti = OttoTesti;
    troncaTesti[0] = QString::fromUtf16(u"caffÃ¨");
    troncaTesti[7] = QString::fromUtf16(u"fine â‚");
    QTest::newRow("sequence cut short by the end of the data falls back") << Unisci(tronca, "\n", false) << troncaTesti;
    QList<QByteArray> unaRotta = OttoRighe;
    unaRotta[4] = "citt\xC3\xA0";
    // A lone 0xE0 followed by CR is not UTF-8, so the valid C3 A0 of the line before is read as
    // two characters, Ã and a no-break space.
    unaRotta[5] = "citt\xE0";
    QStringList unaRottaTesti = OttoTesti;
    unaRottaTesti[4] = QString::fromUtf16(u"cittÃ\u00A0");
    unaRottaTesti[5] = QString::fromUtf16(u"città");
    QTest::newRow("one line not UTF-8 makes every line Windows-1252") << Unisci(unaRotta, "\r\n") << unaRottaTesti;
}

void TestLetturaFiabe::readsEightLinesAsTitleAuthorAndPassages()
{
    QFETCH(QByteArray, dati);
    QFETCH(QStringList, attese);

    const EsitoFiaba esito = LeggiFiabaDaByte(dati);

    // Must come before the dereference below: on failure it leaves the function, and reading an
    // empty optional is undefined.
    QVERIFY2(esito.fiaba.has_value(), qPrintable(esito.errore));
    QCOMPARE(RigheDi(*esito.fiaba), attese);
    QCOMPARE(esito.errore, QString());
}

void TestLetturaFiabe::shortDataIsNoTale_data()
{
    QTest::addColumn<QByteArray>("dati");

    // One line short of a tale; the next two rows show that a final line end does not open an
    // eighth.
    const QList<QByteArray> sette = OttoRighe.mid(0, 7);
    QTest::newRow("seven lines") << Unisci(sette, "\r\n", false);
    QTest::newRow("seven lines and a final line end") << Unisci(sette, "\r\n");
    // Seven LFs make seven empty lines, not eight.
    QTest::newRow("seven empty lines") << QByteArray("\n\n\n\n\n\n\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF");
}

void TestLetturaFiabe::shortDataIsNoTale()
{
    QFETCH(QByteArray, dati);

    const EsitoFiaba esito = LeggiFiabaDaByte(dati);

    // Failure shows in both members: no tale, and a message that is not empty.
    QCOMPARE(esito.fiaba.has_value(), false);
    QVERIFY(!esito.errore.isEmpty());
}

void TestLetturaFiabe::baseNameDropsLastFourCharacters_data()
{
    QTest::addColumn<QString>("titoloFile");
    QTest::addColumn<bool>("esiste");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("upper-case extension") << "lupo.TXT" << true << "lupo";
    QTest::newRow("lower-case extension") << "lupo.txt" << true << "lupo";
    // Four characters go, whatever they are: "storia.text" loses "text" and keeps the dot.
    QTest::newRow("longer extension keeps its dot") << "storia.text" << true << "storia.";
    QTest::newRow("dots inside the name") << "il.lupo.txt" << true << "il.lupo";
    // No dot is looked for: "cappuccetto" loses "etto".
    QTest::newRow("no extension at all") << "cappuccetto" << true << "cappucc";
    // Exactly four characters give an empty name that is present, while three give no name at all.
    // This is why presence and value are separate columns.
    QTest::newRow("exactly four characters") << "abcd" << true << "";
    QTest::newRow("three characters") << "abc" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestLetturaFiabe::baseNameDropsLastFourCharacters()
{
    QFETCH(QString, titoloFile);
    QFETCH(bool, esiste);
    QFETCH(QString, atteso);

    const std::optional<QString> nome = NomeBaseFiaba(titoloFile);

    QCOMPARE(nome.has_value(), esiste);
    if (esiste)
        QCOMPARE(*nome, atteso);
}

void TestLetturaFiabe::readsTaleFromFile_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("attese");

    // The last line ends in 0xE8 before a CR, which is not UTF-8, so it is read as Windows-1252 è.
    QTest::newRow("ordinary Windows-1252 tale")
        << Unisci({"Il lupo", "Nonna Ada", "C'era", "una", "volta", "un lupo", "molto", "buon\xE8"}, "\r\n")
        << QStringList{"Il lupo", "Nonna Ada", "C'era", "una",
                       "volta",   "un lupo",   "molto", QString::fromUtf16(u"buonè")};

    const QByteArray rigaLunga(1024 * 1024, 'a');
    QTest::newRow("a 1 MB line read whole") << ConTitolo(rigaLunga) << ConTitoloTesto(QString::fromLatin1(rigaLunga));

    // The reader takes 64 KiB at a time: here the CR is the last byte of the first read and
    // the LF the first of the second, which must still be one line end.
    const QByteArray primaLettura(64 * 1024 - 1, 'b');
    // 65535 letters come first, so the CR is byte 65536.
    QTest::newRow("a CR LF split between two reads")
        << ConTitolo(primaLettura) << ConTitoloTesto(QString::fromLatin1(primaLettura));

    // The tail is not UTF-8 and has no line end: it must change nothing.
    QList<QByteArray> utf8 = OttoRighe;
    utf8[0] = "Il lupo \xC3\xA8 buono";
    // The tail forms a ninth line of 0xE8 bytes; if it counted, the è in the title would come out
    // as two characters.
    QTest::newRow("a 10 MB file whose tail is never needed")
        << Unisci(utf8, "\n") + QByteArray(10 * 1024 * 1024, '\xE8')
        << ConTitoloTesto(QString::fromUtf16(u"Il lupo è buono"));
}

void TestLetturaFiabe::readsTaleFromFile()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, attese);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath("fiaba.txt");
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
    // Flushes the buffered bytes to disk before the reader opens the same path.
    file.close();

    const EsitoFiaba esito = LeggiFileFiaba(percorso);

    QVERIFY2(esito.fiaba.has_value(), qPrintable(esito.errore));
    QCOMPARE(RigheDi(*esito.fiaba), attese);
}

void TestLetturaFiabe::fileWithoutTaleGivesReason_data()
{
    QTest::addColumn<bool>("cartellaAlPosto");
    QTest::addColumn<bool>("scriviFile");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<RifiutoTesto>("rifiuto");

    // UTF-16 is counted only once decoded: cut before its last line, it is still too large.
    QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray("a\0\r\0\n\0b\0\r\0\n\0", 12);
    // 9 Mi characters of two bytes add 18 MiB as a third line that never ends.
    utf16 += QByteArray("c\0", 2).repeated(9 * 1024 * 1024);

    QTest::newRow("missing file") << false << false << QByteArray() << RifiutoTesto::Mancante;
    QTest::newRow("directory") << true << false << QByteArray() << RifiutoTesto::NonRegolare;
    QTest::newRow("seven-line file") << false << true << Unisci(OttoRighe.mid(0, 7), "\r\n")
                                     << RifiutoTesto::RigheSbagliate;
    QTest::newRow("empty file") << false << true << QByteArray() << RifiutoTesto::RigheSbagliate;
    // The endless line is only the second, yet the reason must be the size and not the wrong
    // number of lines.
    QTest::newRow("a line over the reading limit before the last")
        << false << true << "Il lupo\r\n" + QByteArray(17 * 1024 * 1024, 'a') << RifiutoTesto::TroppoGrande;
    QTest::newRow("UTF-16 over the reading limit before the last line")
        << false << true << utf16 << RifiutoTesto::TroppoGrande;
}

void TestLetturaFiabe::fileWithoutTaleGivesReason()
{
    QFETCH(bool, cartellaAlPosto);
    QFETCH(bool, scriviFile);
    QFETCH(QByteArray, contenuto);
    QFETCH(RifiutoTesto, rifiuto);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath("fiaba.txt");
    // The directory takes the very path the reader is given. With both flags false nothing stands
    // there, which is the missing-file case.
    if (cartellaAlPosto)
        QVERIFY(QDir(cartella.path()).mkdir("fiaba.txt"));
    // The inner scope destroys the QFile, and so closes it, before the reader runs.
    if (scriviFile) {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contenuto), contenuto.size());
    }

    const EsitoFiaba esito = LeggiFileFiaba(percorso);

    QCOMPARE(esito.fiaba.has_value(), false);
    QCOMPARE(esito.rifiuto, rifiuto);
    QVERIFY(!esito.errore.isEmpty());
}

// /dev/zero never ends a line: a reader that accepted it would read for ever.
void TestLetturaFiabe::deviceIsRefusedWithoutReading()
{
    const QString dispositivo = "/dev/zero";
    // Systems without this device skip the test, since the refusal would then be for a missing
    // file.
    if (!QFile::exists(dispositivo))
        QSKIP("this system has no /dev/zero");

    const EsitoRighe esito = LeggiRigheFile(dispositivo, 8);

    QCOMPARE(esito.letto, false);
    QCOMPARE(esito.righe, QStringList());
    QVERIFY(!esito.errore.isEmpty());
}

void TestLetturaFiabe::splitsOnEveryLineEnd_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("massimoRighe");
    QTest::addColumn<QStringList>("attese");

    QTest::newRow("empty text has no line") << "" << 8 << QStringList();
    QTest::newRow("a lone line end is one empty line") << "\n" << 8 << QStringList{""};
    // CR LF after "a" is one end; LF CR after "b" is two, with an empty line between them.
    QTest::newRow("CR LF is one line end, LF CR two") << "a\r\nb\n\rc" << 8 << QStringList{"a", "b", "", "c"};
    QTest::newRow("final CR adds no line") << "a\rb\r" << 8 << QStringList{"a", "b"};
    QTest::newRow("two final line ends give one empty line") << "a\r\n\r\n" << 8 << QStringList{"a", ""};
    QTest::newRow("stops at the limit") << "a\nb\nc\nd" << 2 << QStringList{"a", "b"};
    // A limit of zero or less gives an empty list, not an unlimited one.
    QTest::newRow("zero lines wanted") << "a\nb" << 0 << QStringList();
    QTest::newRow("negative limit") << "a\nb" << -1 << QStringList();
}

void TestLetturaFiabe::splitsOnEveryLineEnd()
{
    QFETCH(QString, testo);
    QFETCH(int, massimoRighe);
    QFETCH(QStringList, attese);

    QCOMPARE(DividiRighe(testo, massimoRighe), attese);
}

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestLetturaFiabe)
#include "test_tales.moc"
