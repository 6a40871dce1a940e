// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"
#include "record/record_choice.h"
#include "record/record_schema.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "record/sqlite_record.h"
#include "tests/record/numbered_row.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Gives a finished session with fixed scores for one child, so tests vary just the name and the
// story. The key comes from NuovaChiaveRiga on each call: two rows for Giulia are two different
// rows, and a test that needs the same row twice copies the value, as aRowSentTwiceIsOneRow does.
RigaRegistro Riga(const QString& bambino, const QString& fiaba = QStringLiteral("Cappuccetto Rosso"))
{
    return {.chiave = NuovaChiaveRiga(),
            .bambino = bambino,
            .titoloFiaba = fiaba,
            .fileFiaba = QStringLiteral("CAPPUCCETTO.TXT"),
            .gioco = QStringLiteral("Form3"),
            .livello = 0,
            .esatti = 6,
            .errati = 2,
            .secondi = 95.5,
            .finita = true,
            .inizio = QDateTime(QDate(2026, 9, 14), QTime(8, 30), Qt::UTC)};
}

// Runs the statements of a file with no program code between: a record as an earlier version or
// another program left it.
void EseguiSql(const QString& percorso, const QString& sql)
{
    // Qt keeps connections in a table by name, and removeDatabase wants no QSqlDatabase or
    // QSqlQuery still using the one it drops. The inner block ends both objects first; without it
    // Qt warns that the connection is still in use and its queries stop working.
    const QString nome = QStringLiteral("grezza");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        QVERIFY(db.open());
        QSqlQuery domanda(db);
        // The SQLite driver runs one statement per exec, so the script is cut at its semicolons.
        // The cut knows nothing of SQL: a semicolon inside a quoted text, a comment or a trigger
        // body would split there too, so a script given here may use it just to end a statement.
        for (const QString& istruzione : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QStringList righe = istruzione.split(QLatin1Char('\n'));
            // Whole-line comments go after the cut, so a piece made of nothing else becomes empty
            // and is skipped below. "-- classe\nCREATE TABLE t (x)" leaves "CREATE TABLE t (x)"; a
            // comment that follows SQL on its line stays for SQLite to read.
            righe.removeIf([](const QString& r) { return r.trimmed().startsWith(QLatin1String("--")); });
            const QString testo = righe.join(QLatin1Char('\n')).trimmed();
            if (!testo.isEmpty())
                QVERIFY2(domanda.exec(testo), qPrintable(testo));
        }
    }
    QSqlDatabase::removeDatabase(nome);
}

