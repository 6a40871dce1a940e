// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/syllables.h"

#include <QProcess>
#include <QtTest>

// Checks how Italian text is cut into syllables, both through TestoSillabato and through the
// command-line tool. The word tables write the expected result with hyphens, and the tests compare
// it with the text joined again by a hyphen. A long generated text is then cut whole and line by
// line, and both ways must agree. Qt Test runs the slots in the order declared, which the first
// one relies on, since the patterns stay read once a word has needed them.
class ProvaSillabe : public QObject
{
    Q_OBJECT
private slots:
    // First, while nothing in this run has split a word.
    void patternsAreReadAtTheFirstWordOnly();
    void wordsSplitAsASchoolSplitsThem_data();
    void wordsSplitAsASchoolSplitsThem();
    void everythingButWordsStaysAsWritten_data();
    void everythingButWordsStaysAsWritten();
    void cutsAreTheSeparatorsPlaces();
    void aLongTextSplitsAsItsLinesDo_data();
    void aLongTextSplitsAsItsLinesDo();
    void theToolPrintsATextAsTheGamesSplitIt_data();
    void theToolPrintsATextAsTheGamesSplitIt();
};

// Follows one process-wide state through three steps: unread at the start, still unread after a
// text with nothing to split, read after the first real word. Moved below a test that splits
// words, its first check would fail.
void ProvaSillabe::patternsAreReadAtTheFirstWordOnly()
{
    QVERIFY(!TestoSillabato::ModelliLetti());
    // Digits, marks and one-letter words have no place for a cut, so even the joined text must
    // come out without reading the patterns.
    QCOMPARE(TestoSillabato(QStringLiteral("12, 34! è a")).Unito(u"-"), QStringLiteral("12, 34! è a"));
    QVERIFY(!TestoSillabato::ModelliLetti());
    QCOMPARE(TestoSillabato(QStringLiteral("casa")).Unito(u"-"), QStringLiteral("ca-sa"));
    QVERIFY(TestoSillabato::ModelliLetti());
}

void ProvaSillabe::wordsSplitAsASchoolSplitsThem_data()
{
    QTest::addColumn<QString>("diviso");
    // Each row as a first-class reader splits it; the text given is the row without its hyphens.
    const char* const righe[] = {
        // A consonant between vowels, double consonants, groups that begin a word and those that do not.
        "ca-sa", "al-be-ro", "car-ta", "gat-to", "mam-ma", "pal-la", "ac-qua", "ec-co", "cam-po", "den-tro", "om-bra",
        "stra-da", "fi-ne-stra", "pa-sta", "a-stro", "sga-bel-lo", "in-gle-se", "rit-mo", "at-le-ta", "tec-ni-ca",
        "cap-su-la", "psi-co-lo-go", "pneu-ma-ti-co", "qua-der-no", "cin-que",
        // Digraphs and trigraphs, and the i that only softens a letter.
        "gno-mo", "ra-gno", "fi-glio", "fo-glia", "a-glio", "fa-mi-glia", "pe-sce", "sciar-pa", "scim-mia", "chie-sa",
        "chia-ve", "ghi-ro", "gnoc-chi", "ca-mi-cia", "ci-lie-gia", "gri-gio", "cac-cia-to-re",
        // Diphthongs and triphthongs stay whole, vowels in hiatus are split.
        "scuo-la", "uo-vo", "buo-no", "fio-re", "pie-de", "cie-lo", "ie-ri", "quie-te", "au-to", "cau-sa", "flau-to",
        "zai-no", "a-iuo-la", "a-iu-to", "ma-ia-le", "gio-ia", "gua-io", "no-io-so", "sdra-iò", "ma-e-stra", "po-e-ta",
        "le-o-ne", "pa-e-se", "a-e-re-o", "zo-o",
        // A stressed i or u that no accent shows.
        "pa-u-ra", "zi-o", "mi-o", "i-o", "du-e", "su-a", "vi-a", "fat-to-ri-a",
        // Written accents.
        "pa-pà", "per-ché", "cit-tà", "co-sì", "scap-pò", "più", "giù",
        // An accent inside a word, as a teacher writes one to tell two words apart.
        "àn-co-ra", "prìn-ci-pi", "sù-bi-to", "pèr-di-ta", "TÈ-LE-FO-NO",
        // From the sample tales.
        "a-na-troc-co-lo", "sta-gno", "Nac-que-ro", "ghiac-cia-to", "pri-ma-ve-ra", "bel-lis-si-mi", "ci-gni",
        "Cap-puc-cet-to", "ce-sti-no", "ar-ma-dio", "cuf-fia", "fe-li-ci", "tar-ta-ru-ga", "ban-die-ra", "Fac-cia-mo",
        "ad-dor-men-tò", "tra-guar-do", "por-cel-li-ni", "co-strui-re", "o-gnu-no", "suo-na-re", "riu-scì",
        "Tra-di-zio-ne",
        // Capitals, and the article or preposition that leans on the next word.
        "PER-CHÉ", "CIT-TÀ", "C'e-ra u-na vol-ta", "l'or-so", "l’or-so", "nell'ac-qua", "L'A-NA-TROC-CO-LO",
        "un'a-mi-ca"};
    for (const char* riga : righe) {
        const QString diviso = QString::fromUtf8(riga);
        // The row is named after its own text, so a failure shows at once which word was split
        // wrongly.
        QTest::newRow(riga) << diviso;
    }
}

