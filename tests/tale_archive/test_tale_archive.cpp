// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/desktop_open.h"
#include "authoring/tale_archive.h"
#include "authoring/user_folder.h"
#include "platform/data_folder.h"
#include "tales/tale_reader.h"
#include "tests/support/broken_files.h"
#include "tests/support/environment.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <zip.h>

#include <sys/stat.h>

namespace {

struct Voce
{
    QByteArray nome;
    QByteArray dati;
    quint32 modo = S_IFREG | 0644; // 0: no Unix attributes at all
};

// An archive made by libzip in memory, as another tool might make one.
QByteArray Archivio(const QList<Voce>& voci, const char* password = nullptr)
{
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &errore);
    zip_source_keep(memoria);
    zip_t* archivio = zip_open_from_source(memoria, ZIP_TRUNCATE, &errore);
    zip_error_fini(&errore);
    for (const Voce& voce : voci) {
        zip_source_t* dati = zip_source_buffer(archivio, voce.dati.constData(), zip_uint64_t(voce.dati.size()), 0);
        const zip_int64_t i = voce.nome.endsWith('/') ? zip_dir_add(archivio, voce.nome.constData(), 0)
                                                      : zip_file_add(archivio, voce.nome.constData(), dati, 0);
        if (voce.nome.endsWith('/'))
            zip_source_free(dati);
        if (voce.modo)
            zip_file_set_external_attributes(archivio, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, voce.modo << 16);
        if (password)
            zip_file_set_encryption(archivio, zip_uint64_t(i), ZIP_EM_AES_256, password);
    }
    QByteArray byte;
    if (zip_close(archivio) == 0) {
        zip_stat_t stato;
        zip_stat_init(&stato);
        zip_source_stat(memoria, &stato);
        byte.resize(qsizetype(stato.size));
        zip_source_open(memoria);
        zip_source_read(memoria, byte.data(), stato.size);
        zip_source_close(memoria);
    } else {
        zip_discard(archivio);
    }
    zip_source_free(memoria);
    return byte;
}

const QByteArray Otto = "Il lupo\r\nNonna Ada\r\nUno\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei\r\n";

// The entries of a sound tale "lupo", with small real pictures.
QList<Voce> VociSane()
{
    QList<Voce> voci{{"TESTI/lupo.TXT", Otto}};
    for (int k = 1; k <= 6; ++k)
        voci.append({"immagini/lupo" + QByteArray::number(k) + ".jpg", JpegTinta(QSize(8, 6), QColor(40 * k, 0, 0))});
    voci.append({"fotografie/lupo.jpg", JpegTinta(QSize(13, 17), Qt::green)});
    return voci;
}

QList<Voce> Con(QList<Voce> voci, const Voce& voce)
{
    voci.append(voce);
    return voci;
}

QList<Voce> Senza(QList<Voce> voci, const QByteArray& nome)
{
    voci.removeIf([&](const Voce& v) { return v.nome == nome; });
    return voci;
}

QList<Voce> Cambia(QList<Voce> voci, const QByteArray& nome, const Voce& nuova)
{
    for (Voce& v : voci)
        if (v.nome == nome)
            v = nuova;
    return voci;
}

// An archive kept outside the data folder, as a teacher's download is.
QString ScriviFuori(const QTemporaryDir& altrove, const QByteArray& archivio)
{
    QFile file(altrove.filePath(QStringLiteral("lupo") + EstensioneArchivio));
    if (file.open(QIODevice::WriteOnly))
        file.write(archivio);
    return file.fileName();
}

// Every header of the entry named nome (local and central) made to claim another uncompressed size.
QByteArray ConDimensioneFalsa(QByteArray archivio, const QByteArray& nome, quint32 dichiarata)
{
    for (const auto& [firma, campo, nomeA] :
         {std::tuple{QByteArray("PK\x03\x04", 4), 22, 30}, std::tuple{QByteArray("PK\x01\x02", 4), 24, 46}}) {
        for (qsizetype i = archivio.indexOf(firma); i >= 0; i = archivio.indexOf(firma, i + 4))
            if (archivio.mid(i + nomeA, nome.size()) == nome)
                qToLittleEndian<quint32>(dichiarata, archivio.data() + i + campo);
    }
    return archivio;
}

