// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/record_page.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "record/server_sender.h"
#include "tests/support/fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {

// Milliseconds. The waits end as soon as their condition holds, so the full minute is spent only
// when a test fails.
constexpr int Attesa = 60000;
// One name in two places: it heads the section in the services file written below, and it is what
// connections ask libpq for.
const QString Servizio = QStringLiteral("scuola");

// Finds the folder of the server programs, or gives an empty string, on which main skips the whole
// run.
QString CartellaProgrammi()
{
    const QStringList versioni =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Walked from the end of a name-sorted list, so 16 is tried before 15. A version counts only
    // if it has both programs, which passes over folders holding just client tools.
    for (auto v = versioni.crbegin(); v != versioni.crend(); ++v) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*v);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// A server of the test's own, on a socket in a temporary folder and with a password, as a school's
// would ask for one. The server refuses to run as root: there it runs as the postgres account.
class ServerProva
{
public:
    // Builds the server in a fixed order: folders and password file, ownership, initdb, start, and
    // last the two files through which libpq finds the server and its password.
    ServerProva()
    {
        // QTemporaryDir makes a folder only its owner can enter. When the server runs as another
        // account, that account must be able to pass through it.
        QFile::setPermissions(cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* nome : {"dati", "presa"})
            QDir(cartella.path()).mkdir(QString::fromLatin1(nome));
        ScriviFile(QStringLiteral("parola"), "segreta\n");
        // As root, the data folder, the socket folder and the password file are handed to the
        // account that will run initdb and the server, since it must write in the first two and
        // read the third.
        if (getuid() == 0)
            if (const passwd* utente = getpwnam("postgres"))
                for (const char* nome : {"dati", "presa", "parola"})
                    if (chown(QFile::encodeName(cartella.filePath(QString::fromLatin1(nome))).constData(),
                              utente->pw_uid, utente->pw_gid)
                        != 0)
                        std::perror("chown");
        // With scram-sha-256 for every connection the password is really checked, even on a local
        // socket; the wrong password test depends on it. Skipping the sync to disk only saves time
        // on data thrown away afterwards. The start is not attempted if initdb fails.
        pronto = Esegui(QStringLiteral("initdb"),
                        {QStringLiteral("-D"), Dati(), QStringLiteral("-U"), QStringLiteral("maestra"),
                         QStringLiteral("--auth=scram-sha-256"),
                         QStringLiteral("--pwfile=") + cartella.filePath(QStringLiteral("parola")),
                         QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync")})
                 && Avvia();
        // A host that is a folder path makes libpq use the Unix socket in it. The port is still
        // needed, being part of the socket's file name.
        ScriviFile(QStringLiteral("servizi.conf"),
                   QStringLiteral("[%1]\nhost=%2\nport=%3\nuser=maestra\ndbname=postgres\n")
                       .arg(Servizio, Presa())
                       .arg(porta)
                       .toUtf8());
        ScriviPassword("segreta");
        // libpq looks these up when it connects, so they are set before any sender starts. They
        // belong to the whole process, so only one ServerProva may live at a time.
        qputenv("PGSERVICEFILE", QFile::encodeName(cartella.filePath(QStringLiteral("servizi.conf"))));
        qputenv("PGPASSFILE", QFile::encodeName(cartella.filePath(QStringLiteral("pgpass"))));
    }
    ~ServerProva()
    {
        // The server stops while its folder still exists: the members, and the folder with them,
        // are destroyed only after this body. If a test has already stopped it, this call fails
        // and the result is ignored.
        Ferma();
        qunsetenv("PGSERVICEFILE");
        qunsetenv("PGPASSFILE");
    }

    // True only when both initdb and the first start succeeded. Tests check it before anything
    // else.
    bool pronto = false;

    // Also used to bring the server back after Ferma, on the same data and port. With -w it
    // returns once the server accepts connections. The empty listen_addresses keeps it off the
    // network, and the log goes in the socket folder, which the server's account can write to.
    bool Avvia()
    {
        return Esegui(QStringLiteral("pg_ctl"),
                      {QStringLiteral("-D"), Dati(), QStringLiteral("-w"), QStringLiteral("-l"),
                       Presa() + QStringLiteral("/log"), QStringLiteral("-o"),
                       QStringLiteral("-k %1 -p %2 -c listen_addresses=''").arg(Presa()).arg(porta),
                       QStringLiteral("start")});
    }
    bool Ferma()
    {
        // The fast mode disconnects clients instead of waiting for them to leave, as a sender may
        // still be connected. With -w the server is down when this returns.
        return Esegui(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Dati(), QStringLiteral("-m"),
                                                 QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    // Changes only what the client presents, not the password the server holds. It counts for
    // connections opened from now on.
    void ScriviPassword(const QByteArray& parola)
    {
        const QString percorso = cartella.filePath(QStringLiteral("pgpass"));
        // The fields are host, port, database, user and password, so this one line serves every
        // connection made as maestra.
        ScriviFile(QStringLiteral("pgpass"), "*:*:*:maestra:" + parola + "\n");
        // libpq reads the file only when no one else may.
        QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The keys the server holds, read by a connection of the test's own.
    QStringList ChiaviSulServer() const
    {
        return SulServer(QStringLiteral("SELECT chiave FROM partite ORDER BY chiave"));
    }
    // The names of the class on the server, in its order.
    QStringList BambiniSulServer() const
    {
        return SulServer(QStringLiteral("SELECT nome FROM bambini ORDER BY ordine"));
    }
    // Each name given stands for the record file of a different PC, all in the same temporary
    // folder.
    QString PercorsoLocale(const QString& pc = QStringLiteral("registro")) const
    {
        return cartella.filePath(pc + QStringLiteral(".sqlite"));
    }

private:
    // The first column of a query's rows.
    QStringList SulServer(const QString& sql) const
    {
        // A connection or query that fails gives an empty list, just as a table with no rows does.
        // Tests that poll simply ask again, for instance while the table is not there yet or the
        // server is restarting.
        QStringList valori;
        {
            // A new connection each time, so it works after a restart and uses the password now in
            // the file. The inner block destroys the query and the handle before removeDatabase,
            // which must not find the connection in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("verifica"));
            db.setConnectOptions(QStringLiteral("service=") + Servizio);
            if (db.open()) {
                QSqlQuery domanda(db);
                if (domanda.exec(sql))
                    while (domanda.next())
                        valori << domanda.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("verifica"));
        return valori;
    }
    QString Dati() const { return cartella.filePath(QStringLiteral("dati")); }
    QString Presa() const { return cartella.filePath(QStringLiteral("presa")); }
    void ScriviFile(const QString& nome, const QByteArray& contenuto) const
    {
        // Opening for writing alone empties the file first, so a new password replaces the old
        // line.
        QFile file(cartella.filePath(nome));
        if (file.open(QIODevice::WriteOnly))
            file.write(contenuto);
    }
    // Runs a server program to its end and tells whether it exited with 0. On failure its error
    // output is printed, to explain a pronto left false.
    bool Esegui(const QString& programma, const QStringList& argomenti) const
    {
        QProcess processo;
        const QString percorso = CartellaProgrammi() + QLatin1Char('/') + programma;
        // The server programs refuse to run as root, so root goes through runuser; any other user
        // starts them directly.
        if (getuid() == 0)
            processo.start(QStringLiteral("runuser"),
                           QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), percorso}
                               + argomenti);
        else
            processo.start(percorso, argomenti);
        // The wait also returns false when the program could not be started at all, so a missing
        // program is reported the same way as one that failed.
        if (!processo.waitForFinished(120000) || processo.exitCode() != 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(programma), processo.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    // Created before the constructor's body runs, which already writes into it. The short name
    // helps, as the path of a Unix socket may be only about a hundred bytes long.
    QTemporaryDir cartella{QDir::tempPath() + QStringLiteral("/valdorsa-pg-XXXXXX")};
    // Between 40000 and 59999: process 123456 gives 3456, so port 43456. With no network address
    // in use it only sets the socket's file name.
    int porta = 40000 + int(QCoreApplication::applicationPid() % 20000);
};

// If a name were ever pasted into an SQL statement instead of bound as a value, this one would
// close the string and drop the table the tests count.
const QString Bobby = QStringLiteral("Bobby'); DROP TABLE partite; --");

// The number becomes the count of right answers and, when no name is given, picks the child: 0
// gives Bobby, 1 gives Giulia. Every call makes a new key, so two calls with the same number are
// two different rows.
RigaRegistro Riga(int n, const QString& bambino = {})
{
    return {.chiave = NuovaChiaveRiga(),
            .bambino = !bambino.isNull() ? bambino
                       : n % 2           ? QStringLiteral("Giulia")
                                         : Bobby,
            .titoloFiaba = QStringLiteral("Cappuccetto Rosso"),
            .fileFiaba = QStringLiteral("CAPPUCCETTO.TXT"),
            .gioco = QStringLiteral("Form2"),
            .livello = 0,
            .esatti = n,
            .errati = 1,
            .secondi = 30,
            .finita = true,
            .inizio = QDateTime::currentDateTimeUtc()};
}

QStringList ChiaviLocali(const QString& percorso)
{
    QStringList chiavi;
    // Opens the file through an archive of its own, so it shows what has really been written, even
    // while a RegistroScuola is using the same file.
    ArchivioRegistro archivio(percorso);
    for (const RigaRegistro& riga : archivio.Righe())
        chiavi << riga.chiave;
    // Sorted, like the other key lists, so that whole lists can be compared whatever order the
    // rows were written in.
    chiavi.sort();
    return chiavi;
}

QStringList Chiavi(const QList<RigaRegistro>& righe)
{
    QStringList chiavi;
    for (const RigaRegistro& riga : righe)
        chiavi << riga.chiave;
    chiavi.sort();
    return chiavi;
}

// Runs a change of the class on the PC's record, queued for its server, and waits until the
// server holds it.
void CambiaClasse(RegistroScuola& pc, std::function<void(ArchivioRegistro&, const QString&)> cambio)
{
    // The spy listens before the change is made, so a quick confirmation cannot be missed.
    QSignalSpy eseguite(pc.Server(), &InviatoreServer::ModificaEseguita);
    // The key names this one change, so that the confirmation of another is not taken for it.
    const QString chiave = pc.ChiaveModifica();
    QObject contesto;
    bool fatto = false;
    // The first function works on the archive, the second brings back the result. The first holds
    // copies of the change and its key, so it does not depend on this function's variables.
    pc.Locale().Chiedi<bool>(
        &contesto,
        [cambio, chiave](ArchivioRegistro& archivio) {
            cambio(archivio, chiave);
            return true;
        },
        [&fatto](bool) { fatto = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fatto, Attesa);
    // Sent only after the local write is known to be done, and asked for at once instead of
    // waiting for the sender's next round.
    pc.Server()->Invia();
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(eseguite.cbegin(), eseguite.cend(), [&](const QList<QVariant>& s) { return s.at(0) == chiave; }),
        Attesa);
}

// The class as the PC's record gives it.
QList<BambinoClasse> ClasseDi(RegistroScuola& pc)
{
    QObject contesto;
    // Empty means no answer yet; a class with no children is an answer too, and must not keep the
    // wait going.
    std::optional<QList<BambinoClasse>> classe;
    pc.ChiediBambini(&contesto, [&classe](const QList<BambinoClasse>& bambini) { classe = bambini; });
    // The QTRY macros leave with a bare return, which a function with a result does not allow,
    // hence the lambda. On a timeout only the lambda is left, and an empty class is returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(classe.has_value(), Attesa); }();
    return classe.value_or(QList<BambinoClasse>());
}

// The order is kept, since the tests check the order of the class as well as its names.
QStringList Nomi(const QList<BambinoClasse>& bambini)
{
    QStringList nomi;
    for (const BambinoClasse& bambino : bambini)
        nomi << bambino.nome;
    return nomi;
}

// Erases on the tool's Registro page, answering Yes, and gives what the tool then says.
QString CancellaDallaPagina(RegistroScuola& pc, bool tutto, const QString& bambino)
{
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(
        dialoghi, [&pc] { return &pc; }, [] { return Servizio; });
    // Both spies are in place before the page is shown, as the reading may begin with it.
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    QSignalSpy detta(&pagina, &PaginaRegistro::CancellazioneDetta);
    pagina.show();
    // qWaitFor gives a bool where the QTRY macros would return, so a timeout becomes a text that
    // the caller's comparison then shows.
    if (!QTest::qWaitFor([&] { return !letto.isEmpty(); }, Attesa))
        return QStringLiteral("the record was not read");
    // Makes a row of the wanted child current, which is how the page knows whom to erase. Any of
    // the child's rows will do, so it does not matter that the last match wins.
    for (int r = 0; r < pagina.Filtro()->rowCount(); ++r)
        if (pagina.Filtro()->index(r, PaginaRegistro::Bambino).data().toString() == bambino)
            pagina.Tabella()->setCurrentIndex(pagina.Filtro()->index(r, PaginaRegistro::Bambino));
    // Set before the erase is asked for, since the page first puts a question. That question and
    // the final news are the two boxes counted below.
    dialoghi.risposte = {RispostaMessaggio::Si};
    if (tutto)
        pagina.CancellaTutto();
    else
        pagina.CancellaBambino();
    if (!QTest::qWaitFor([&] { return !detta.isEmpty(); }, Attesa))
        return QStringLiteral("nothing was said");
    // Only one news, though the server's next round tells the other.
    return dialoghi.messaggi.size() == 2 ? dialoghi.messaggi.last().testo
                                         : QStringLiteral("%1 boxes").arg(dialoghi.messaggi.size());
}

} // namespace

// Every test, and every row of test data, starts a ServerProva of its own, so no rows or class
// pass from one to the next. The senders work through signals and the event loop, which is why
// nearly all checks on the server poll.
class ProvaRegistroServer : public QObject
{
    Q_OBJECT
private slots:
    void everyRowArrivesExactlyOnceThoughTheServerStops();
    void aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait_data();
    void aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait();
    void anEraseInTheToolReachesTheServer_data();
    void anEraseInTheToolReachesTheServer();
    void anEraseWhileTheServerIsStoppedReachesItFirstAndNoEarlierRowReturns();
    void theClassWrittenOnOnePcIsTheClassOfAnother();
};

void ProvaRegistroServer::everyRowArrivesExactlyOnceThoughTheServerStops()
{
    ServerProva server;
    QVERIFY(server.pronto);
    {
        RegistroScuola registro(server.PercorsoLocale(), Servizio, 200);
        QSignalSpy mancato(registro.Server(), &InviatoreServer::ServerNonRaggiunto);
        // Rows 0, 2 and 4 carry the SQL-laden name and rows 1 and 3 are Giulia's, so all five
        // arriving shows that the name did no harm.
        for (int n = 0; n < 5; ++n)
            registro.Scrivi(Riga(n));
        QTRY_COMPARE_WITH_TIMEOUT(server.ChiaviSulServer().size(), 5, Attesa);

        QVERIFY(server.Ferma());
        for (int n = 5; n < 10; ++n)
            registro.Scrivi(Riga(n));
        QTRY_VERIFY_WITH_TIMEOUT(!mancato.isEmpty(), Attesa);
        QCOMPARE(mancato.first().first().toString(),
                 QStringLiteral("Il server del registro non risponde: le partite restano su questo computer e "
                                "partono quando torna."));
        // Kept here meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(ChiaviLocali(server.PercorsoLocale()).size(), 10, Attesa);

        QVERIFY(server.Avvia());
        QTRY_COMPARE_WITH_TIMEOUT(server.ChiaviSulServer().size(), 10, Attesa);
    }
    // Compared after the record has closed. Equal key lists mean that no row was lost and none
    // arrived twice, which the count of 10 alone would not show.
    QCOMPARE(server.ChiaviSulServer(), ChiaviLocali(server.PercorsoLocale()));

    // Every row sent again, as after a crash between the server's commit and the local mark: still once.
    {
        // The marks are cleared directly in the file, once the record that used it is gone. The
        // block again ends the handle's life before the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locale"));
        db.setDatabaseName(server.PercorsoLocale());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE partite SET inviata = 0")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locale"));
    {
        InviatoreServer inviatore(server.PercorsoLocale(), Servizio, 200);
        QSignalSpy inviate(&inviatore, &InviatoreServer::Inviate);
        // A first report of 10 shows that all the rows were really sent again; otherwise the
        // comparison below would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!inviate.isEmpty() && inviate.first().first().toInt() == 10, Attesa);
    }
    QCOMPARE(server.ChiaviSulServer(), ChiaviLocali(server.PercorsoLocale()));
}

void ProvaRegistroServer::aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait_data()
{
    QTest::addColumn<QString>("servizio");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("motivo");
    // Here the service is right and only the password fails; in the next row it is the other way
    // round, so each message has a single cause.
    QTest::newRow("wrong password")
        << Servizio << QByteArray("sbagliata")
        << QStringLiteral("Il server del registro non accetta la password: controlla il file ~/.pgpass (che deve "
                          "essere leggibile solo da te, permessi 0600).");
    QTest::newRow("unknown service")
        << QStringLiteral("nessuno") << QByteArray("segreta")
        << QStringLiteral("Il servizio \"nessuno\" non è descritto nel file dei servizi di PostgreSQL "
                          "(~/.pg_service.conf o PGSERVICEFILE).");
}

void ProvaRegistroServer::aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait()
{
    QFETCH(QString, servizio);
    QFETCH(QByteArray, password);
    QFETCH(QString, motivo);
    ServerProva server;
    QVERIFY(server.pronto);
    // An empty text means the connection works. Checked first, so that the failure below can come
    // only from the password or service changed after it.
    QCOMPARE(ProvaConnessione(Servizio), QString());
    server.ScriviPassword(password);
    // The tool's check says the same.
    QCOMPARE(ProvaConnessione(servizio), motivo);
    {
        RegistroScuola registro(server.PercorsoLocale(), servizio, 200);
        QSignalSpy mancato(registro.Server(), &InviatoreServer::ServerNonRaggiunto);
        registro.Scrivi(Riga(1));
        QTRY_VERIFY_WITH_TIMEOUT(!mancato.isEmpty(), Attesa);
        QCOMPARE(mancato.first().first().toString(), motivo);
    }
    // The row that could not be sent is still in the PC's file.
    QCOMPARE(ChiaviLocali(server.PercorsoLocale()).size(), 1);
    // The test's own connection reads the same password file, so the right password must be back
    // before the server can be asked.
    server.ScriviPassword("segreta");
    QVERIFY(server.ChiaviSulServer().isEmpty());
}

void ProvaRegistroServer::anEraseInTheToolReachesTheServer_data()
{
    QTest::addColumn<bool>("tutto");
    QTest::addColumn<QString>("detto");
    QTest::addColumn<QStringList>("restano");
    // The columns are whether to erase everything, the news expected, and the children who remain
    // on the server.
    QTest::newRow("one child") << false
                               << QStringLiteral("Ho cancellato i dati di \"Giulia\" da questo computer e dal server "
                                                 "della scuola.")
                               << QStringList{QStringLiteral("Marco")};
    QTest::newRow("everything") << true
                                << QStringLiteral("Ho cancellato tutto il registro da questo computer e dal server "
                                                  "della scuola.")
                                << QStringList();
}

void ProvaRegistroServer::anEraseInTheToolReachesTheServer()
{
    QFETCH(bool, tutto);
    QFETCH(QString, detto);
    QFETCH(QStringList, restano);
    ServerProva server;
    QVERIFY(server.pronto);
    RegistroScuola pc(server.PercorsoLocale(), Servizio, 200);
    QList<RigaRegistro> diMarco;
    // Each child is put in the class and then plays three rounds. Marco's rows are kept aside,
    // because their keys are the ones expected to survive.
    for (const QString& nome : {QStringLiteral("Giulia"), QStringLiteral("Marco")}) {
        CambiaClasse(pc, [nome](ArchivioRegistro& archivio, const QString& chiave) {
            archivio.AggiungiBambino({.id = 0, .nome = nome, .pittogramma = {}, .foto = {}, .chiave = {}}, chiave);
        });
        for (int n = 0; n < 3; ++n) {
            const RigaRegistro riga = Riga(n, nome);
            pc.Scrivi(riga);
            if (nome == QStringLiteral("Marco"))
                diMarco << riga;
        }
    }
    // All six rows must be on the server first, or the test could pass by erasing rows that had
    // never left the PC.
    QTRY_COMPARE_WITH_TIMEOUT(server.ChiaviSulServer().size(), 6, Attesa);
    QCOMPARE(server.BambiniSulServer(), (QStringList{QStringLiteral("Giulia"), QStringLiteral("Marco")}));

    QCOMPARE(CancellaDallaPagina(pc, tutto, QStringLiteral("Giulia")), detto);
    QCOMPARE(server.BambiniSulServer(), restano);
    // No children left means everything was erased, so no key may remain; otherwise exactly
    // Marco's three must.
    QCOMPARE(server.ChiaviSulServer(), restano.isEmpty() ? QStringList() : Chiavi(diMarco));
}

void ProvaRegistroServer::anEraseWhileTheServerIsStoppedReachesItFirstAndNoEarlierRowReturns()
{
    ServerProva server;
    QVERIFY(server.pronto);
    const QString giulia = QStringLiteral("Giulia");
    RegistroScuola pc(server.PercorsoLocale(), Servizio, 200);
    pc.Scrivi(Riga(0, giulia));
    pc.Scrivi(Riga(1, giulia));
    const RigaRegistro diMarco = Riga(2, QStringLiteral("Marco"));
    pc.Scrivi(diMarco);
    QTRY_COMPARE_WITH_TIMEOUT(server.ChiaviSulServer().size(), 3, Attesa);

    QVERIFY(server.Ferma());
    // Queued here while the server is away, then erased with the child: it must never arrive.
    const RigaRegistro inCoda = Riga(3, giulia);
    {
        // Waits until the sender has found the server gone, so the row is certainly still queued
        // when the erase comes.
        QSignalSpy mancato(pc.Server(), &InviatoreServer::ServerNonRaggiunto);
        pc.Scrivi(inCoda);
        QTRY_VERIFY_WITH_TIMEOUT(!mancato.isEmpty(), Attesa);
    }
    QCOMPARE(CancellaDallaPagina(pc, false, giulia),
             QStringLiteral("Ho cancellato i dati di \"Giulia\" da questo computer; dal server della scuola lo farò "
                            "appena risponde."));
    // Played after the erase: it must survive it.
    const RigaRegistro dopo = Riga(4, giulia);
    // The same name as the erased child: the pending erase must take only the rows that came
    // before it.
    pc.Scrivi(dopo);
    // On the PC the erase is immediate: Giulia's two sent rows and the queued one are gone, and
    // only Marco's row and the later one remain.
    QTRY_COMPARE_WITH_TIMEOUT(ChiaviLocali(server.PercorsoLocale()), Chiavi({diMarco, dopo}), Attesa);

    QVERIFY(server.Avvia());
    // Had the later row gone up before the erase, it would have been removed with the others.
    QTRY_COMPARE_WITH_TIMEOUT(server.ChiaviSulServer(), Chiavi({diMarco, dopo}), Attesa);

    // Another sender that had read the queued row before the erase delivers it late: refused.
    const QString altro = server.PercorsoLocale(QStringLiteral("altro"));
    // A second file holding the same row, with the same key, plays the part of the other sender.
    QVERIFY(ArchivioRegistro(altro).Scrivi(inCoda));
    {
        InviatoreServer ritardatario(altro, Servizio, 200);
        QSignalSpy inviate(&ritardatario, &InviatoreServer::Inviate);
        // The row is reported as sent although the server does not keep it, so the wait has a
        // clear end and the check after it is not made too early.
        QTRY_VERIFY_WITH_TIMEOUT(!inviate.isEmpty() && inviate.first().first().toInt() == 1, Attesa);
    }
    QCOMPARE(server.ChiaviSulServer(), Chiavi({diMarco, dopo}));
}

void ProvaRegistroServer::theClassWrittenOnOnePcIsTheClassOfAnother()
{
    ServerProva server;
    QVERIFY(server.pronto);
    const QString secondo = server.PercorsoLocale(QStringLiteral("secondo"));
    // Listed on the second PC before the class lived on the server: it is not lost, but sent.
    QVERIFY(
        ArchivioRegistro(secondo).AggiungiBambino(
            {.id = 0, .nome = QStringLiteral("Marco"), .pittogramma = QStringLiteral("gufo"), .foto = {}, .chiave = {}})
        > 0);
    // The length is 8 + 11 = 19 bytes. The first byte is not valid UTF-8 in this place, so a photo
    // handled as text anywhere on the way would come back changed.
    const QByteArray foto("\x89PNG\r\n\x1a\n e il resto", 19);
    {
        RegistroScuola primo(server.PercorsoLocale(), Servizio, 200);
        CambiaClasse(primo, [foto](ArchivioRegistro& archivio, const QString& chiave) {
            archivio.AggiungiBambino(
                {.id = 0, .nome = QStringLiteral("Giulia"), .pittogramma = {}, .foto = foto, .chiave = {}}, chiave);
        });
        CambiaClasse(primo, [](ArchivioRegistro& archivio, const QString& chiave) {
            archivio.AggiungiBambino({.id = 0,
                                      .nome = QStringLiteral("Luca"),
                                      .pittogramma = QStringLiteral("volpe"),
                                      .foto = {},
                                      .chiave = {}},
                                     chiave);
        });
        const QList<BambinoClasse> diPrimo = ClasseDi(primo);
        QCOMPARE(Nomi(diPrimo), (QStringList{QStringLiteral("Giulia"), QStringLiteral("Luca")}));

        RegistroScuola altro(secondo, Servizio, 200);
        const QList<BambinoClasse> diAltro = ClasseDi(altro);
        // On this first reading the child already listed on this PC comes first, followed by the
        // two taken from the server.
        QCOMPARE(Nomi(diAltro),
                 (QStringList{QStringLiteral("Marco"), QStringLiteral("Giulia"), QStringLiteral("Luca")}));
        QCOMPARE(diAltro.at(1).foto, foto);
        // The key is the same on both PCs, so it is what identifies a child across them.
        QCOMPARE(diAltro.at(1).chiave, diPrimo.at(0).chiave);
        QCOMPARE(diAltro.at(2).pittogramma, QStringLiteral("volpe"));
        // Marco was sent last, so he comes last in the server's order, and later readings on the
        // second PC follow that order too.
        QTRY_COMPARE_WITH_TIMEOUT(
            server.BambiniSulServer(),
            (QStringList{QStringLiteral("Giulia"), QStringLiteral("Luca"), QStringLiteral("Marco")}), Attesa);
        // Asked again on either PC, each child once.
        QCOMPARE(Nomi(ClasseDi(altro)),
                 (QStringList{QStringLiteral("Giulia"), QStringLiteral("Luca"), QStringLiteral("Marco")}));

        // Taken off on the first PC, gone from the second.
        const qint64 luca = ClasseDi(primo).at(1).id;
        CambiaClasse(
            primo, [luca](ArchivioRegistro& archivio, const QString& chiave) { archivio.TogliBambino(luca, chiave); });
        QCOMPARE(Nomi(ClasseDi(altro)), (QStringList{QStringLiteral("Giulia"), QStringLiteral("Marco")}));
    }
    // With the server away, the second PC shows the copy it kept.
    QVERIFY(server.Ferma());
    // Opened on the second PC's file after the earlier record on it has closed, so what it shows
    // can come only from that file.
    RegistroScuola altro(secondo, Servizio, 200, 60000);
    const QList<BambinoClasse> copia = ClasseDi(altro);
    QCOMPARE(Nomi(copia), (QStringList{QStringLiteral("Giulia"), QStringLiteral("Marco")}));
    // The kept copy includes the photos, not just the names.
    QCOMPARE(copia.at(0).foto, foto);
}

// Written out instead of using QTEST_MAIN, so that the run can be skipped before any test starts.
int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    if (CartellaProgrammi().isEmpty()) {
        std::printf("SKIP: PostgreSQL's server programs (initdb, pg_ctl) are not installed\n");
        // Test runners commonly take exit code 77 to mean skipped, so a machine without the server
        // programs does not count as a failure.
        return 77;
    }
    ProvaRegistroServer prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_record_server.moc"