void ProvaSillabe::wordsSplitAsASchoolSplitsThem()
{
    QFETCH(QString, diviso);
    // The input is made from the expected result, so the two cannot drift apart: "ca-sa" gives
    // "casa", which must come back as "ca-sa". A word with a hyphen of its own cannot be tested in
    // this table.
    const QString testo = QString(diviso).remove(QLatin1Char('-'));
    QCOMPARE(TestoSillabato(testo).Unito(u"-"), diviso);
}

void ProvaSillabe::everythingButWordsStaysAsWritten_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("diviso");
    const auto riga = [](const char* nome, const QString& testo, const QString& diviso) {
        QTest::newRow(nome) << testo << diviso;
    };
    const auto u8 = [](const char* testo) { return QString::fromUtf8(testo); };
    riga("numbers and punctuation", u8("3 gatti, 12 cani; 1.000 uova!"), u8("3 gat-ti, 12 ca-ni; 1.000 uo-va!"));
    riga("guillemets and a question", u8("«Dove vai?» chiese."), u8("«Do-ve vai?» chie-se."));
    riga("one-letter words and an elided ending", u8("a e o è, un po' di pane"), u8("a e o è, un po' di pa-ne"));
    // A digit ends a word, so this is two words with a 2 between them, and both are split.
    riga("digits inside a word", u8("casa2casa"), u8("ca-sa2ca-sa"));
    riga("emoji", u8("🐻 orso🐻casa"), u8("🐻 or-so🐻ca-sa"));
    riga("right-to-left words", u8("שלום casa مرحبا"), u8("שלום ca-sa مرحبا"));
    riga("another script", u8("мама casa"), u8("мама ca-sa"));
    // The accent here is a separate character after the e, unlike the single é of the other table.
    // That word stays whole, and the next one is still split.
    riga("combining accent", u8("perche\u0301 casa"), u8("perche\u0301 ca-sa"));
    riga("foreign letters stay whole", u8("ßtraße"), u8("ßtraße"));
    riga("empty", QString(), QString());
    riga("ten thousand letters", QString(10'000, QLatin1Char('a')), QString(10'000, QLatin1Char('a')));
    // Four letters 2,500 times make one word of 10,000 letters, with plenty of places for a cut.
    // It must stay whole for its length, while the short word after it is split as usual.
    const QString lunga = QStringLiteral("casa").repeated(2'500);
    riga("a word of ten thousand letters", lunga + QStringLiteral(" casa"), lunga + QStringLiteral(" ca-sa"));
}

void ProvaSillabe::everythingButWordsStaysAsWritten()
{
    QFETCH(QString, testo);
    QFETCH(QString, diviso);
    QCOMPARE(TestoSillabato(testo).Unito(u"-"), diviso);
}

void ProvaSillabe::cutsAreTheSeparatorsPlaces()
{
    const TestoSillabato sillabato(QStringLiteral("Il lupo, l'orso."));
    QCOMPARE(sillabato.Testo(), QStringLiteral("Il lupo, l'orso."));
    // A cut is the index in the whole text of the character that starts the next syllable: in "Il
    // lupo, l'orso." the p of "lupo" is at 5 and the s of "orso" at 13. Spaces, commas and
    // apostrophes count as characters.
    QCOMPARE(sillabato.Tagli(), QList<qsizetype>({5, 13}));
    QCOMPARE(sillabato.Unito(u"\u00B7"), QStringLiteral("Il lu\u00B7po, l'or\u00B7so."));
}

void ProvaSillabe::aLongTextSplitsAsItsLinesDo_data()
{
    QTest::addColumn<QStringList>("parole");
    // How many times running the same word is taken before the next one.
    QTest::addColumn<int>("ognuna");
    // Words that take each way through a word: elisions, accents, capitals, marks, other scripts,
    // digits and punctuation beside them, and runs of letters no word is as long as.
    QTest::newRow("made-up and school words")
        << QStringList{QStringLiteral("pa"),           QStringLiteral("maestra"), QStringLiteral("l'orso"),
                       QStringLiteral("Perché?"),      QStringLiteral("acqua,"),  QStringLiteral("«Dove»"),
                       QStringLiteral("po'"),          QStringLiteral("AIUOLA"),  QStringLiteral("c\u2019era"),
                       QStringLiteral("perche\u0301"), QStringLiteral("12casa"),  QStringLiteral("мама"),
                       QStringLiteral("שלום"),         QStringLiteral("🐻orso"),   QStringLiteral("ritmo")}
        << 1;
    // The first word has 4 x 20 = 80 letters and the last 70, with an ordinary word between them
    // that must still be cut.
    QTest::newRow("words longer than any Italian one")
        << QStringList{QStringLiteral("casa").repeated(20), QStringLiteral("gatto"), QStringLiteral("b").repeated(70)}
        << 3;
}