// Every header's name nome renamed to altro, of the same length.
QByteArray Rinomina(QByteArray archivio, const QByteArray& nome, const QByteArray& altro)
{
    archivio.replace(nome, altro);
    return archivio;
}

} // namespace

class ProvaArchivio : public QObject
{
    Q_OBJECT
private slots:
    void soundArchiveIsImportedWholeAndReadsBack();
    void exportedTaleImportsToTheSameFiles();
    void untrustedArchiveIsRefusedWithNothingWritten_data();
    void untrustedArchiveIsRefusedWithNothingWritten();
    void importReplacesATaleOnlyWhenAsked();
    void importRefusesANameThatDiffersOnlyInCase();
    void failedWriteLeavesTheFolderAsItWas();
    void exportReplacesAFileOnlyWhenAsked();
    void openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome_data();
    void openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome();
    void openingOverAFolderNobodyMayWriteOffersTheTeachersOwnFolder_data();
    void openingOverAFolderNobodyMayWriteOffersTheTeachersOwnFolder();
};

void ProvaArchivio::soundArchiveIsImportedWholeAndReadsBack()
{
    AmbienteProva ambiente;
    QVERIFY(QDir().mkpath(ambiente.Cartella() + QStringLiteral("/TESTI")));
    QTemporaryDir altrove;
    const QString percorso = ScriviFuori(altrove, Archivio(VociSane()));
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, false);
    QVERIFY2(esito.riuscito, qPrintable(esito.messaggio));
    QCOMPARE(esito.scritti.size(), 8);
    for (const Voce& voce : VociSane()) {
        QFile file(ambiente.Cartella() + QLatin1Char('/') + QString::fromUtf8(voce.nome));
        QVERIFY2(file.open(QIODevice::ReadOnly), voce.nome.constData());
        QCOMPARE(file.readAll(), voce.dati);
    }
    const EsitoFiaba fiaba = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT"));
    QVERIFY(fiaba.fiaba);
    QCOMPARE(fiaba.fiaba->brani[5], QStringLiteral("Sei"));
}

void ProvaArchivio::exportedTaleImportsToTheSameFiles()
{
    AmbienteProva sorgente;
    sorgente.ScriviFiabaCompleta(QStringLiteral("Però e l'orso"));
    AmbienteProva destinazione;
    QTemporaryDir altrove;
    const QString archivio = altrove.filePath(QStringLiteral("orso") + EstensioneArchivio);
    const EsitoArchivio esportata =
        EsportaFiaba(sorgente.Cartella(), QStringLiteral("Però e l'orso.TXT"), archivio, false);
    QVERIFY2(esportata.riuscito, qPrintable(esportata.messaggio));
    const EsitoArchivio importata = ImportaFiaba(destinazione.Cartella(), archivio, false);
    QVERIFY2(importata.riuscito, qPrintable(importata.messaggio));
    QCOMPARE(importata.scritti.size(), 8);
    for (const QString& relativo : importata.scritti) {
        QFile a(sorgente.Cartella() + QLatin1Char('/') + relativo);
        QFile b(destinazione.Cartella() + QLatin1Char('/') + relativo);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }
}