// Reads the first column of the first result row as text, over a plain connection that bypasses
// ArchivioRegistro and so neither upgrades nor refuses the file. A file that does not open, a
// failed statement and an empty result all give an empty string, which fails the comparisons made
// with it.
QString InterrogaUno(const QString& percorso, const QString& sql)
{
    const QString nome = QStringLiteral("lettura");
    QString valore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        if (db.open()) {
            QSqlQuery domanda(db);
            if (domanda.exec(sql) && domanda.next())
                valore = domanda.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return valore;
}

// Lists a folder depth first, as paths relative to it, with a folder ahead of its contents:
// valdorsa holding registro.sqlite gives "valdorsa", then "valdorsa/registro.sqlite". Hidden and
// system entries count too, so that a stray file cannot go unnoticed; the expected lists in the
// tests rely on this order.
QStringList FileSotto(const QString& cartella)
{
    QStringList trovati;
    QDir dir(cartella);
    for (const QFileInfo& voce :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        trovati << voce.fileName();
        if (voce.isDir())
            for (const QString& dentro : FileSotto(voce.filePath()))
                trovati << voce.fileName() + QLatin1Char('/') + dentro;
    }
    return trovati;
}

// The names of this process's threads that belong to the record.
QStringList FiliDelRegistro()
{
    QStringList fili;
    for (const QFileInfo& filo :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Linux shows each thread as a folder here, with its name and a line end in comm. The
        // kernel keeps 15 characters of a name, which "registro-server" fills exactly: a longer
        // thread name would come back cut. A thread that ends before its file is opened is left
        // out.
        QFile nome(filo.filePath() + QStringLiteral("/comm"));
        if (nome.open(QIODevice::ReadOnly))
            if (const QString letto = QString::fromUtf8(nome.readAll()).trimmed();
                letto.startsWith(QLatin1String("registro")))
                fili << letto;
    }
    // The folders are named by thread number, which says nothing of the order a test expects;
    // sorted, "registro" comes before "registro-server".
    fili.sort();
    return fili;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data
// supplies the rows for the slot of the same name. The tests that touch a file work in a temporary
// folder of their own. Many close the record by ending an inner block and then open the file
// again, so that what they check is what reached the disk and not what an object still held in
// memory.
class TestRegistro : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreWrittenOnAThreadOfTheirOwnAndReadBack();
    void rowsStillQueuedAreWrittenBeforeTheRecordCloses();
    void aRowSentTwiceIsOneRow();
    void theRecordKeepsItsLogBesideTheFile();
    void hostileNamesAreStoredAsWritten_data();
    void hostileNamesAreStoredAsWritten();
    void everyEarlierVersionOpensUnderTheCurrentSchema_data();
    void everyEarlierVersionOpensUnderTheCurrentSchema();
    void aNewerProgramsRecordIsRefusedAndLeftAsItIs();
    void theSettingDecidesWhetherAnyFileIsMade_data();
    void theSettingDecidesWhetherAnyFileIsMade();
    void aWriterKilledMidWriteLosesAtMostTheRowInFlight();
    void changesForTheServerComeBeforeAnyRowWithTheUnsentRowsAnEraseTook();
    void theServersClassIsNotTakenWhileAChangeWaits();
    void aServerThatDoesNotAnswerLeavesThisPcsClassAnsweredOnce();
};

void TestRegistro::rowsAreWrittenOnAThreadOfTheirOwnAndReadBack()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    const QList<RigaRegistro> righe = {Riga(QStringLiteral("Giulia")), Riga(QStringLiteral("Marco")), RigaNumerata(3)};
    // Filled in by the direct connection below, whose lambda runs on whichever thread emits
    // RigaScritta. The default connection type would queue the call to the thread of this test
    // object, and the check would then see the test's own thread.
    QThread* filoScrittura = nullptr;
    {
        RegistroSqlite registro(percorso);
        QSignalSpy scritte(&registro, &RegistroSqlite::RigaScritta);
        connect(
            &registro, &RegistroSqlite::RigaScritta, this,
            [&filoScrittura] { filoScrittura = QThread::currentThread(); }, Qt::DirectConnection);
        for (const RigaRegistro& riga : righe)
            registro.Scrivi(riga);
        // The writes finish on another thread, so the count is polled while events are processed;
        // a plain comparison straight after Scrivi could run before the first row is written.
        QTRY_COMPARE(scritte.count(), 3);
        QCOMPARE(scritte.at(0).at(0).toString(), righe.at(0).chiave);
    }
    // The record is closed by now and its thread may be gone: the pointer is good for comparing,
    // not for calling into.
    QVERIFY(filoScrittura != nullptr);
    QVERIFY(filoScrittura != QThread::currentThread());
    ArchivioRegistro archivio(percorso);
    QCOMPARE(archivio.Errore(), QString());
    QCOMPARE(archivio.Righe(), righe);
}

void TestRegistro::rowsStillQueuedAreWrittenBeforeTheRecordCloses()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    QList<RigaRegistro> righe;
    {
        RegistroSqlite registro(percorso);
        // The block ends right after the last Scrivi with no wait for RigaScritta, so closing the
        // record has to finish whatever is still queued. The rows carry over 2000 characters each
        // to make a backlog likely, and comparing the whole lists checks their order as well as
        // their number.
        for (int n = 0; n < 40; ++n) {
            righe << RigaNumerata(n);
            registro.Scrivi(righe.last());
        }
    }
    ArchivioRegistro archivio(percorso);
    QCOMPARE(archivio.Righe(), righe);
}

