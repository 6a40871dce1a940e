// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// What a candidate folder is on disk.
enum class Forma { Assente, NomeVuoto, Mancante, File, SenzaTesti, Buona };
// Lets a Forma be stored in a table column and read back with QFETCH.
Q_DECLARE_METATYPE(Forma)

namespace {

// Puts on disk what the given state describes. The states that differ only in the name handed to
// the search are told apart by Nome, not here.
void Prepara(const QString& percorso, Forma forma)
{
    switch (forma) {
    // These three leave the disk untouched. Mancante still has its path passed on by Nome, whereas
    // the other two pass no path at all.
    case Forma::Assente:
    case Forma::NomeVuoto:
    case Forma::Mancante:
        break;
    case Forma::File: {
        // The parent must exist before the file can be opened for writing, which is what creates
        // it.
        QDir().mkpath(QFileInfo(percorso).path());
        QFile file(percorso);
        file.open(QIODevice::WriteOnly);
        break;
    }
    case Forma::SenzaTesti:
        // The folder exists and is not empty, yet lacks TESTI, so it must still be refused.
        QDir().mkpath(percorso + QStringLiteral("/immagini"));
        break;
    case Forma::Buona:
        // An empty TESTI is enough for the folder to be taken; no tale file is needed.
        QDir().mkpath(percorso + QStringLiteral("/TESTI"));
        break;
    }
}

// Gives the name as the search receives it. No value means the folder was not named at all, while
// an empty string means it was named with nothing after it. The two lead to different results: the
// first is silent, the second is reported.
std::optional<QString> Nome(const QString& percorso, Forma forma)
{
    if (forma == Forma::Assente)
        return std::nullopt;
    if (forma == Forma::NomeVuoto)
        return QString();
    return percorso;
}

} // namespace

// Covers the two steps that settle the data folder: CartellaDaArgomenti reads the name from the
// command line, then TrovaCartellaDati picks the first usable candidate and collects a message for
// each named folder it had to refuse. The first test works on text alone; the second builds every
// candidate under a temporary folder.
class ProvaCartellaDati : public QObject
{
    Q_OBJECT
private slots:
    void commandLineNamesTheFolderInEitherForm_data();
    void commandLineNamesTheFolderInEitherForm();
    void firstUsableFolderInTheOrderIsTaken_data();
    void firstUsableFolderInTheOrderIsTaken();
};

void ProvaCartellaDati::commandLineNamesTheFolderInEitherForm_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<bool>("data");
    QTest::addColumn<QString>("cartella");
    // The first element is the program's own name, as in argv.
    QTest::newRow("no arguments") << QStringList{"valdorsa"} << false << QString();
    QTest::newRow("separate value") << QStringList{"valdorsa", "--cartella", "/srv/fiabe"} << true << "/srv/fiabe";
    QTest::newRow("joined value") << QStringList{"valdorsa", "--cartella=/srv/le fiabe"} << true << "/srv/le fiabe";
    QTest::newRow("after other arguments") << QStringList{"valdorsa", "-x", "--cartella", "fiabe"} << true << "fiabe";
    // The option is present but has no value, so the result is an empty string and not a missing
    // value. The second test feeds that case in as NomeVuoto.
    QTest::newRow("no value at the end") << QStringList{"valdorsa", "--cartella"} << true << QString();
    // The option must match as a whole, not by its first letters.
    QTest::newRow("a longer option is not it") << QStringList{"valdorsa", "--cartellina", "x"} << false << QString();
}

void ProvaCartellaDati::commandLineNamesTheFolderInEitherForm()
{
    QFETCH(QStringList, argomenti);
    QFETCH(bool, data);
    QFETCH(QString, cartella);
    const std::optional<QString> trovata = CartellaDaArgomenti(argomenti);
    QCOMPARE(trovata.has_value(), data);
    // An empty optional must not be dereferenced, so the value is compared only when one is
    // expected.
    if (data)
        QCOMPARE(*trovata, cartella);
}

