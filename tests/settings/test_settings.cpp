// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The settings as one line, so that a failing row prints what was read against what was meant.
QString Descrivi(const Impostazioni& i)
{
    // The chained arg() calls each fill the lowest-numbered marker left, so their order must
    // follow %1 to %9; the second string starts again from %1. The last call takes both texts at
    // once: they are put in together, so a registro holding "%6" would not be read as a marker.
    // Switches print as 1 or 0.
    return QStringLiteral("adatta=%1 leggi=%2 velocita=%3 volume=%4 figura=%5 prima=%6 maiuscolo=%7 sillabe=%8 "
                          "carattere=%9 ")
               .arg(i.adattaSchermo)
               .arg(i.leggiAdAltaVoce)
               .arg(i.velocitaVoce)
               .arg(i.volumeVoce)
               .arg(i.trascinaFigura)
               .arg(i.primaFiaba)
               .arg(i.stampatoMaiuscolo)
               .arg(i.sillabe)
               .arg(i.carattereLettura)
           + QStringLiteral("spaziatura=%1 tastiera=%2 scansione=%3 gentile=%4 registro=%5 servizio=%6")
                 .arg(i.spaziatura)
                 .arg(i.giocaConTastiera)
                 .arg(i.scansione)
                 .arg(i.rispostaGentile)
                 .arg(i.registro, i.servizioRegistro);
}

// Sets four fields and leaves the others at their defaults. Rows that change only some of the four
// repeat the defaults for the rest: -0.5 and 0.8 are what a file silent on speed and volume gives.
// If those defaults change, the rows must change with them.
Impostazioni Con(bool adatta, bool leggi, double velocita, double volume)
{
    Impostazioni impostazioni;
    impostazioni.adattaSchermo = adatta;
    impostazioni.leggiAdAltaVoce = leggi;
    impostazioni.velocitaVoce = velocita;
    impostazioni.volumeVoce = volume;
    return impostazioni;
}

} // namespace

// Each test writes a settings file into a temporary folder, has LeggiImpostazioni read it with an
// argument list, and compares the Descrivi lines of the result and of the settings meant. A field
// left out of Descrivi would therefore go unchecked by every test here.
class ProvaImpostazioni : public QObject
{
    Q_OBJECT

private slots:
    void fileAndCommandLineGiveTheSettings_data();
    void fileAndCommandLineGiveTheSettings();
    void aMissingOrOversizedFileLeavesTheDefaults();
    void everyKeyOfTheTableIsReadFromTheFile();
};

void ProvaImpostazioni::fileAndCommandLineGiveTheSettings_data()
{
    // Qt Test runs this function before the slot of the same name without _data, then runs that
    // slot once for each row. QFETCH finds a column by its name and type, so both must agree with
    // the variables there.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("atteso");

    const Impostazioni base;
    // A default QByteArray is null, which the test takes as "write no file"; an empty but non-null
    // one would create an empty file.
    QTest::newRow("no file, no options: the program as designed") << QByteArray() << QStringList() << Descrivi(base);
    // The first yes is accented and in UTF-8, the second has no accent and blanks around the
    // equals sign. A comma and a point both serve as the decimal mark, whatever the machine's
    // locale.
    QTest::newRow("yes in Italian, a decimal comma")
        << QByteArray("adatta-schermo=sì\nleggi-ad-alta-voce = Si\nvelocita-voce=-0,6\nvolume-voce=0.6\n")
        << QStringList() << Descrivi(Con(true, true, -0.6, 0.6));
    QTest::newRow("keys under a heading, in capitals")
        << QByteArray("[Valdorsa]\nADATTA-SCHERMO=vero\n") << QStringList() << Descrivi(Con(true, false, -0.5, 0.8));
    // A number out of range is dropped, not pulled to the nearest limit: 0.9 is accepted in a
    // later row, so limiting 3 would give at least 0.9, while the row expects the default 0.8.
    QTest::newRow("unknown keys and bad values are ignored")
        << QByteArray("colore=rosso\nadatta-schermo=forse\nvelocita-voce=veloce\nvolume-voce=3\n") << QStringList()
        << Descrivi(base);
    QTest::newRow("a value at the edge of its range is kept")
        << QByteArray("velocita-voce=-1\nvolume-voce=0\n") << QStringList() << Descrivi(Con(false, false, -1, 0));
    // The bytes a PNG file starts with, NULs included.
    static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR=====";
    // The length is given because the constructor would otherwise stop at the first NUL, after 8
    // bytes; the -1 drops only the terminator the compiler adds.
    QTest::newRow("not a settings file at all") << QByteArray(png, sizeof png - 1) << QStringList() << Descrivi(base);
    QTest::newRow("the command line wins over the file")
        << QByteArray("adatta-schermo=sì\nvolume-voce=0.5\n")
        << QStringList{QStringLiteral("--adatta-schermo=no"), QStringLiteral("--volume-voce=0,9")}
        << Descrivi(Con(false, false, -0.5, 0.9));
    // The value -0.7 begins with a dash like an option, yet it must be taken as the number
    // belonging to the option before it.
    QTest::newRow("a yes-or-no option alone turns it on; a number may follow its option")
        << QByteArray()
        << QStringList{QStringLiteral("--leggi-ad-alta-voce"), QStringLiteral("--velocita-voce"),
                       QStringLiteral("-0.7")}
        << Descrivi(Con(false, true, -0.7, 0.8));
    // An option with an equals sign and nothing after it is a bad value, unlike the bare option of
    // the row above, so adattaSchermo stays off.
    QTest::newRow("a bad option value leaves the file's value")
        << QByteArray("velocita-voce=0.2\n")
        << QStringList{QStringLiteral("--velocita-voce=presto"), QStringLiteral("--adatta-schermo=")}
        << Descrivi(Con(false, false, 0.2, 0.8));
    // Here --adatta-schermo stands where the value of --cartella belongs, so it must not switch
    // the setting on.
    QTest::newRow("other options and their values are left alone")
        << QByteArray()
        << QStringList{QStringLiteral("--cartella"), QStringLiteral("--adatta-schermo"), QStringLiteral("-platform"),
                       QStringLiteral("xcb")}
        << Descrivi(base);
    // The expected words are in the form the reader stores, not as typed in the file: Andika
    // becomes andika, and vero becomes sì because registro is a text field and not a switch.
    Impostazioni parole;
    parole.carattereLettura = QStringLiteral("andika");
    parole.registro = QStringLiteral("sì");
    parole.servizioRegistro = QStringLiteral("laboratorio_2");
    QTest::newRow("word keys: any letter case, a yes word for sì, a plain service name")
        << QByteArray("carattere-lettura=Andika\nregistro=vero\nservizio-registro=laboratorio_2\n") << QStringList()
        << Descrivi(parole);
    // A service name ends up in a connection string: nothing that could add a parameter gets there.
    QTest::newRow("a word that is not one of the key's, a name with a blank or a quote")
        << QByteArray("carattere-lettura=comic\nregistro=mysql\n")
        << QStringList{QStringLiteral("--servizio-registro=scuola host=altrove"),
                       QStringLiteral("--servizio-registro=a'b")}
        << Descrivi(base);
}