void TestRegistro::aRowSentTwiceIsOneRow()
{
    QTemporaryDir cartella;
    ArchivioRegistro archivio(cartella.filePath(QStringLiteral("registro.sqlite")));
    const RigaRegistro riga = Riga(QStringLiteral("Giulia"));
    // The copy keeps the key and changes a score, so the final comparison tells which of the two
    // was stored: the first stays, with 6 right answers and not 99. The second Scrivi still
    // reports success, so repeating a row is no error to its sender.
    RigaRegistro ripetuta = riga;
    ripetuta.esatti = 99;
    QVERIFY(archivio.Scrivi(riga));
    QVERIFY(archivio.Scrivi(ripetuta));
    QCOMPARE(archivio.Righe(), QList<RigaRegistro>{riga});
}

void TestRegistro::theRecordKeepsItsLogBesideTheFile()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    {
        ArchivioRegistro archivio(percorso);
        QVERIFY(archivio.Scrivi(Riga(QStringLiteral("Giulia"))));
        // Looked for while the archive is open, because SQLite removes the log when the last
        // connection closes cleanly. The journal mode is different: WAL is recorded in the
        // database file itself, so a fresh connection still reports it below.
        QVERIFY(QFile::exists(percorso + QStringLiteral("-wal")));
    }
    QCOMPARE(InterrogaUno(percorso, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
}

void TestRegistro::hostileNamesAreStoredAsWritten_data()
{
    QTest::addColumn<QString>("nome");
    // A child plays unnamed where no class is listed.
    QTest::newRow("no name at all") << QString();
    // The quotes and the two SQL names would end a literal or add a condition if a name were
    // pasted into a statement; bound as a value they are plain text. The percent sign and
    // underscore are the wildcards of LIKE.
    QTest::newRow("quotes") << QStringLiteral("Dell'Acqua \"Gigi\" `x` \\ \\'");
    QTest::newRow("sql") << QStringLiteral("Bobby'); DROP TABLE partite; --");
    QTest::newRow("sql in a like") << QStringLiteral("%_' OR '1'='1");
    // One UTF-16 unit but two bytes in UTF-8, so this name is 10,000 characters in memory and
    // 20,000 bytes in a UTF-8 file: a limit counted in either unit would show.
    QTest::newRow("10,000 characters") << QString(10000, QChar(u'è'));
    // Characters outside the basic plane take two UTF-16 units, and several of these join into one
    // visible sign, so cutting or normalising the text anywhere on its way would change it.
    QTest::newRow("emoji") << QStringLiteral("Zoe 🦊👧🏽‍🚀 🇮🇹");
    QTest::newRow("right to left") << QStringLiteral("مريم \u202Eàtrebil\u202C שרה");
    QTest::newRow("controls and lines") << QStringLiteral("a\tb\r\nc\u0001d");
}

void TestRegistro::hostileNamesAreStoredAsWritten()
{
    QFETCH(QString, nome);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    // The same text goes into the four text fields a caller chooses, and then into a child's name
    // and picture. That covers both ways in: the queue of RegistroSqlite for the row and a direct
    // call on ArchivioRegistro for the child.
    RigaRegistro riga = Riga(nome, nome);
    riga.fileFiaba = nome;
    riga.gioco = nome;
    {
        RegistroSqlite registro(percorso);
        registro.Scrivi(riga);
    }
    ArchivioRegistro archivio(percorso);
    QVERIFY(archivio.AggiungiBambino({.nome = nome, .pittogramma = nome, .foto = {}, .chiave = {}}) > 0);
    QCOMPARE(archivio.Righe(), QList<RigaRegistro>{riga});
    QCOMPARE(archivio.Bambini().size(), 1);
    // QString treats a null and an empty string as equal, so the row with no name passes whichever
    // of the two the database gives back.
    QCOMPARE(archivio.Bambini().at(0).nome, nome);
    QCOMPARE(archivio.Bambini().at(0).pittogramma, nome);
    QCOMPARE(archivio.ControllaIntegrita(), QStringLiteral("ok"));
}

void TestRegistro::everyEarlierVersionOpensUnderTheCurrentSchema_data()
{
    // An empty fixture means that no file is prepared, and righeVecchie is how many played rows
    // the fixture holds. VALDORSA_SCHEMI has to be a string literal, since it is joined to the
    // file name beside it at compile time.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("righeVecchie");
    // A file that does not exist yet is version 0.
    QTest::newRow("0, a new file") << QString() << 0;
    QTest::newRow("1") << QStringLiteral(VALDORSA_SCHEMI "/schema_v1.sql") << 1;
    QTest::newRow("2") << QStringLiteral(VALDORSA_SCHEMI "/schema_v2.sql") << 1;
}

void TestRegistro::everyEarlierVersionOpensUnderTheCurrentSchema()
{
    QFETCH(QString, fixture);
    QFETCH(int, righeVecchie);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    if (!fixture.isEmpty()) {
        QFile file(fixture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        EseguiSql(percorso, QString::fromUtf8(file.readAll()));
    }
    // Opening is the whole upgrade: no other call is made before the version is compared with the
    // current one and the old rows are read.
    ArchivioRegistro archivio(percorso);
    QCOMPARE(archivio.Errore(), QString());
    QCOMPARE(archivio.Versione(), VersioneSchemaAttuale());
    const QList<RigaRegistro> vecchie = archivio.Righe();
    QCOMPARE(vecchie.size(), righeVecchie);
    // The values expected here are those in the fixtures, so a fixture for a further version needs
    // the same child, picture, time and start in its first row, or a branch of its own.
    if (righeVecchie > 0) {
        QCOMPARE(vecchie.at(0).bambino, QStringLiteral("Giulia"));
        QCOMPARE(vecchie.at(0).inizio, QDateTime(QDate(2026, 9, 14), QTime(8, 30), Qt::UTC));
        QCOMPARE(vecchie.at(0).secondi, 95.5);
        QCOMPARE(archivio.Bambini().at(0).pittogramma, QStringLiteral("volpe"));
        QVERIFY(!archivio.Bambini().at(0).chiave.isEmpty());
    }
    // Every child has a key of their own, those of a file older than the keys too.
    QVERIFY(archivio.AggiungiBambino(
                {.id = 0, .nome = QStringLiteral("Marco"), .pittogramma = {}, .foto = {}, .chiave = {}})
            > 0);
    // A set folds duplicates, so equal sizes mean that no two children share a key; the empty key
    // is checked apart, since a single child without one would pass the size check.
    QSet<QString> chiavi;
    for (const BambinoClasse& bambino : archivio.Bambini())
        chiavi << bambino.chiave;
    QCOMPARE(chiavi.size(), archivio.Bambini().size());
    QVERIFY(!chiavi.contains(QString()));
    const RigaRegistro nuova = Riga(QStringLiteral("Marco"));
    QVERIFY(archivio.Scrivi(nuova));
    // Writing after the upgrade shows that the old rows stay beside the new: 0 becomes 1 for a new
    // file, 1 becomes 2 for the fixtures. The new row is looked for anywhere in the list, so its
    // place does not matter.
    QCOMPARE(archivio.Righe().size(), righeVecchie + 1);
    QVERIFY(archivio.Righe().contains(nuova));
}

void TestRegistro::aNewerProgramsRecordIsRefusedAndLeftAsItIs()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    // A version one above the current one stands for a later program, whatever the current number
    // is, so this test needs no change when the schema moves on.
    EseguiSql(percorso,
              QStringLiteral("CREATE TABLE futuro (x); PRAGMA user_version = %1").arg(VersioneSchemaAttuale() + 1));
    {
        ArchivioRegistro archivio(percorso);
        QVERIFY(archivio.Errore().startsWith(QStringLiteral("Il registro della classe non si apre: il registro è "
                                                            "stato scritto da una versione più recente")));
        QVERIFY(!archivio.Scrivi(Riga(QStringLiteral("Giulia"))));
        QVERIFY(archivio.Righe().isEmpty());
    }
    // Read over a plain connection, as the archive refuses this file. The version must be
    // unchanged and the table partite absent: a refusal that came after the tables were made would
    // fail here.
    QCOMPARE(InterrogaUno(percorso, QStringLiteral("PRAGMA user_version")),
             QString::number(VersioneSchemaAttuale() + 1));
    QCOMPARE(InterrogaUno(percorso, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'partite'")),
             QStringLiteral("0"));
}

void TestRegistro::theSettingDecidesWhetherAnyFileIsMade_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("fili");
    // In the order FileSotto gives, the folder before the file in it. The school record expects
    // the same two entries as the local one: its sender adds a thread, not a file.
    const QStringList unFile = {QStringLiteral("valdorsa"), QStringLiteral("valdorsa/registro.sqlite")};
    QTest::newRow("off") << QStringLiteral("no") << QStringList() << QStringList();
    QTest::newRow("on") << QStringLiteral("sì") << unFile << QStringList{QStringLiteral("registro")};
    QTest::newRow("school") << QStringLiteral("postgresql") << unFile
                            << QStringList{QStringLiteral("registro"), QStringLiteral("registro-server")};
}

void TestRegistro::theSettingDecidesWhetherAnyFileIsMade()
{
    QFETCH(QString, registro);
    QFETCH(QStringList, file);
    QFETCH(QStringList, fili);
    QTemporaryDir cartella;
    // The variable steers where the record is placed, and it belongs to the whole process, so its
    // old value is put back below. qgetenv gives a null array for an unset variable and an empty
    // one for a variable set to nothing, which is why the restore asks isNull and not isEmpty.
    const QByteArray prima = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(cartella.path()));
    // A service no service file describes: the sender finds no server, and the rows stay here.
    qputenv("PGSERVICEFILE", QFile::encodeName(cartella.filePath(QStringLiteral("nessuno.conf"))));
    Impostazioni impostazioni;
    impostazioni.registro = registro;
    impostazioni.servizioRegistro = QStringLiteral("scuola");
    {
        std::unique_ptr<RegistroClasse> aperto = ApriRegistro(impostazioni);
        // Ties the two expectations together: a record object exists exactly when files are
        // expected, so "no" must give a null pointer and not an object that does nothing.
        QCOMPARE(aperto != nullptr, !file.isEmpty());
        // With the record off, no thread of it either.
        QTRY_COMPARE(FiliDelRegistro(), fili);
        if (aperto)
            aperto->Scrivi(Riga(QStringLiteral("Giulia")));
    }
    qunsetenv("PGSERVICEFILE");
    if (prima.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", prima);
    // Polled, since a thread that has just ended can stay listed for a moment. The folder is
    // compared after this, when no thread of the record is left to hold a connection.
    QTRY_COMPARE(FiliDelRegistro(), QStringList());
    // SQLite folds its log back into the file as the last connection closes.
    QCOMPARE(FileSotto(cartella.path()), file);
    if (!file.isEmpty()) {
        // The last entry is the database, because its folder is listed before it.
        ArchivioRegistro archivio(cartella.filePath(file.last()));
        QCOMPARE(archivio.Righe().size(), 1);
    }
}

void TestRegistro::aWriterKilledMidWriteLosesAtMostTheRowInFlight()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    int righe = 0;
    // All the rounds share one file, so each writer also starts from what the previous kill left,
    // log included. Rows are numbered from 0, so the count of rows present is also the number of
    // the next one to write.
    for (int volta = 0; volta < 50; ++volta) {
        QProcess scrittore;
        scrittore.start(QStringLiteral(VALDORSA_SCRITTORE), {percorso, QString::number(righe)});
        QVERIFY(scrittore.waitForStarted());
        // Killed after a varying number of rows, so that the kill falls at varying points of a write.
        const int attese = 1 + QRandomGenerator::global()->bounded(6);
        // Line ends are counted, not reads, because one read may bring several numbers or part of
        // one. The target is 1 to 6 rows, as bounded(6) gives 0 to 5.
        QByteArray letto;
        while (letto.count('\n') < attese)
            if (!scrittore.waitForReadyRead(60000))
                QFAIL(qPrintable(
                    QStringLiteral("the writer stopped: %1").arg(QString::fromUtf8(scrittore.readAllStandardError()))));
            else
                letto += scrittore.readAllStandardOutput();
        scrittore.kill();
        QVERIFY(scrittore.waitForFinished());
        // The writer may have reported more rows between the last read and the kill. Left unread,
        // they would make ultimaScritta too low and the count below would seem too high.
        letto += scrittore.readAllStandardOutput();
        const QList<QByteArray> numeri = letto.trimmed().split('\n');
        const int ultimaScritta = numeri.last().toInt();

        ArchivioRegistro archivio(percorso);
        QCOMPARE(archivio.Errore(), QString());
        QCOMPARE(archivio.ControllaIntegrita(), QStringLiteral("ok"));
        // With 7 as the last number reported, rows 0 to 7 make 8; row 8 may have been committed
        // before its number was printed, which makes 9. Any other count is a lost or a surplus
        // row.
        const QList<RigaRegistro> lette = archivio.Righe();
        // Every row said written is there, and at most the one after it, which was in flight.
        QVERIFY2(lette.size() == ultimaScritta + 1 || lette.size() == ultimaScritta + 2,
                 qPrintable(QStringLiteral("%1 rows after row %2 was written").arg(lette.size()).arg(ultimaScritta)));
        for (int n = 0; n < lette.size(); ++n)
            QCOMPARE(lette.at(n), RigaNumerata(n));
        // Taken from the file and not from the printed numbers: if row 8 was stored but not
        // reported, the next writer must start at 9, or it would send a key already there.
        righe = int(lette.size());
    }
}