void ProvaArchivio::untrustedArchiveIsRefusedWithNothingWritten_data()
{
    QTest::addColumn<QByteArray>("archivio");
    QTest::addColumn<QString>("rifiuto");
    const QList<Voce> sane = VociSane();
    const QByteArray buono = Archivio(sane);

    QTest::newRow("not an archive") << QByteArray("C'era una volta\r\n") << "non è un archivio ZIP";
    QTest::newRow("an empty archive") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') << "l'archivio è vuoto";
    QTest::newRow("cut in half") << buono.left(buono.size() / 2) << "non è un archivio ZIP";
    QTest::newRow("absolute path") << Archivio(Con(sane, {"/etc/cron.d/lupo", "x"})) << "ha un percorso assoluto";
    QTest::newRow("drive letter") << Archivio(Con(sane, {"C:/lupo.TXT", "x"})) << "ha un percorso assoluto";
    QTest::newRow("backslashes") << Archivio(Con(sane, {"..\\..\\lupo.TXT", "x"})) << "barra rovesciata";
    QTest::newRow("climbing out with ..") << Archivio(Con(sane, {"immagini/../../../.bashrc", "x"})) << "con \"..\"";
    QTest::newRow("a link") << Archivio(
        Cambia(sane, "immagini/lupo1.jpg", {"immagini/lupo1.jpg", "/etc/passwd", S_IFLNK | 0777}))
                            << "è un collegamento";
    QTest::newRow("a device") << Archivio(
        Cambia(sane, "immagini/lupo2.jpg", {"immagini/lupo2.jpg", "", S_IFCHR | 0666}))
                              << "è un file di dispositivo";
    QTest::newRow("a pipe") << Archivio(
        Cambia(sane, "fotografie/lupo.jpg", {"fotografie/lupo.jpg", "", S_IFIFO | 0644}))
                            << "è un file di dispositivo";
    QTest::newRow("a name the program does not look for")
        << Archivio(Con(sane, {"immagini/mare.jpg", JpegTinta(QSize(8, 6), Qt::blue)}))
        << "\"immagini/mare.jpg\" non è un file che il programma cerca";
    QTest::newRow("a picture named in capitals")
        << Archivio(Con(Senza(sane, "immagini/lupo1.jpg"), {"immagini/LUPO1.jpg", JpegTinta(QSize(8, 6), Qt::red)}))
        << "\"immagini/LUPO1.jpg\" non è un file che il programma cerca";
    QTest::newRow("a file at the top") << Archivio(Con(sane, {"leggimi.txt", "ciao"}))
                                       << "non è un file che il programma";
    QTest::newRow("an unexpected folder")
        << Archivio(Con(sane, {"suoni/", ""})) << "la cartella \"suoni/\" non fa parte";
    QTest::newRow("a tale in a subfolder") << Archivio(Con(Senza(sane, "TESTI/lupo.TXT"), {"TESTI/a/lupo.TXT", Otto}))
                                           << "non è un file di fiaba che il programma elencherebbe";
    QTest::newRow("a hidden tale") << Archivio(Con(Senza(sane, "TESTI/lupo.TXT"), {"TESTI/.lupo.TXT", Otto}))
                                   << "non è un file di fiaba che il programma elencherebbe";
    QTest::newRow("two tales") << Archivio(Con(sane, {"TESTI/orso.TXT", Otto})) << "più di una fiaba";
    QTest::newRow("no tale") << Archivio(Senza(sane, "TESTI/lupo.TXT")) << "nessun file di fiaba";
    QTest::newRow("a picture missing") << Archivio(Senza(sane, "immagini/lupo4.jpg"))
                                       << "manca il disegno \"immagini/lupo4.jpg\"";
    QTest::newRow("a picture twice") << Rinomina(
        Archivio(Con(sane, {"immagini/lupo7.jpg", JpegTinta(QSize(8, 6), Qt::red)})), "lupo7", "lupo3")
                                     << "lo stesso nome compare due volte";
    QTest::newRow("text named as a picture")
        << Archivio(Cambia(sane, "immagini/lupo5.jpg", {"immagini/lupo5.jpg", Otto}))
        << "non si può mostrare: non è un disegno";
    QTest::newRow("a tale of seven lines") << Archivio(
        Cambia(sane, "TESTI/lupo.TXT", {"TESTI/lupo.TXT", "Il lupo\r\nNonna Ada\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"}))
                                           << "non ha le otto righe";
    QTest::newRow("a tale unpacking to 2 MB")
        << Archivio(Cambia(sane, "TESTI/lupo.TXT", {"TESTI/lupo.TXT", Otto + QByteArray(2 * 1024 * 1024, 'a')}))
        << "\"TESTI/lupo.TXT\" è troppo grande";
    QTest::newRow("pictures unpacking to 138 MB") << [&] {
        QList<Voce> voci = sane;
        for (Voce& v : voci)
            if (v.nome.startsWith("immagini/"))
                v.dati = v.dati + QByteArray(23 * 1024 * 1024, '\0');
        return Archivio(voci);
    }() << "diventerebbe più grande di 128 MB";
    QTest::newRow("too many entries") << [&] {
        QList<Voce> voci = sane;
        for (int k = 0; k < 12; ++k)
            voci.append(Voce{"cartella" + QByteArray::number(k) + "/", ""});
        return Archivio(voci);
    }() << "voci";
    QTest::newRow("an entry claiming less than it holds")
        << ConDimensioneFalsa(buono, "TESTI/lupo.TXT", quint32(Otto.size() - 10)) << "\"TESTI/lupo.TXT\"";
    QTest::newRow("an entry claiming more than it holds")
        << ConDimensioneFalsa(buono, "TESTI/lupo.TXT", quint32(Otto.size() + 1000)) << "\"TESTI/lupo.TXT\"";
    QTest::newRow("headers that disagree on a size") << [&] {
        // Only the central directory lies.
        QByteArray archivio = buono;
        const qsizetype centrale = archivio.indexOf(QByteArray("PK\x01\x02", 4));
        qToLittleEndian<quint32>(quint32(Otto.size() + 5), archivio.data() + centrale + 24);
        return archivio;
    }() << "incoerente";
    if (const QByteArray cifrato = Archivio(sane, "segreto"); !cifrato.isEmpty())
        QTest::newRow("password-protected") << cifrato << "protetta da una password";
}