void ProvaImpostazioni::fileAndCommandLineGiveTheSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, argomenti);
    QFETCH(QString, atteso);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(NomeFileImpostazioni);
    if (!file.isNull()) {
        // The inner block matters: leaving it destroys the QFile, which flushes and closes it
        // before LeggiImpostazioni opens the same path.
        QFile scritto(percorso);
        QVERIFY(scritto.open(QIODevice::WriteOnly));
        scritto.write(file);
    }
    // The first argument is the program's name, as in a real command line, so the options under
    // test start at the second.
    argomenti.prepend(QStringLiteral("valdorsa"));
    QCOMPARE(Descrivi(LeggiImpostazioni(percorso, argomenti)), atteso);
}

void ProvaImpostazioni::aMissingOrOversizedFileLeavesTheDefaults()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(NomeFileImpostazioni);
    QFile scritto(percorso);
    QVERIFY(scritto.open(QIODevice::WriteOnly));
    // A valid line comes first, so a reader that took only the start of an oversized file would
    // turn adattaSchermo on and fail the comparison.
    scritto.write("adatta-schermo=sì\n");
    scritto.write(QByteArray(100 * 1024, '#'));
    // This object stays in scope during the reading, so it must be closed by hand for the bytes to
    // be on disk.
    scritto.close();
    const QStringList argomenti{QStringLiteral("valdorsa")};
    QCOMPARE(Descrivi(LeggiImpostazioni(percorso, argomenti)), Descrivi(Impostazioni{}));
    QCOMPARE(Descrivi(LeggiImpostazioni(cartella.filePath(QStringLiteral("manca.conf")), argomenti)),
             Descrivi(Impostazioni{}));
    // A folder where the file should be.
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella.conf")));
    QCOMPARE(Descrivi(LeggiImpostazioni(cartella.filePath(QStringLiteral("cartella.conf")), argomenti)),
             Descrivi(Impostazioni{}));
}

void ProvaImpostazioni::everyKeyOfTheTableIsReadFromTheFile()
{
    // Each key set alone to a value unlike its default must change exactly its own field, so a
    // new key whose row points at the wrong field fails here.
    for (const VoceImpostazione& voce : TabellaImpostazioni) {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(NomeFileImpostazioni);
        QFile scritto(percorso);
        QVERIFY(scritto.open(QIODevice::WriteOnly));
        // Starts from the defaults and changes one field, so the comparison below also catches a
        // key that alters a second field.
        Impostazioni attese;
        // The table row holds a pointer to a member of one of three types; its type decides how
        // the value is chosen and written.
        if (const auto* campo = std::get_if<bool Impostazioni::*>(&voce.campo)) {
            attese.*(*campo) = !(attese.*(*campo));
            scritto.write(QByteArray(voce.chiave.data(), voce.chiave.size()) + (attese.*(*campo) ? "=sì\n" : "=no\n"));
        } else if (const auto* parola = std::get_if<QString Impostazioni::*>(&voce.campo)) {
            // An empty list means the key takes free text, so a plain name is used. Otherwise the
            // last allowed word is taken, which must differ from the default for the check to
            // prove anything.
            const QStringList valori = ValoriAmmessi(voce);
            attese.*(*parola) = valori.isEmpty() ? QStringLiteral("scuola-1") : valori.last();
            scritto.write(QByteArray(voce.chiave.data(), voce.chiave.size()) + '=' + (attese.*(*parola)).toUtf8()
                          + '\n');
        } else {
            // Only the double type is left here; std::get would throw for another. The maximum
            // must differ from the field's default, and this also shows that the upper limit
            // itself is accepted.
            const auto numero = std::get<double Impostazioni::*>(voce.campo);
            attese.*numero = voce.massimo;
            scritto.write(QByteArray(voce.chiave.data(), voce.chiave.size()) + '=' + QByteArray::number(voce.massimo)
                          + '\n');
        }
        scritto.close();
        QCOMPARE(Descrivi(LeggiImpostazioni(percorso, {QStringLiteral("valdorsa")})), Descrivi(attese));
        QVERIFY(!QByteArray(voce.descrizione).isEmpty());
    }
}

// These tests open no window, so a core application is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ProvaImpostazioni)
#include "test_settings.moc"