void ProvaCartellaDati::firstUsableFolderInTheOrderIsTaken_data()
{
    // The five states stand in the order of the search. The expected path is relative to the
    // temporary root, the origin is kept as an int, and each reason is a fragment of the message
    // expected at that position.
    QTest::addColumn<Forma>("riga");
    QTest::addColumn<Forma>("ambiente");
    QTest::addColumn<Forma>("utente");
    QTest::addColumn<Forma>("sistema1");
    QTest::addColumn<Forma>("sistema2");
    QTest::addColumn<QString>("attesa");
    QTest::addColumn<int>("origine");
    QTest::addColumn<QStringList>("motivi");

    // Short names keep a row's five states on one line: command line, environment, user, first
    // system folder, second system folder.
    const auto A = Forma::Assente;
    const auto B = Forma::Buona;
    const auto S = Forma::SenzaTesti;
    const int riga = int(OrigineCartella::RigaDiComando);
    const int ambiente = int(OrigineCartella::Ambiente);
    const int utente = int(OrigineCartella::Utente);
    const int sistema = int(OrigineCartella::Sistema);
    const int applicazione = int(OrigineCartella::Applicazione);
    const QStringList nessuno;

    // The application folder is the last resort and is taken even without TESTI: the test creates
    // it empty.
    QTest::newRow("nothing but the application folder") << A << A << A << A << A << "app" << applicazione << nessuno;
    QTest::newRow("command line before everything") << B << B << B << B << B << "riga" << riga << nessuno;
    QTest::newRow("environment before the user's folder") << A << B << B << B << B << "ambiente" << ambiente << nessuno;
    QTest::newRow("installed: the user's folder before the others")
        << A << A << B << B << A << "casa/valdorsa" << utente << nessuno;
    // Nobody named this folder, so passing over it gives no message, unlike the named ones below.
    QTest::newRow("user's folder without TESTI is passed over silently")
        << A << A << S << B << A << "sys1/valdorsa" << sistema << nessuno;
    QTest::newRow("second system folder when the first has none")
        << A << A << A << S << B << "sys2/valdorsa" << sistema << nessuno;
    QTest::newRow("system folders without TESTI leave the application folder")
        << A << A << S << S << S << "app" << applicazione << nessuno;
    QTest::newRow("missing command-line folder: told, environment next")
        << Forma::Mancante << B << B << A << A << "ambiente" << ambiente
        << QStringList{"indicata con --cartella: la cartella non esiste"};
    QTest::newRow("command-line folder without TESTI: told, user's folder next")
        << S << A << B << A << A << "casa/valdorsa" << utente
        << QStringList{"indicata con --cartella: non contiene la cartella TESTI con le fiabe"};
    QTest::newRow("command-line option with no name")
        << Forma::NomeVuoto << A << A << A << A << "app" << applicazione << QStringList{"manca il nome della cartella"};
    // Both named folders are refused for different reasons, and the messages must come in the
    // order of the search.
    QTest::newRow("both named folders unusable: two boxes, then the system folder")
        << Forma::File << Forma::Mancante << A << B << A << "sys1/valdorsa" << sistema
        << QStringList{"indicata con --cartella: non è una cartella",
                       "indicata dalla variabile VALDORSA_CARTELLA: la cartella non esiste"};
    // The search ends at the first good folder, so the missing environment folder is not reported.
    QTest::newRow("a good command line hides a bad environment")
        << B << Forma::Mancante << A << A << A << "riga" << riga << nessuno;
}

void ProvaCartellaDati::firstUsableFolderInTheOrderIsTaken()
{
    QFETCH(Forma, riga);
    QFETCH(Forma, ambiente);
    QFETCH(Forma, utente);
    QFETCH(Forma, sistema1);
    QFETCH(Forma, sistema2);
    QFETCH(QString, attesa);
    QFETCH(int, origine);
    QFETCH(QStringList, motivi);

    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    const QString r = radice.path();
    // These two exist in every row. The command-line name below passes through app on its way to
    // riga.
    QVERIFY(QDir().mkpath(r + QStringLiteral("/casa")));
    QVERIFY(QDir().mkpath(r + QStringLiteral("/app")));
    Prepara(r + QStringLiteral("/riga"), riga);
    Prepara(r + QStringLiteral("/ambiente"), ambiente);
    Prepara(r + QStringLiteral("/casa/valdorsa"), utente);
    Prepara(r + QStringLiteral("/sys1/valdorsa"), sistema1);
    Prepara(r + QStringLiteral("/sys2/valdorsa"), sistema2);
    // The user and system folders are found through these two variables. Setting them anew in each
    // row keeps out folders from the row before and any data installed on the machine.
    // XDG_DATA_DIRS is a colon-separated list in order of preference, so sys1 comes before sys2.
    qputenv("XDG_DATA_HOME", QFile::encodeName(r + QStringLiteral("/casa")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(r + QStringLiteral("/sys1:") + r + QStringLiteral("/sys2")));

    // Named with a trailing separator and a detour, as a teacher may type it.
    const CartellaDati trovata =
        TrovaCartellaDati(Nome(r + QStringLiteral("/app/../riga/"), riga),
                          Nome(r + QStringLiteral("/ambiente"), ambiente), r + QStringLiteral("/app"));
    // The path must come back tidied: "/app/../riga/" under the root becomes "/riga".
    QCOMPARE(trovata.percorso, r + QLatin1Char('/') + attesa);
    QCOMPARE(int(trovata.origine), origine);
    // Equal sizes are checked first, so that index k is valid in both lists below.
    QCOMPARE(trovata.rifiuti.size(), motivi.size());
    for (qsizetype k = 0; k < motivi.size(); ++k) {
        QVERIFY2(trovata.rifiuti.at(k).contains(motivi.at(k)), qPrintable(trovata.rifiuti.at(k)));
        // Each message ends with the folder finally taken, not with the next one tried. With both
        // named folders unusable, both messages must name sys1/valdorsa.
        QVERIFY2(trovata.rifiuti.at(k).endsWith(QStringLiteral("uso la cartella \"%1\".").arg(trovata.percorso)),
                 qPrintable(trovata.rifiuti.at(k)));
    }
}

// Only files, text and environment variables are involved, so no display is needed.
QTEST_GUILESS_MAIN(ProvaCartellaDati)
#include "test_data_folder.moc"