void TestRegistro::changesForTheServerComeBeforeAnyRowWithTheUnsentRowsAnEraseTook()
{
    QTemporaryDir cartella;
    ArchivioRegistro archivio(cartella.filePath(QStringLiteral("registro.sqlite")));
    const RigaRegistro inviata = Riga(QStringLiteral("Giulia"));
    const RigaRegistro inAttesa = Riga(QStringLiteral("Giulia"));
    const RigaRegistro diMarco = Riga(QStringLiteral("Marco"));
    for (const RigaRegistro& riga : {inviata, inAttesa, diMarco})
        QVERIFY(archivio.Scrivi(riga));
    // From here one of Giulia's two rows counts as received by the server and the other does not;
    // the erase below has to tell them apart.
    QVERIFY(archivio.SegnaInviate({inviata.chiave}));
    QVERIFY(archivio.AggiungiBambino({.id = 0,
                                      .nome = QStringLiteral("Giulia"),
                                      .pittogramma = QStringLiteral("volpe"),
                                      .foto = {},
                                      .chiave = {}},
                                     QStringLiteral("aggiunta"))
            > 0);
    // The child was added with an empty key, so this one was given by the archive; the queued
    // change must carry the same key.
    const QString chiaveGiulia = archivio.Bambini().at(0).chiave;
    QVERIFY(archivio.CancellaBambino(QStringLiteral("Giulia"), QStringLiteral("cancellata")));
    const RigaRegistro dopo = Riga(QStringLiteral("Giulia"));
    QVERIFY(archivio.Scrivi(dopo));
    // Kept on this PC alone: nothing is queued.
    QVERIFY(archivio.TogliBambino(12345));

    // Both lists are reused through the test. The second ProssimoInvio receives modifiche with two
    // entries and leaves one, so the call replaces what a list held instead of adding to it.
    QList<ModificaClasse> modifiche;
    QList<RigaRegistro> righe;
    QVERIFY(archivio.ProssimoInvio(10, modifiche, righe));
    QCOMPARE(modifiche.size(), 2);
    QCOMPARE(modifiche.at(0).chiave, QStringLiteral("aggiunta"));
    QCOMPARE(modifiche.at(0).tipo, ModificaClasse::Aggiungi);
    QCOMPARE(modifiche.at(0).bambino, chiaveGiulia);
    QCOMPARE(modifiche.at(0).pittogramma, QStringLiteral("volpe"));
    QCOMPARE(modifiche.at(1).chiave, QStringLiteral("cancellata"));
    QCOMPARE(modifiche.at(1).tipo, ModificaClasse::CancellaBambino);
    QCOMPARE(modifiche.at(1).nome, QStringLiteral("Giulia"));
    // The acknowledged row is on the server and goes with the child's; the other might be on its way.
    QCOMPARE(modifiche.at(1).righe, QStringList{inAttesa.chiave});
    // No row while a change waits, not even the one played after it.
    QVERIFY(righe.isEmpty());

    // Acknowledging the first of two changes is not enough to release the rows. They come once the
    // second is acknowledged too, in the order written: Marco's, then the one Giulia played after
    // the erase.
    QVERIFY(archivio.SegnaEseguita(QStringLiteral("aggiunta")));
    QVERIFY(archivio.ProssimoInvio(10, modifiche, righe));
    QCOMPARE(modifiche.size(), 1);
    QVERIFY(righe.isEmpty());
    QVERIFY(archivio.SegnaEseguita(QStringLiteral("cancellata")));
    QVERIFY(archivio.ProssimoInvio(10, modifiche, righe));
    QVERIFY(modifiche.isEmpty());
    QCOMPARE(righe, (QList<RigaRegistro>{diMarco, dopo}));

    QVERIFY(archivio.CancellaTutto(QStringLiteral("tutto")));
    QVERIFY(archivio.ProssimoInvio(10, modifiche, righe));
    QCOMPARE(modifiche.size(), 1);
    QCOMPARE(modifiche.at(0).tipo, ModificaClasse::CancellaTutto);
    // Neither row was marked as sent, so the erase of everything names both. They are compared as
    // sets because their order is not part of what is checked.
    QCOMPARE(QSet<QString>(modifiche.at(0).righe.cbegin(), modifiche.at(0).righe.cend()),
             (QSet<QString>{diMarco.chiave, dopo.chiave}));
}