void ProvaArchivio::untrustedArchiveIsRefusedWithNothingWritten()
{
    QFETCH(QByteArray, archivio);
    QFETCH(QString, rifiuto);
    const EsitoLetturaArchivio letto = LeggiArchivio(archivio);
    QVERIFY(!letto.contenuto);
    QVERIFY2(letto.rifiuto.contains(rifiuto), qPrintable(letto.rifiuto));

    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    const QString percorso = ambiente.ScriviFile(QStringLiteral("fotografie/arrivata.fiaba"), archivio);
    const QStringList prima = Istantanea(ambiente.Cartella());
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, true);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(rifiuto), qPrintable(esito.messaggio));
    QVERIFY(esito.messaggio.endsWith(QStringLiteral("Non ho scritto niente.")));
    QVERIFY(esito.scritti.isEmpty());
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaArchivio::importReplacesATaleOnlyWhenAsked()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString percorso = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), Archivio(VociSane()));
    const QStringList prima = Istantanea(ambiente.Cartella());
    const EsitoArchivio rifiutata = ImportaFiaba(ambiente.Cartella(), percorso, false);
    QVERIFY(!rifiutata.riuscito);
    QVERIFY2(rifiutata.messaggio.contains(QStringLiteral("ci sono già TESTI/lupo.TXT, immagini/lupo1.jpg")),
             qPrintable(rifiutata.messaggio));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);

    const EsitoArchivio sostituita = ImportaFiaba(ambiente.Cartella(), percorso, true);
    QVERIFY2(sostituita.riuscito, qPrintable(sostituita.messaggio));
    QCOMPARE(LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT")).fiaba->titolo,
             QStringLiteral("Il lupo"));
}

