// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_store.h"
#include "record/school_record.h"
#include "record/server_sender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int Attesa = 60000;
const QString Servizio = QStringLiteral("scuola");

QString CartellaProgrammi()
{
    const QStringList versioni =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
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
    ServerProva()
    {
        QFile::setPermissions(cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* nome : {"dati", "presa"})
            QDir(cartella.path()).mkdir(QString::fromLatin1(nome));
        ScriviFile(QStringLiteral("parola"), "segreta\n");
        if (getuid() == 0)
            if (const passwd* utente = getpwnam("postgres"))
                for (const char* nome : {"dati", "presa", "parola"})
                    if (chown(QFile::encodeName(cartella.filePath(QString::fromLatin1(nome))).constData(),
                              utente->pw_uid, utente->pw_gid)
                        != 0)
                        std::perror("chown");
        pronto = Esegui(QStringLiteral("initdb"),
                        {QStringLiteral("-D"), Dati(), QStringLiteral("-U"), QStringLiteral("maestra"),
                         QStringLiteral("--auth=scram-sha-256"),
                         QStringLiteral("--pwfile=") + cartella.filePath(QStringLiteral("parola")),
                         QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync")})
                 && Avvia();
        ScriviFile(QStringLiteral("servizi.conf"),
                   QStringLiteral("[%1]\nhost=%2\nport=%3\nuser=maestra\ndbname=postgres\n")
                       .arg(Servizio, Presa())
                       .arg(porta)
                       .toUtf8());
        ScriviPassword("segreta");
        qputenv("PGSERVICEFILE", QFile::encodeName(cartella.filePath(QStringLiteral("servizi.conf"))));
        qputenv("PGPASSFILE", QFile::encodeName(cartella.filePath(QStringLiteral("pgpass"))));
    }
    ~ServerProva()
    {
        Ferma();
        qunsetenv("PGSERVICEFILE");
        qunsetenv("PGPASSFILE");
    }

    bool pronto = false;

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
        return Esegui(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Dati(), QStringLiteral("-m"),
                                                 QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    void ScriviPassword(const QByteArray& parola)
    {
        const QString percorso = cartella.filePath(QStringLiteral("pgpass"));
        ScriviFile(QStringLiteral("pgpass"), "*:*:*:maestra:" + parola + "\n");
        // libpq reads the file only when no one else may.
        QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The keys the server holds, read by a connection of the test's own.
    QStringList ChiaviSulServer() const
    {
        QStringList chiavi;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("verifica"));
            db.setConnectOptions(QStringLiteral("service=") + Servizio);
            if (db.open()) {
                QSqlQuery domanda(db);
                if (domanda.exec(QStringLiteral("SELECT chiave FROM partite ORDER BY chiave")))
                    while (domanda.next())
                        chiavi << domanda.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("verifica"));
        return chiavi;
    }
    QString PercorsoLocale() const { return cartella.filePath(QStringLiteral("registro.sqlite")); }

private:
    QString Dati() const { return cartella.filePath(QStringLiteral("dati")); }
    QString Presa() const { return cartella.filePath(QStringLiteral("presa")); }
    void ScriviFile(const QString& nome, const QByteArray& contenuto) const
    {
        QFile file(cartella.filePath(nome));
        if (file.open(QIODevice::WriteOnly))
            file.write(contenuto);
    }
    bool Esegui(const QString& programma, const QStringList& argomenti) const
    {
        QProcess processo;
        const QString percorso = CartellaProgrammi() + QLatin1Char('/') + programma;
        if (getuid() == 0)
            processo.start(QStringLiteral("runuser"),
                           QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), percorso}
                               + argomenti);
        else
            processo.start(percorso, argomenti);
        if (!processo.waitForFinished(120000) || processo.exitCode() != 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(programma), processo.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    QTemporaryDir cartella{QDir::tempPath() + QStringLiteral("/valdorsa-pg-XXXXXX")};
    int porta = 40000 + int(QCoreApplication::applicationPid() % 20000);
};

RigaRegistro Riga(int n)
{
    return {.chiave = NuovaChiaveRiga(),
            .bambino = n % 2 ? QStringLiteral("Giulia") : QStringLiteral("Bobby'); DROP TABLE partite; --"),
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
    ArchivioRegistro archivio(percorso);
    for (const RigaRegistro& riga : archivio.Righe())
        chiavi << riga.chiave;
    chiavi.sort();
    return chiavi;
}

} // namespace

class ProvaRegistroServer : public QObject
{
    Q_OBJECT
private slots:
    void everyRowArrivesExactlyOnceThoughTheServerStops();
    void aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait_data();
    void aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait();
};

void ProvaRegistroServer::everyRowArrivesExactlyOnceThoughTheServerStops()
{
    ServerProva server;
    QVERIFY(server.pronto);
    {
        RegistroScuola registro(server.PercorsoLocale(), Servizio, 200);
        QSignalSpy mancato(registro.Server(), &InviatoreServer::ServerNonRaggiunto);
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
    QCOMPARE(server.ChiaviSulServer(), ChiaviLocali(server.PercorsoLocale()));

    // Every row sent again, as after a crash between the server's commit and the local mark: still once.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locale"));
        db.setDatabaseName(server.PercorsoLocale());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE partite SET inviata = 0")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locale"));
    {
        InviatoreServer inviatore(server.PercorsoLocale(), Servizio, 200);
        QSignalSpy inviate(&inviatore, &InviatoreServer::Inviate);
        QTRY_VERIFY_WITH_TIMEOUT(!inviate.isEmpty() && inviate.first().first().toInt() == 10, Attesa);
    }
    QCOMPARE(server.ChiaviSulServer(), ChiaviLocali(server.PercorsoLocale()));
}

void ProvaRegistroServer::aWrongPasswordOrAnUnknownServiceIsToldAndTheRowsWait_data()
{
    QTest::addColumn<QString>("servizio");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("motivo");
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
    QCOMPARE(ChiaviLocali(server.PercorsoLocale()).size(), 1);
    server.ScriviPassword("segreta");
    QVERIFY(server.ChiaviSulServer().isEmpty());
}

int main(int argc, char** argv)
{
    QCoreApplication applicazione(argc, argv);
    if (CartellaProgrammi().isEmpty()) {
        std::printf("SKIP: PostgreSQL's server programs (initdb, pg_ctl) are not installed\n");
        return 77;
    }
    ProvaRegistroServer prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_record_server.moc"