void ProvaSillabe::aLongTextSplitsAsItsLinesDo()
{
    QFETCH(QStringList, parole);
    QFETCH(int, ognuna);
    // Lines of words with a made-up syllable in front of each, so that few words come twice; far
    // longer than any tale's sentence all together, each line no longer than one.
    const QString consonanti = QStringLiteral("bcdfglmnprstvz");
    const QString vocali = QStringLiteral("aeiouàè");
    QStringList righe;
    QString riga;
    for (int n = 0; righe.size() < 600; ++n) {
        // With ognuna 3 and three words, n from 0 to 2 takes the first word, 3 to 5 the second, 6
        // to 8 the third, and 9 starts again.
        const QString& parola = parole[n / ognuna % parole.size()];
        // The consonant changes at each step and the vowel every seven, which gives 14 x 7 = 98
        // different syllables before they repeat: n = 0 puts "ba" in front, n = 7 puts "ne". Every
        // fifth word is followed by two spaces, so that runs of blanks are covered too.
        riga += QString(consonanti[n % consonanti.size()]) + vocali[n / 7 % vocali.size()] + parola
                + (n % 5 == 0 ? QStringLiteral("  ") : QStringLiteral(" "));
        // A line is closed only after a whole word, so joining the lines with a newline never cuts
        // a word in two.
        if (riga.size() > 900) {
            righe.append(riga);
            riga.clear();
        }
    }
    const QString testo = righe.join(QLatin1Char('\n'));
    // 600 lines of more than 900 characters make at least 540,000, so this fails only if the
    // generator above is changed.
    QVERIFY(testo.size() > 500'000);

    QList<qsizetype> attesi;
    qsizetype inizio = 0;
    for (const QString& r : righe) {
        const TestoSillabato sillabata(r);
        for (qsizetype taglio : sillabata.Tagli())
            attesi.append(inizio + taglio);
        // The cuts of a line count from its own start, so they are moved by the length of what
        // comes before it. The 1 is the newline put in by the join: after a first line of 905
        // characters the second starts at 906.
        inizio += r.size() + 1;
    }
    // Two nearly empty lists would also be equal, so the comparison below counts only if many cuts
    // were found.
    QVERIFY2(attesi.size() > 5'000, qPrintable(QString::number(attesi.size())));
    QCOMPARE(TestoSillabato(testo).Tagli(), attesi);
}

void ProvaSillabe::theToolPrintsATextAsTheGamesSplitIt_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("esito");
    QTest::addColumn<QString>("uscita");
    QTest::newRow("a quoted sentence") << QStringList{QStringLiteral("--sillabe"), QStringLiteral("C'era una volta")}
                                       << 0 << QStringLiteral("C'e-ra u-na vol-ta\n");
    QTest::newRow("words left unquoted are one text")
        << QStringList{QStringLiteral("--sillabe"), QStringLiteral("Cappuccetto"), QStringLiteral("Rosso!")} << 0
        << QStringLiteral("Cap-puc-cet-to Ros-so!\n");
    QTest::newRow("accents and guillemets")
        << QStringList{QStringLiteral("--sillabe"), QStringLiteral("«Perché?»")} << 0 << QStringLiteral("«Per-ché?»\n");
    // A missing text is a wrong use of the option: exit code 2, nothing on standard output, and
    // the option named on standard error.
    QTest::newRow("no text") << QStringList{QStringLiteral("--sillabe")} << 2 << QString();
}

void ProvaSillabe::theToolPrintsATextAsTheGamesSplitIt()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, esito);
    QFETCH(QString, uscita);
    QProcess strumento;
    strumento.start(QStringLiteral(VALDORSA_AUTORE), argomenti);
    // No time limit here. A program that could not be started makes this false as well, so the
    // checks below run only on a process that has ended.
    QVERIFY(strumento.waitForFinished(-1));
    // A crashed process has no meaningful exit code, so the way it ended is checked first.
    QCOMPARE(strumento.exitStatus(), QProcess::NormalExit);
    QCOMPARE(strumento.exitCode(), esito);
    QCOMPARE(QString::fromUtf8(strumento.readAllStandardOutput()), uscita);
    if (esito != 0)
        QVERIFY(strumento.readAllStandardError().contains("--sillabe"));
}

// No window is opened here, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(ProvaSillabe)
#include "test_syllables.moc"