void ProvaArchivio::importRefusesANameThatDiffersOnlyInCase()
{
    AmbienteProva ambiente;
    ambiente.ScriviJpeg(QStringLiteral("immagini/LUPO1.jpg"), QSize(8, 6), Qt::red);
    QVERIFY(QDir().mkpath(ambiente.Cartella() + QStringLiteral("/TESTI")));
    const QString percorso = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), Archivio(VociSane()));
    const QStringList prima = Istantanea(ambiente.Cartella());
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, true);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(QStringLiteral("c'è già \"LUPO1.jpg\"")), qPrintable(esito.messaggio));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// A folder that cannot be made stands for any failure to write: the files already prepared are
// thrown away and none is put in place.
void ProvaArchivio::failedWriteLeavesTheFolderAsItWas()
{
    AmbienteProva ambiente;
    QVERIFY(QDir().mkpath(ambiente.Cartella() + QStringLiteral("/TESTI")));
    ambiente.ScriviFile(QStringLiteral("fotografie"), "un file al posto della cartella");
    const QString percorso = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), Archivio(VociSane()));
    const QStringList prima = Istantanea(ambiente.Cartella());
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, false);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(QStringLiteral("Non posso creare la cartella")), qPrintable(esito.messaggio));
    QVERIFY2(esito.messaggio.contains(QStringLiteral("cartella personale")), qPrintable(esito.messaggio));
    QVERIFY(esito.scritti.isEmpty());
    QStringList dopo = Istantanea(ambiente.Cartella());
    // The folder for the pictures may be made before the failure; no file is.
    dopo.removeIf([](const QString& voce) { return voce.startsWith(QStringLiteral("immagini dir")); });
    QCOMPARE(dopo, prima);
}

void ProvaArchivio::exportReplacesAFileOnlyWhenAsked()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString destinazione = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), "lavoro di ieri");
    const EsitoArchivio rifiutata = EsportaFiaba(ambiente.Cartella(), QStringLiteral("lupo.TXT"), destinazione, false);
    QVERIFY(!rifiutata.riuscito);
    QVERIFY(rifiutata.messaggio.contains(QStringLiteral("esiste già")));
    QFile ieri(destinazione);
    QVERIFY(ieri.open(QIODevice::ReadOnly));
    QCOMPARE(ieri.readAll(), QByteArray("lavoro di ieri"));
    ieri.close();
    const EsitoArchivio sostituita = EsportaFiaba(ambiente.Cartella(), QStringLiteral("lupo.TXT"), destinazione, true);
    QVERIFY2(sostituita.riuscito, qPrintable(sostituita.messaggio));
    QFile oggi(destinazione);
    QVERIFY(oggi.open(QIODevice::ReadOnly));
    QVERIFY(LeggiArchivio(oggi.readAll()).contenuto);
}

void ProvaArchivio::openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome_data()
{
    QTest::addColumn<bool>("giaPresente");
    QTest::addColumn<QByteArray>("archivio");
    QTest::addColumn<QList<RispostaMessaggio>>("risposte");
    QTest::addColumn<QList<IconaMessaggio>>("icone");
    QTest::addColumn<int>("uscita");
    QTest::addColumn<bool>("sostituita");
    const QByteArray buono = Archivio(VociSane());
    using R = RispostaMessaggio;
    using I = IconaMessaggio;
    QTest::newRow("a new tale") << false << buono << QList<R>{} << QList<I>{I::Informazione} << 0 << true;
    QTest::newRow("a tale already there, No") << true << buono << QList<R>{R::No} << QList<I>{I::Domanda} << 1 << false;
    QTest::newRow("a tale already there, Yes")
        << true << buono << QList<R>{R::Si} << QList<I>{I::Domanda, I::Informazione} << 0 << true;
    QTest::newRow("a broken archive") << true << buono.left(100) << QList<R>{} << QList<I>{I::Errore} << 1 << false;
}