void TestRegistro::theServersClassIsNotTakenWhileAChangeWaits()
{
    QTemporaryDir cartella;
    ArchivioRegistro archivio(cartella.filePath(QStringLiteral("registro.sqlite")));
    const BambinoClasse delServer = {.id = 0,
                                     .nome = QStringLiteral("Luca"),
                                     .pittogramma = QStringLiteral("gufo"),
                                     .foto = {},
                                     .chiave = QStringLiteral("luca")};
    QVERIFY(archivio.AggiungiBambino(
        {.id = 0, .nome = QStringLiteral("Giulia"), .pittogramma = {}, .foto = {}, .chiave = {}},
        QStringLiteral("aggiunta")));
    // With Giulia's addition still queued, the server's list cannot know of her yet. The call
    // returns false and leaves the class untouched, instead of dropping her.
    QVERIFY(!archivio.SostituisciBambini({delServer}));
    QCOMPARE(archivio.Bambini().size(), 1);
    QCOMPARE(archivio.Bambini().at(0).nome, QStringLiteral("Giulia"));

    QVERIFY(archivio.SegnaEseguita(QStringLiteral("aggiunta")));
    QVERIFY(archivio.SostituisciBambini({delServer}));
    QCOMPARE(archivio.Bambini().size(), 2);
    // Giulia was never seen on the server: she is kept and queued for it.
    QList<ModificaClasse> modifiche;
    QList<RigaRegistro> righe;
    QVERIFY(archivio.ProssimoInvio(10, modifiche, righe));
    QCOMPARE(modifiche.size(), 1);
    QCOMPARE(modifiche.at(0).nome, QStringLiteral("Giulia"));
    // The change just queued for Giulia has to be acknowledged first, or the next
    // SostituisciBambini would be refused like the first one.
    QVERIFY(archivio.SegnaEseguita(modifiche.at(0).chiave));
    // A child the server has no more was taken off on another PC.
    QVERIFY(archivio.SostituisciBambini({}));
    // Luca came from a list of the server, so his absence from the next one removes him. Giulia
    // has been in none of them, so hers does not.
    QCOMPARE(archivio.Bambini().size(), 1);
    QCOMPARE(archivio.Bambini().at(0).nome, QStringLiteral("Giulia"));
}