void ProvaArchivio::openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome()
{
    QFETCH(bool, giaPresente);
    QFETCH(QByteArray, archivio);
    QFETCH(QList<RispostaMessaggio>, risposte);
    QFETCH(QList<IconaMessaggio>, icone);
    QFETCH(int, uscita);
    QFETCH(bool, sostituita);
    AmbienteProva ambiente;
    QVERIFY(QDir().mkpath(ambiente.Cartella() + QStringLiteral("/TESTI")));
    if (giaPresente)
        ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString percorso = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), archivio);
    const QStringList prima = Istantanea(ambiente.Cartella());
    ambiente.dialoghi.risposte = {risposte.cbegin(), risposte.cend()};

    QCOMPARE(ApriDalDesktop(percorso, ambiente.Cartella(), true, ambiente.dialoghi), uscita);
    QList<IconaMessaggio> mostrate;
    for (const MessaggioMostrato& messaggio : ambiente.dialoghi.messaggi)
        mostrate << messaggio.icona;
    QCOMPARE(mostrate, icone);
    if (icone.constFirst() == IconaMessaggio::Domanda) {
        // Replacing loses the tale there: Enter must not do it, and the tale is named by its title.
        const QString domanda = ambiente.dialoghi.messaggi.constFirst().testo;
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().pulsanti, PulsantiMessaggio::SiNoPredefinitoNo);
        QVERIFY2(domanda.contains(QStringLiteral("\"Titolo di lupo\" (lupo.TXT)")), qPrintable(domanda));
        QVERIFY2(!domanda.contains(QStringLiteral("immagini/")), qPrintable(domanda));
    }
    const std::optional<Fiaba> fiaba = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT")).fiaba;
    QCOMPARE(fiaba && fiaba->titolo == QStringLiteral("Il lupo"), sostituita);
    if (!sostituita)
        QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaArchivio::openingOverAFolderNobodyMayWriteOffersTheTeachersOwnFolder_data()
{
    QTest::addColumn<RispostaMessaggio>("risposta");
    QTest::newRow("Yes") << RispostaMessaggio::Si;
    QTest::newRow("No") << RispostaMessaggio::No;
}

// The installed case: the program's own folder, which only an administrator may change.
void ProvaArchivio::openingOverAFolderNobodyMayWriteOffersTheTeachersOwnFolder()
{
    QFETCH(RispostaMessaggio, risposta);
    AmbienteProva installata;
    installata.ScriviFiabaCompleta(QStringLiteral("orso"));
    installata.ScriviFile(QStringLiteral("suoni/no.wav"), Wav(1, 1, 44100, 16, Silenzio(400)));
    QTemporaryDir altrove;
    const QString percorso = ScriviFuori(altrove, Archivio(VociSane()));
    QTemporaryDir casa;
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(casa.path() + QStringLiteral("/nessuna")));
    const QStringList prima = Istantanea(installata.Cartella());
    installata.dialoghi.risposte = {risposta};

    const int uscita = ApriDalDesktop(percorso, installata.Cartella(), false, installata.dialoghi);
    QCOMPARE(Istantanea(installata.Cartella()), prima);
    QCOMPARE(installata.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Domanda);
    QVERIFY(installata.dialoghi.messaggi.constFirst().testo.contains(QStringLiteral("cartella personale delle fiabe")));
    QVERIFY(!installata.dialoghi.messaggi.constFirst().testo.contains(CartellaPersonale()));
    if (risposta == RispostaMessaggio::No) {
        QCOMPARE(uscita, 1);
        QCOMPARE(installata.dialoghi.messaggi.size(), 1);
        QVERIFY(QDir(casa.path()).isEmpty());
        return;
    }
    QCOMPARE(uscita, 0);
    QCOMPARE(installata.dialoghi.messaggi.constLast().icona, IconaMessaggio::Informazione);
    const QString personale = casa.path() + QStringLiteral("/valdorsa");
    for (const char* file : {"TESTI/orso.TXT", "immagini/orso6.jpg", "fotografie/orso.jpg", "suoni/no.wav",
                             "TESTI/lupo.TXT", "immagini/lupo1.jpg"})
        QVERIFY2(QFileInfo(personale + QLatin1Char('/') + QLatin1String(file)).isFile(), file);
    // From now on the program takes the teacher's folder, with the old tale and the new one.
    const CartellaDati trovata = TrovaCartellaDati(std::nullopt, std::nullopt, installata.Cartella());
    QCOMPARE(trovata.percorso, personale);
    QCOMPARE(trovata.origine, OrigineCartella::Utente);
}

QTEST_MAIN(ProvaArchivio)
#include "test_tale_archive.moc"