void TestRegistro::aServerThatDoesNotAnswerLeavesThisPcsClassAnsweredOnce()
{
    // A port that takes the connection and never says a word: the connection waits its whole
    // timeout, five seconds.
    const int presa = socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(presa >= 0);
    // Zeroed, so the port is 0 and bind lets the system pick a free one; getsockname then reads
    // back which. No accept follows: the kernel completes the connection from the listen queue,
    // and the client waits for a reply that does not come.
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    QVERIFY(bind(presa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0);
    QVERIFY(listen(presa, 4) == 0);
    QVERIFY(getsockname(presa, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) == 0);
    QTemporaryDir cartella;
    {
        QFile servizi(cartella.filePath(QStringLiteral("servizi.conf")));
        QVERIFY(servizi.open(QIODevice::WriteOnly));
        // A libpq service file: the name in brackets is the one handed to RegistroScuola below,
        // and ntohs turns the port from network order into the number to print.
        servizi.write(QStringLiteral("[muto]\nhost=127.0.0.1\nport=%1\nuser=maestra\ndbname=postgres\n")
                          .arg(ntohs(indirizzo.sin_port))
                          .toUtf8());
    }
    qputenv("PGSERVICEFILE", QFile::encodeName(cartella.filePath(QStringLiteral("servizi.conf"))));
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    // A temporary archive that closes at the end of the statement, so the child is in the file
    // before the school record opens it.
    QVERIFY(ArchivioRegistro(percorso).AggiungiBambino(
                {.id = 0, .nome = QStringLiteral("Giulia"), .pittogramma = {}, .foto = {}, .chiave = {}})
            > 0);
    {
        RegistroScuola pc(percorso, QStringLiteral("muto"), 600000, 50);
        QSignalSpy mancato(pc.Server(), &InviatoreServer::ServerNonRaggiunto);
        QObject contesto;
        QList<QList<BambinoClasse>> risposte;
        // Noted inside the callback, at the moment the answer arrives; read later, the spy could
        // already hold the server's failure and the order would be lost.
        bool mancatoPrima = false;
        pc.ChiediBambini(&contesto, [&](const QList<BambinoClasse>& bambini) {
            risposte << bambini;
            mancatoPrima = !mancato.isEmpty();
        });
        QTRY_COMPARE_WITH_TIMEOUT(risposte.size(), 1, 60000);
        QCOMPARE(risposte.at(0).size(), 1);
        QCOMPARE(risposte.at(0).at(0).nome, QStringLiteral("Giulia"));
        // This PC's copy came at the end of the short wait, long before the server's five seconds.
        QVERIFY(!mancatoPrima);
        // The server's own answer, once its attempt ends, is not given a second time.
        QTRY_VERIFY_WITH_TIMEOUT(!mancato.isEmpty(), 60000);
        // Lets a second answer that is already queued be delivered, so that the count of one after
        // it means something.
        QCoreApplication::processEvents();
        QCOMPARE(risposte.size(), 1);
    }
    qunsetenv("PGSERVICEFILE");
    close(presa);
}

// Gives the tests a QCoreApplication, whose events the queued signals need, with no display. The
// include after it is the meta-object code of a Q_OBJECT class declared in a .cpp file, and must
// follow the class.
QTEST_GUILESS_MAIN(TestRegistro)
#include "test_record.moc"
