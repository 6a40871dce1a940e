// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/command_line.h"
#include "authoring/desktop_open.h"
#include "authoring/tale_archive.h"
#include "authoring/user_folder.h"
#include "platform/data_folder.h"
#include "tales/tale_reader.h"
#include "tests/support/broken_files.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <zip.h>

#include <sys/stat.h>

namespace {

// Tests packing a tale into one ZIP file, unpacking it into a data folder and opening it from the
// desktop. The helpers build archives in memory from lists of entries; a test takes the sound
// list, adds, drops or swaps an entry, and for faults that libzip would not write changes the
// finished bytes. The tests then export, import or open the archive in temporary folders and check
// the outcome, the message and the files. Where nothing may change, a snapshot taken after the
// preparation and before the call is compared with one taken after it.
struct Voce
{
    // The path inside the archive. A final slash makes the entry a folder, and its dati are then
    // not stored.
    QByteArray nome;
    QByteArray dati;
    quint32 modo = S_IFREG | 0644; // 0: no Unix attributes at all
};

// An archive made by libzip in memory, as another tool might make one.
QByteArray Archivio(const QList<Voce>& voci, const char* password = nullptr)
{
    // Returns the bytes of the finished archive, or an empty array when libzip could not write it.
    // Entries keep the order of voci, which the row that changes the first directory header relies
    // on.
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &errore);
    // The archive takes over one reference to this source and drops it on closing. The extra
    // reference keeps the buffer alive so that the bytes can be read afterwards.
    zip_source_keep(memoria);
    zip_t* archivio = zip_open_from_source(memoria, ZIP_TRUNCATE, &errore);
    zip_error_fini(&errore);
    for (const Voce& voce : voci) {
        // The 0 leaves the bytes with the caller: libzip does not copy them and reads them only in
        // zip_close, so voci must stay unchanged until then.
        zip_source_t* dati = zip_source_buffer(archivio, voce.dati.constData(), zip_uint64_t(voce.dati.size()), 0);
        const zip_int64_t i = voce.nome.endsWith('/') ? zip_dir_add(archivio, voce.nome.constData(), 0)
                                                      : zip_file_add(archivio, voce.nome.constData(), dati, 0);
        // Adding a file hands its source over to the archive, but adding a folder takes none, so
        // here the unused source has to be freed.
        if (voce.nome.endsWith('/'))
            zip_source_free(dati);
        // ZIP keeps the Unix mode in the upper 16 bits of the external attributes: a plain file
        // with 0644 is 0x81A4, stored as 0x81A40000. This is how the rows below make links,
        // devices and pipes.
        if (voce.modo)
            zip_file_set_external_attributes(archivio, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, voce.modo << 16);
        if (password)
            zip_file_set_encryption(archivio, zip_uint64_t(i), ZIP_EM_AES_256, password);
    }
    QByteArray byte;
    // The entries are compressed and written only at this point. When that fails the archive stays
    // open, so the other branch has to discard it.
    if (zip_close(archivio) == 0) {
        zip_stat_t stato;
        zip_stat_init(&stato);
        zip_source_stat(memoria, &stato);
        // The size is known only after closing, so the array is sized from the source's own record
        // before the read.
        byte.resize(qsizetype(stato.size));
        zip_source_open(memoria);
        zip_source_read(memoria, byte.data(), stato.size);
        zip_source_close(memoria);
    } else {
        zip_discard(archivio);
    }
    // Gives back the extra reference taken at the start, and the buffer goes with it.
    zip_source_free(memoria);
    return byte;
}

// A whole tale in eight lines: the title, the author and six parts. Its title differs from the one
// ScriviFiabaCompleta gives a tale called lupo, so a test can tell which of the two is in the
// folder.
const QByteArray Otto = "Il lupo\r\nNonna Ada\r\nUno\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei\r\n";

// The entries of a sound tale "lupo", with small real pictures.
QList<Voce> VociSane()
{
    // Eight entries in all: the text, six pictures and the photo. The text comes first. The red of
    // the pictures goes from 40 to 240, so no two are alike and a picture saved under another's
    // name would be noticed.
    QList<Voce> voci{{"TESTI/lupo.TXT", Otto}};
    for (int k = 1; k <= 6; ++k)
        voci.append({"immagini/lupo" + QByteArray::number(k) + ".jpg", JpegTinta(QSize(8, 6), QColor(40 * k, 0, 0))});
    voci.append({"fotografie/lupo.jpg", JpegTinta(QSize(13, 17), Qt::green)});
    return voci;
}

// The list is taken by value, as in the two helpers below, so the caller's sound list can be used
// again for the next row.
QList<Voce> Con(QList<Voce> voci, const Voce& voce)
{
    voci.append(voce);
    return voci;
}

QList<Voce> Senza(QList<Voce> voci, const QByteArray& nome)
{
    // Removes the entries with exactly this name. A misspelt name removes nothing, and the row
    // would then hold a sound archive.
    voci.removeIf([&](const Voce& v) { return v.nome == nome; });
    return voci;
}

QList<Voce> Cambia(QList<Voce> voci, const QByteArray& nome, const Voce& nuova)
{
    // The new entry takes the place of the old one, so the order and the number of entries stay
    // the same. nuova must repeat the name unless the name is meant to change too.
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
    // For each kind of header: its signature, the offset of the uncompressed size and the offset
    // of the name. A local header has them at 22 and 30, a central one at 24 and 46. Both are
    // changed, so the headers agree with each other and only the data contradicts them.
    for (const auto& [firma, campo, nomeA] :
         {std::tuple{QByteArray("PK\x03\x04", 4), 22, 30}, std::tuple{QByteArray("PK\x01\x02", 4), 24, 46}}) {
        // The search goes on just past the signature found, so all the headers of that kind are
        // looked at. Only the first nome.size() bytes of a name are compared, so a longer name
        // with the same start would match too.
        for (qsizetype i = archivio.indexOf(firma); i >= 0; i = archivio.indexOf(firma, i + 4))
            if (archivio.mid(i + nomeA, nome.size()) == nome)
                qToLittleEndian<quint32>(dichiarata, archivio.data() + i + campo);
    }
    return archivio;
}

// Every header's name nome renamed to altro, of the same length.
QByteArray Rinomina(QByteArray archivio, const QByteArray& nome, const QByteArray& altro)
{
    // Works on the raw bytes and so reaches the local and the central header alike. The equal
    // length matters: the directory holds offsets, which a longer or shorter name would make
    // wrong.
    archivio.replace(nome, altro);
    return archivio;
}

// A small JPEG cut where dove says, which is given the index of the JPEG's first scan.
QByteArray JpegTagliato(qsizetype (*dove)(const QByteArray& jpeg, qsizetype scansione))
{
    const QByteArray jpeg = JpegTinta(QSize(64, 48), QColor(200, 120, 40));
    // FF DA is the marker that starts a scan, the part with the compressed picture. The callback
    // gets its index and returns how many bytes to keep.
    return jpeg.left(dove(jpeg, jpeg.indexOf("\xFF\xDA")));
}

// The JPEG with an application block after its start marker that holds an end marker of its own,
// as the thumbnail a camera stores in its Exif block does.
QByteArray ConMiniatura(const QByteArray& jpeg)
{
    // Six bytes of Exif heading, then a start marker and an end marker: ten bytes. The length is
    // given because the text holds zeros, where a plain C string would end.
    const QByteArray miniatura = QByteArray("Exif\0\0\xFF\xD8\xFF\xD9", 10);
    QByteArray blocco("\xFF\xE1\0\0", 4);
    // The length of a JPEG block is big-endian and counts its own two bytes but not the marker: 10
    // + 2 = 12, written as 00 0C.
    qToBigEndian<quint16>(quint16(miniatura.size() + 2), blocco.data() + 2);
    // The first two bytes are the start marker, which must stay in front. The block goes right
    // after it.
    return jpeg.left(2) + blocco + miniatura + jpeg.mid(2);
}

// An archive of n small entries, enough of them to be refused for their number.
QByteArray ArchivioDi(int n)
{
    QList<Voce> voci;
    // The number in the name keeps the entries distinct, since libzip does not add a second entry
    // with a name already there.
    for (int k = 0; k < n; ++k)
        voci.append({"voce" + QByteArray::number(k), "x"});
    return Archivio(voci);
}

// Every local header of the archive broken, the directory left whole: only a reader that goes past
// the directory notices.
QByteArray ConDatiGuasti(QByteArray archivio)
{
    // The new bytes are as many as the old, so the offsets in the directory still point to where
    // the headers were.
    return archivio.replace(QByteArray("PK\x03\x04", 4), QByteArray("XX\x03\x04", 4));
}

// The archive with a 64-bit end record before its end record, claiming voci entries.
QByteArray ConFine64(const QByteArray& archivio, quint64 voci)
{
    // The end record closes the archive, so it is searched for from the back. The new records go
    // in just before it, and the entries and the directory do not move.
    const qsizetype fine = archivio.lastIndexOf(QByteArray("PK\x05\x06", 4));
    QByteArray fine64(56, '\0');
    fine64.replace(0, 4, QByteArray("PK\x06\x06", 4));
    // The size field leaves out the signature and itself, 4 + 8 bytes: 56 - 12 = 44.
    qToLittleEndian<quint64>(44, fine64.data() + 4);
    // Two counts, the entries on this disk and the entries in all. They are the same in an archive
    // of one piece, so both get the claimed number.
    qToLittleEndian<quint64>(voci, fine64.data() + 24);
    qToLittleEndian<quint64>(voci, fine64.data() + 32);
    // The size and the start of the directory are copied from the 32-bit end record, so they stay
    // true and only the number of entries is a lie.
    qToLittleEndian<quint64>(qFromLittleEndian<quint32>(archivio.constData() + fine + 12), fine64.data() + 40);
    qToLittleEndian<quint64>(qFromLittleEndian<quint32>(archivio.constData() + fine + 16), fine64.data() + 48);
    QByteArray localizzatore(20, '\0');
    localizzatore.replace(0, 4, QByteArray("PK\x06\x07", 4));
    // The locator says where the 64-bit record begins. That is fine, because the record is put
    // exactly where the old end record was.
    qToLittleEndian<quint64>(quint64(fine), localizzatore.data() + 8);
    qToLittleEndian<quint32>(1, localizzatore.data() + 16);
    QByteArray record = archivio.mid(fine);
    // 0xFFFF in the 16-bit counts tells a reader to take the number from the 64-bit record.
    // Without it the old count would still be valid and the claim could go unnoticed.
    qToLittleEndian<quint16>(0xFFFF, record.data() + 8);
    qToLittleEndian<quint16>(0xFFFF, record.data() + 10);
    return archivio.left(fine) + fine64 + localizzatore + record;
}

} // namespace

class ProvaArchivio : public QObject
{
    Q_OBJECT
private slots:
    void exportNamesWhyTheArchiveCannotBeWritten();
    void exportToAFullDiskSaysTheDiskIsFull();
    void soundArchiveIsImportedWholeAndReadsBack();
    void exportedTaleImportsToTheSameFiles();
    void recordingsTravelWithTheirTale();
    void originalsTravelOnlyWhenAskedFor();
    void untrustedArchiveIsRefusedWithNothingWritten_data();
    void untrustedArchiveIsRefusedWithNothingWritten();
    void pictureWithBytesPastItsEndIsImported();
    void importReplacesATaleOnlyWhenAsked();
    void importRefusesANameThatDiffersOnlyInCase();
    void failedWriteLeavesTheFolderAsItWas_data();
    void failedWriteLeavesTheFolderAsItWas();
    void exportReplacesAFileOnlyWhenAsked();
    void openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome_data();
    void openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome();
    void openingOverAFolderNobodyMayWriteOffersTheTeachersOwnFolder_data();
    void openingOverAFolderNobodyMayWriteOffersTheTeachersOwnFolder();
};

// Compares the imported files with the entries byte by byte, then reads the text as a tale. The
// sixth part being "Sei" shows that the text arrived down to its last line.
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
    // The accent and the apostrophe make the name itself part of the test: it has to survive being
    // written into the archive and read back for the text, the pictures and the photo.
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
    // The paths in scritti are relative to the data folder, so the same path finds the original in
    // one folder and the copy in the other.
    for (const QString& relativo : importata.scritti) {
        QFile a(sorgente.Cartella() + QLatin1Char('/') + relativo);
        QFile b(destinazione.Cartella() + QLatin1Char('/') + relativo);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }
}

void ProvaArchivio::recordingsTravelWithTheirTale()
{
    AmbienteProva sorgente;
    sorgente.ScriviFiabaCompleta(QStringLiteral("orso"));
    const QByteArray titolo = Wav(1, 1, 16000, 16, Silenzio(3200));
    const QByteArray parte = Wav(1, 2, 44100, 16, Silenzio(17640));
    // Only two recordings are written, with numbers 0 and 4, so the export must also accept a tale
    // that is recorded in part.
    sorgente.ScriviFile(QStringLiteral("voci/orso0.wav"), titolo);
    sorgente.ScriviFile(QStringLiteral("voci/orso4.wav"), parte);
    QTemporaryDir altrove;
    const QString archivio = altrove.filePath(QStringLiteral("orso") + EstensioneArchivio);
    const EsitoArchivio esportata = EsportaFiaba(sorgente.Cartella(), QStringLiteral("orso.TXT"), archivio, false);
    QVERIFY2(esportata.riuscito, qPrintable(esportata.messaggio));

    AmbienteProva destinazione;
    const EsitoArchivio importata = ImportaFiaba(destinazione.Cartella(), archivio, false);
    QVERIFY2(importata.riuscito, qPrintable(importata.messaggio));
    // The eight files of the tale and the two recordings.
    QCOMPARE(importata.scritti.size(), 10);
    for (const auto& [relativo, dati] : {std::pair{"voci/orso0.wav", titolo}, std::pair{"voci/orso4.wav", parte}}) {
        QFile file(destinazione.Cartella() + QLatin1Char('/') + QLatin1String(relativo));
        QVERIFY2(file.open(QIODevice::ReadOnly), relativo);
        QCOMPARE(file.readAll(), dati);
    }

    // A recording the program could not play does not go out.
    sorgente.ScriviFile(QStringLiteral("voci/orso2.wav"), "non è un suono");
    // Exported under a new name, so that the refusal can only come from the broken recording and
    // not from an archive already there.
    const EsitoArchivio rifiutata = EsportaFiaba(sorgente.Cartella(), QStringLiteral("orso.TXT"),
                                                 altrove.filePath(QStringLiteral("altro.fiaba")), false);
    QVERIFY(!rifiutata.riuscito);
    QVERIFY2(rifiutata.messaggio.contains(QStringLiteral("la registrazione \"voci/orso2.wav\"")),
             qPrintable(rifiutata.messaggio));
}

// The photos the pictures were cut from are megabytes: they go out only when asked for, and come
// in when an archive brings them.
void ProvaArchivio::originalsTravelOnlyWhenAskedFor()
{
    AmbienteProva sorgente;
    sorgente.ScriviFiabaCompleta(QStringLiteral("orso"));
    const QByteArray foto = JpegTinta(QSize(40, 30), Qt::red);
    const QByteArray fotoAutore = JpegTinta(QSize(30, 40), Qt::green);
    sorgente.ScriviFile(QStringLiteral("originali/orso1.jpg"), foto);
    sorgente.ScriviFile(QStringLiteral("originali/orso1.ritaglio"), "0 0 40 30\n");
    sorgente.ScriviFile(QStringLiteral("originali/orso.foto.jpg"), fotoAutore);
    sorgente.ScriviFile(QStringLiteral("originali/orso.foto.ritaglio"), "0 2 30 38\n");
    // Without its cut an original is no use to anyone.
    sorgente.ScriviFile(QStringLiteral("originali/orso2.jpg"), foto);
    QTemporaryDir altrove;
    // Lists the originals found in an archive. When it cannot be read, the reason comes back as
    // the only name: an empty list would look like an archive without originals and let the first
    // check pass.
    const auto originali = [](const QString& archivio) {
        QFile file(archivio);
        QStringList nomi;
        if (!file.open(QIODevice::ReadOnly))
            return QStringList{QStringLiteral("illeggibile")};
        const EsitoLetturaArchivio letto = LeggiArchivio(file.readAll());
        if (!letto.contenuto)
            return QStringList{letto.rifiuto};
        for (const FileArchivio& f : letto.contenuto->file)
            if (f.relativo.startsWith(QStringLiteral("originali/")))
                nomi << f.relativo;
        return nomi;
    };
    const QString senza = altrove.filePath(QStringLiteral("senza.fiaba"));
    const QString con = altrove.filePath(QStringLiteral("con.fiaba"));
    const EsitoArchivio esportataSenza = EsportaFiaba(sorgente.Cartella(), QStringLiteral("orso.TXT"), senza, false);
    QVERIFY2(esportataSenza.riuscito, qPrintable(esportataSenza.messaggio));
    // The originals were in the folder during this export, so an empty list shows that they are
    // left out unless asked for.
    QCOMPARE(originali(senza), QStringList());
    // From the command line, as from the window.
    QString uscita;
    QString errori;
    QTextStream flussoUscita(&uscita);
    QTextStream flussoErrori(&errori);
    const QString programma = QStringLiteral("valdorsa-autore");
    const QString opzione = QStringLiteral("--con-originali");
    QCOMPARE(EseguiComando({programma, QStringLiteral("--cartella"), sorgente.Cartella(), QStringLiteral("--esporta"),
                            QStringLiteral("orso.TXT"), con, opzione},
                           flussoUscita, flussoErrori),
             std::optional<int>(0));
    // The option has a meaning only for an export. With an import it is a wrong use, answered with
    // 2, and here no data folder is even given.
    QCOMPARE(EseguiComando({programma, QStringLiteral("--importa"), con, opzione}, flussoUscita, flussoErrori),
             std::optional<int>(2));
    // The photo of the second picture is missing from the list, because it has no .ritaglio beside
    // it. The comparison also fixes the order, with a photo just before its cut.
    QCOMPARE(originali(con), (QStringList{"originali/orso1.jpg", "originali/orso1.ritaglio", "originali/orso.foto.jpg",
                                          "originali/orso.foto.ritaglio"}));

    QTemporaryDir casa;
    // The trash is found below XDG_DATA_HOME. Setting it to a temporary folder before the imports
    // keeps the test away from the real user's trash and lets it look at what was thrown away.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(casa.path() + QStringLiteral("/nessuna")));
    AmbienteProva destinazione;
    const EsitoArchivio importata = ImportaFiaba(destinazione.Cartella(), con, false);
    QVERIFY2(importata.riuscito, qPrintable(importata.messaggio));
    for (const auto& [relativo, dati] :
         {std::pair{"originali/orso1.jpg", foto}, std::pair{"originali/orso1.ritaglio", QByteArray("0 0 40 30\n")},
          std::pair{"originali/orso.foto.jpg", fotoAutore}}) {
        QFile file(destinazione.Cartella() + QLatin1Char('/') + QLatin1String(relativo));
        QVERIFY2(file.open(QIODevice::ReadOnly), relativo);
        QCOMPARE(file.readAll(), dati);
    }
    // The tale replaced from an archive without them: originals not cut for its pictures go to the trash.
    const EsitoArchivio sostituita = ImportaFiaba(destinazione.Cartella(), senza, true);
    QVERIFY2(sostituita.riuscito, qPrintable(sostituita.messaggio));
    QVERIFY(!QFileInfo::exists(destinazione.Cartella() + QStringLiteral("/originali/orso1.jpg")));
    QVERIFY(!QFileInfo::exists(destinazione.Cartella() + QStringLiteral("/originali/orso.foto.ritaglio")));
    // Four files, the two photos and their two cuts. The listing is sorted by name, with the dot
    // before the 1, so the expected list has to be in that order.
    QCOMPARE(QDir(casa.path() + QStringLiteral("/Trash/files")).entryList(QDir::Files, QDir::Name),
             (QStringList{"orso.foto.jpg", "orso.foto.ritaglio", "orso1.jpg", "orso1.ritaglio"}));
}

// A row pairs an archive with a piece of the message that must refuse it. Most start from the
// sound list and spoil one thing, so that a refusal for another reason shows up as the wrong
// message.
void ProvaArchivio::untrustedArchiveIsRefusedWithNothingWritten_data()
{
    QTest::addColumn<QByteArray>("archivio");
    QTest::addColumn<QString>("rifiuto");
    const QList<Voce> sane = VociSane();
    const QByteArray buono = Archivio(sane);

    QTest::newRow("not an archive") << QByteArray("C'era una volta\r\n") << "non è un archivio ZIP";
    // Only an end record: the signature and 18 zero bytes, 22 in all. It is a valid ZIP with no
    // entries, so it needs a message different from that of a file that is no ZIP.
    QTest::newRow("an empty archive") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') << "l'archivio è vuoto";
    // The directory of a ZIP is at its end, so the first half has lost it.
    QTest::newRow("cut in half") << buono.left(buono.size() / 2) << "non è un archivio ZIP";
    QTest::newRow("absolute path") << Archivio(Con(sane, {"/etc/cron.d/lupo", "x"})) << "ha un percorso assoluto";
    QTest::newRow("drive letter") << Archivio(Con(sane, {"C:/lupo.TXT", "x"})) << "ha un percorso assoluto";
    QTest::newRow("backslashes") << Archivio(Con(sane, {"..\\..\\lupo.TXT", "x"})) << "barra rovesciata";
    // The path starts in a folder that a tale does use, so looking at its beginning alone would
    // let it through.
    QTest::newRow("climbing out with ..") << Archivio(Con(sane, {"immagini/../../../.bashrc", "x"})) << "con \"..\"";
    // The name is one the tale needs, and only the mode tells that the entry is a link. The data
    // of a link is the path it points to.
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
        << "\"immagini/mare.jpg\" dell'archivio non è un file che il programma cerca";
    // The right picture is taken away and the one in capitals put in, so there are still six. The
    // refusal must come from the exact spelling of the name.
    QTest::newRow("a picture named in capitals")
        << Archivio(Con(Senza(sane, "immagini/lupo1.jpg"), {"immagini/LUPO1.jpg", JpegTinta(QSize(8, 6), Qt::red)}))
        << "\"immagini/LUPO1.jpg\" dell'archivio non è un file che il programma cerca";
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
    QTest::newRow("a recording that is not a WAV file")
        << Archivio(Con(sane, {"voci/lupo3.wav", "ID3\x04 un mp3 del telefono"}))
        << "la registrazione \"voci/lupo3.wav\" non è un file WAV";
    QTest::newRow("a recording named in capitals")
        << Archivio(Con(sane, {"voci/LUPO3.wav", Wav(1, 1, 16000, 16, Silenzio(3200))}))
        << "\"voci/LUPO3.wav\" dell'archivio non è un file che il programma cerca";
    // Both are good in themselves: the cut covers the whole 40 x 30 photo. The rows below can thus
    // leave out one of them or spoil one, with nothing else wrong.
    const Voce originale{"originali/lupo1.jpg", JpegTinta(QSize(40, 30), Qt::red)};
    const Voce ritaglio{"originali/lupo1.ritaglio", "0 0 40 30\n"};
    QTest::newRow("an original without its cut")
        << Archivio(Con(sane, originale)) << "c'è \"originali/lupo1.jpg\" senza il file che lo accompagna";
    QTest::newRow("a cut without its original")
        << Archivio(Con(sane, ritaglio)) << "c'è \"originali/lupo1.ritaglio\" senza il file che lo accompagna";
    // The numbers are the left edge, the top, the width and the height. Starting at 1 with a width
    // of 40 ends at 41, one pixel past a photo 40 wide.
    QTest::newRow("a cut past its original's edge")
        << Archivio(Con(Con(sane, originale), {"originali/lupo1.ritaglio", "1 0 40 30\n"}))
        << "una parte che non sta nella foto \"originali/lupo1.jpg\"";
    QTest::newRow("a cut that is no cut") << Archivio(Con(Con(sane, originale), {"originali/lupo1.ritaglio", "tutta"}))
                                          << "non dice che parte della foto tenere";
    QTest::newRow("a cut of a megabyte") << Archivio(
        Con(Con(sane, originale), {"originali/lupo1.ritaglio", QByteArray(1024 * 1024, ' ')}))
                                         << "\"originali/lupo1.ritaglio\" dell'archivio è troppo grande";
    QTest::newRow("an original that is no picture")
        << Archivio(Con(Con(sane, {"originali/lupo1.jpg", Otto}), ritaglio)) << "non si può mostrare";
    QTest::newRow("an original of another tale")
        << Archivio(Con(sane, {"originali/orso1.jpg", originale.dati}))
        << "\"originali/orso1.jpg\" dell'archivio non è un file che il programma cerca";
    QTest::newRow("an original outside its folder")
        << Archivio(Con(sane, {"immagini/lupo1.ritaglio", "0 0 8 6\n"}))
        << "\"immagini/lupo1.ritaglio\" dell'archivio non è un file che il programma cerca";
    QTest::newRow("a picture missing") << Archivio(Senza(sane, "immagini/lupo4.jpg"))
                                       << "manca il disegno \"immagini/lupo4.jpg\"";
    // libzip refuses to add a name twice, so the entry goes in as lupo7 and is renamed in the
    // finished bytes. The two names have the same length, as Rinomina needs.
    QTest::newRow("a picture twice") << Rinomina(
        Archivio(Con(sane, {"immagini/lupo7.jpg", JpegTinta(QSize(8, 6), Qt::red)})), "lupo7", "lupo3")
                                     << "lo stesso nome compare due volte";
    // Keeps half of what follows the start of the scan: with the scan at 600 in a file of 1,000
    // bytes, 600 + 400 / 2 = 800 are kept. The size can still be read from the header, so the cut
    // shows only in the scan.
    QTest::newRow("a picture cut in its scan") << Archivio(Cambia(
        sane, "immagini/lupo3.jpg",
        {"immagini/lupo3.jpg", JpegTagliato([](const QByteArray& j, qsizetype s) { return s + (j.size() - s) / 2; })}))
                                               << "il disegno \"immagini/lupo3.jpg\" è tagliato";
    QTest::newRow("a picture cut after its scan header") << Archivio(
        Cambia(sane, "immagini/lupo6.jpg", {"immagini/lupo6.jpg", JpegTagliato([](const QByteArray& j, qsizetype s) {
                                                // The two bytes after the marker hold the length of
                                                // the scan header, counting themselves. The sum is
                                                // therefore the first byte after that header, and
                                                // nothing of the compressed picture is left.
                                                return s + 2 + qFromBigEndian<quint16>(j.constData() + s + 2);
                                            })})) << "il disegno \"immagini/lupo6.jpg\" è tagliato";
    // Only the last two bytes, the end marker, are gone. The thumbnail still has an end marker of
    // its own, so finding one somewhere in the file does not prove that the photo is whole.
    QTest::newRow("a photo cut, its thumbnail whole")
        << Archivio(Cambia(sane, "fotografie/lupo.jpg",
                           {"fotografie/lupo.jpg",
                            ConMiniatura(JpegTagliato([](const QByteArray& j, qsizetype) { return j.size() - 2; }))}))
        << "il disegno \"fotografie/lupo.jpg\" è tagliato";
    QTest::newRow("text named as a picture")
        << Archivio(Cambia(sane, "immagini/lupo5.jpg", {"immagini/lupo5.jpg", Otto}))
        << "non si può mostrare: non è un disegno";
    // The title, the author and five parts, one line short of a whole tale.
    QTest::newRow("a tale of seven lines") << Archivio(
        Cambia(sane, "TESTI/lupo.TXT", {"TESTI/lupo.TXT", "Il lupo\r\nNonna Ada\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"}))
                                           << "non ha le otto righe";
    // The eight lines are there and the filler comes after them, so only the size is wrong. One
    // letter repeated compresses to very little, so the limit has to look at the unpacked size.
    QTest::newRow("a tale unpacking to 2 MB")
        << Archivio(Cambia(sane, "TESTI/lupo.TXT", {"TESTI/lupo.TXT", Otto + QByteArray(2 * 1024 * 1024, 'a')}))
        << "\"TESTI/lupo.TXT\" dell'archivio è troppo grande (2,0 MB, al massimo 1,0 MB)";
    QTest::newRow("pictures unpacking to 138 MB") << [&] {
        QList<Voce> voci = sane;
        // Six pictures with 23 MB of zeros each make 138 MB, past the 128 MB allowed for the
        // whole. Bytes after the end of a picture are accepted in themselves, so it is the sum
        // that is refused.
        for (Voce& v : voci)
            if (v.nome.startsWith("immagini/"))
                v.dati = v.dati + QByteArray(23 * 1024 * 1024, '\0');
        return Archivio(voci);
    }() << "diventerebbe più grande di 128 MB";
    // The loop stops at 35 entries. The names end with a slash, so the added entries are folders
    // and carry no data.
    QTest::newRow("too many entries") << [&] {
        QList<Voce> voci = sane;
        // Past the most a tale can have with its recordings, originals and folders.
        while (voci.size() <= 34)
            voci.append(Voce{"cartella" + QByteArray::number(voci.size()) + "/", ""});
        return Archivio(voci);
    }() << "voci";
    // This row and the next have sound data and get the same kind of message on both sides of
    // 1,000. The two after them break the data to show at which step the number is refused.
    QTest::newRow("1,000 entries") << ArchivioDi(1000) << "l'archivio ha 1000 voci";
    QTest::newRow("1,001 entries") << ArchivioDi(1001) << "l'archivio ha 1001 voci";
    QTest::newRow("1,000 entries of broken data") << ConDatiGuasti(ArchivioDi(1000)) << "non è un archivio ZIP";
    // Past 1,000 the number is refused from the directory alone, before the broken data is reached.
    QTest::newRow("1,001 entries of broken data") << ConDatiGuasti(ArchivioDi(1001)) << "l'archivio ha 1001 voci";
    // The ordinary end record has 16 bits for the count, at most 65,535, so a claim of 100,000
    // needs the 64-bit record. The local headers are broken as well: the refusal must come before
    // they are read.
    QTest::newRow("a 64-bit directory claiming 100,000 entries")
        << ConFine64(ConDatiGuasti(buono), 100000) << "l'archivio ha 100000 voci";
    // Both headers of the entry claim ten bytes fewer than the text has. The expected piece is
    // just the entry's name, so this row and the next leave the rest of the message free.
    QTest::newRow("an entry claiming less than it holds")
        << ConDimensioneFalsa(buono, "TESTI/lupo.TXT", quint32(Otto.size() - 10)) << "\"TESTI/lupo.TXT\"";
    QTest::newRow("an entry claiming more than it holds")
        << ConDimensioneFalsa(buono, "TESTI/lupo.TXT", quint32(Otto.size() + 1000)) << "\"TESTI/lupo.TXT\"";
    QTest::newRow("headers that disagree on a size") << [&] {
        // Only the central directory lies.
        QByteArray archivio = buono;
        // The first central header belongs to the tale's text, because VociSane puts it first. The
        // uncompressed size is 24 bytes into it; the local header keeps the true one, so the two
        // disagree.
        const qsizetype centrale = archivio.indexOf(QByteArray("PK\x01\x02", 4));
        qToLittleEndian<quint32>(quint32(Otto.size() + 5), archivio.data() + centrale + 24);
        return archivio;
    }() << "incoerente";
    // An empty result means that libzip could not write the encrypted archive. The row is then
    // left out rather than tested with no bytes.
    if (const QByteArray cifrato = Archivio(sane, "segreto"); !cifrato.isEmpty())
        QTest::newRow("password-protected") << cifrato << "protetto da una password";
}

void ProvaArchivio::untrustedArchiveIsRefusedWithNothingWritten()
{
    QFETCH(QByteArray, archivio);
    QFETCH(QString, rifiuto);
    // The reader is tried alone first, on the bytes. The import of the same archive further down
    // must give the same reason and leave the disk untouched.
    const EsitoLetturaArchivio letto = LeggiArchivio(archivio);
    QVERIFY(!letto.contenuto);
    QVERIFY2(letto.rifiuto.contains(rifiuto), qPrintable(letto.rifiuto));

    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    // The archive lies inside the data folder here, so it is written before the snapshot. Written
    // after it, the file itself would count as a change.
    const QString percorso = ambiente.ScriviFile(QStringLiteral("fotografie/arrivata.fiaba"), archivio);
    const QStringList prima = Istantanea(ambiente.Cartella());
    // Replacing is allowed on purpose: permission to overwrite must not get a bad archive
    // accepted.
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, true);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(rifiuto), qPrintable(esito.messaggio));
    QVERIFY(esito.messaggio.endsWith(QStringLiteral("Non ho scritto niente.")));
    QVERIFY(esito.scritti.isEmpty());
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// Cameras and editors leave bytes past a picture's end; the picture is whole all the same.
void ProvaArchivio::pictureWithBytesPastItsEndIsImported()
{
    AmbienteProva ambiente;
    // Two traps in one picture: an end marker inside the thumbnail block, before the real picture,
    // and six more bytes after the real end.
    const QByteArray disegno = ConMiniatura(JpegTinta(QSize(8, 6), Qt::red)) + QByteArray("\0\0fine", 6);
    const QString percorso =
        ambiente.ScriviFile(QStringLiteral("lupo.fiaba"),
                            Archivio(Cambia(VociSane(), "immagini/lupo2.jpg", {"immagini/lupo2.jpg", disegno})));
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, false);
    QVERIFY2(esito.riuscito, qPrintable(esito.messaggio));
    QFile file(ambiente.Cartella() + QStringLiteral("/immagini/lupo2.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must hold the extra bytes too: the import copies the picture as it came and does
    // not trim it.
    QCOMPARE(file.readAll(), disegno);
}

void ProvaArchivio::importReplacesATaleOnlyWhenAsked()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString percorso = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), Archivio(VociSane()));
    const QStringList prima = Istantanea(ambiente.Cartella());
    // The same archive is imported twice, first without permission and then with it. The folder is
    // compared in between, so the refusal is known to have changed nothing before the second
    // import runs.
    const EsitoArchivio rifiutata = ImportaFiaba(ambiente.Cartella(), percorso, false);
    QVERIFY(!rifiutata.riuscito);
    QVERIFY2(rifiutata.messaggio.contains(QStringLiteral("ci sono già TESTI/lupo.TXT, immagini/lupo1.jpg")),
             qPrintable(rifiutata.messaggio));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);

    const EsitoArchivio sostituita = ImportaFiaba(ambiente.Cartella(), percorso, true);
    QVERIFY2(sostituita.riuscito, qPrintable(sostituita.messaggio));
    // The tale written at the start has another title, so "Il lupo" can only come from the
    // archive.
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
    // Even with replacing allowed the import must stop: the permission is for files of the same
    // name, and lupo1.jpg is not LUPO1.jpg. Where case counts, both would end up side by side.
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, true);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(QStringLiteral("c'è già \"LUPO1.jpg\"")), qPrintable(esito.messaggio));
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// A folder that cannot be made stands for any failure to write: the files already prepared are
// thrown away, none is put in place, and the folders made for them go again. The folders the
// teacher made stay, empty or a link to elsewhere.
void ProvaArchivio::failedWriteLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QStringList>("cartelle");
    // Whether the pictures' folder is a link to a directory outside the data folder.
    QTest::addColumn<bool>("disegniAltrove");
    QTest::newRow("no folder there") << QStringList() << false;
    QTest::newRow("an empty tales' folder") << QStringList{QStringLiteral("TESTI")} << false;
    QTest::newRow("the pictures' folder a link") << QStringList{QStringLiteral("TESTI")} << true;
}

void ProvaArchivio::failedWriteLeavesTheFolderAsItWas()
{
    QFETCH(QStringList, cartelle);
    QFETCH(bool, disegniAltrove);
    AmbienteProva ambiente;
    for (const QString& c : cartelle)
        QVERIFY(QDir(ambiente.Cartella()).mkpath(c));
    QTemporaryDir altrove;
    // The pictures would be prepared through the link, in the other directory. That is why a
    // second snapshot is taken there.
    if (disegniAltrove)
        QVERIFY(QFile::link(altrove.path(), ambiente.Cartella() + QStringLiteral("/immagini")));
    // A plain file with the name of the photos' folder makes creating that folder fail, whoever
    // runs the test. Taking away write permission would not stop an administrator.
    ambiente.ScriviFile(QStringLiteral("fotografie"), "un file al posto della cartella");
    QTemporaryDir scaricate;
    const QString percorso = ScriviFuori(scaricate, Archivio(VociSane()));
    const QStringList prima = Istantanea(ambiente.Cartella());
    const QStringList primaAltrove = Istantanea(altrove.path());
    const EsitoArchivio esito = ImportaFiaba(ambiente.Cartella(), percorso, false);
    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.contains(QStringLiteral("Non posso creare la cartella")), qPrintable(esito.messaggio));
    QVERIFY2(esito.messaggio.contains(QStringLiteral("cartella personale")), qPrintable(esito.messaggio));
    QVERIFY(esito.scritti.isEmpty());
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
    // Leftovers in the linked directory would not be part of the data folder's own content, so it
    // is compared by itself.
    QCOMPARE(Istantanea(altrove.path()), primaAltrove);
}

void ProvaArchivio::exportReplacesAFileOnlyWhenAsked()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString destinazione = ambiente.ScriviFile(QStringLiteral("lupo.fiaba"), "lavoro di ieri");
    const EsitoArchivio rifiutata = EsportaFiaba(ambiente.Cartella(), QStringLiteral("lupo.TXT"), destinazione, false);
    QVERIFY(!rifiutata.riuscito);
    QVERIFY(rifiutata.messaggio.contains(QStringLiteral("esiste già")));
    // The old content is read back, since a refusal that had already emptied the file would
    // otherwise go unnoticed.
    QFile ieri(destinazione);
    QVERIFY(ieri.open(QIODevice::ReadOnly));
    QCOMPARE(ieri.readAll(), QByteArray("lavoro di ieri"));
    ieri.close();
    const EsitoArchivio sostituita = EsportaFiaba(ambiente.Cartella(), QStringLiteral("lupo.TXT"), destinazione, true);
    QVERIFY2(sostituita.riuscito, qPrintable(sostituita.messaggio));
    QFile oggi(destinazione);
    QVERIFY(oggi.open(QIODevice::ReadOnly));
    // Being able to read the new file as an archive shows that the old text was replaced whole,
    // with nothing of it left over.
    QVERIFY(LeggiArchivio(oggi.readAll()).contenuto);
}

// A file where the destination's folder should be: the system says why in its own words, and the
// teacher reads them in Italian.
void ProvaArchivio::exportNamesWhyTheArchiveCannotBeWritten()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // ScriviFile returns the path of the file it wrote, and the archive's path continues below it.
    // The system cannot go through a plain file, so opening the destination fails.
    const QString destinazione =
        ambiente.ScriviFile(QStringLiteral("chiavetta"), "non una cartella") + QStringLiteral("/lupo.fiaba");

    const EsitoArchivio esito = EsportaFiaba(ambiente.Cartella(), QStringLiteral("lupo.TXT"), destinazione, false);

    QVERIFY(!esito.riuscito);
    // Only the beginning is compared, with the path and the reason, so the message may go on with
    // advice.
    QVERIFY2(esito.messaggio.startsWith(QStringLiteral("Non posso scrivere \"%1\" (la cartella non esiste).")
                                            .arg(QDir::toNativeSeparators(destinazione))),
             qPrintable(esito.messaggio));
}

// A real full disk: a small memory file system, where the machine lets the test mount one. The
// archive is small enough to wait in Qt's buffer, where a full disk is found only when it is
// written out.
void ProvaArchivio::exportToAFullDiskSaysTheDiskIsFull()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    QTemporaryDir disco;
    QVERIFY(disco.isValid());
    QProcess monta;
    monta.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disco.path()});
    // Mounting usually needs an administrator. If the command is missing, hangs, crashes or fails,
    // the test is skipped and not counted as failed.
    if (!monta.waitForFinished(60000) || monta.exitStatus() != QProcess::NormalExit || monta.exitCode() != 0)
        QSKIP("no small file system can be mounted here");
    // A failed check leaves the function at once, so the unmounting is tied to the scope. The
    // guard is declared after disco and so runs before the temporary directory is removed.
    const auto smonta = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disco.path()}); });
    QFile riempi(disco.filePath(QStringLiteral("riempi")));
    QVERIFY(riempi.open(QIODevice::WriteOnly));
    // 128 KB do not fit in 64 KB. The write is expected to fall short, so its result is not looked
    // at: it only has to use up the space.
    riempi.write(QByteArray(128 * 1024, 'x'));
    riempi.close();
    const QString destinazione = disco.filePath(QStringLiteral("lupo.fiaba"));

    const EsitoArchivio esito = EsportaFiaba(ambiente.Cartella(), QStringLiteral("lupo.TXT"), destinazione, false);

    QVERIFY(!esito.riuscito);
    QVERIFY2(esito.messaggio.startsWith(QStringLiteral("Non posso scrivere \"%1\" (il disco è pieno).")
                                            .arg(QDir::toNativeSeparators(destinazione))),
             qPrintable(esito.messaggio));
    // A failed export must not leave a half-written archive behind under the chosen name.
    QVERIFY(!QFileInfo::exists(destinazione));
}

void ProvaArchivio::openingFromTheDesktopAsksBeforeReplacingAndTellsTheOutcome_data()
{
    QTest::addColumn<bool>("giaPresente");
    QTest::addColumn<QByteArray>("archivio");
    QTest::addColumn<QList<RispostaMessaggio>>("risposte");
    QTest::addColumn<QList<IconaMessaggio>>("icone");
    QTest::addColumn<int>("uscita");
    // Whether the folder holds the archive's tale at the end. It is true for a new tale as well,
    // where there was nothing to replace.
    QTest::addColumn<bool>("sostituita");
    const QByteArray buono = Archivio(VociSane());
    using R = RispostaMessaggio;
    using I = IconaMessaggio;
    QTest::newRow("a new tale") << false << buono << QList<R>{} << QList<I>{I::Informazione} << 0 << true;
    // Refusing the replacement ends with 1, like an error, but the question is the only message
    // shown.
    QTest::newRow("a tale already there, No") << true << buono << QList<R>{R::No} << QList<I>{I::Domanda} << 1 << false;
    QTest::newRow("a tale already there, Yes")
        << true << buono << QList<R>{R::Si} << QList<I>{I::Domanda, I::Informazione} << 0 << true;
    // The tale is already there and still no question is expected, just the error: the archive
    // must be found broken before the teacher is asked about replacing.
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
    // The answers have to be in place before the call, which asks for them while it runs.
    ambiente.dialoghi.risposte = {risposte.cbegin(), risposte.cend()};

    QCOMPARE(ApriDalDesktop(percorso, ambiente.Cartella(), true, ambiente.dialoghi), uscita);
    QList<IconaMessaggio> mostrate;
    for (const MessaggioMostrato& messaggio : ambiente.dialoghi.messaggi)
        mostrate << messaggio.icona;
    // Comparing the whole list catches a message too many as well as one missing or out of order.
    QCOMPARE(mostrate, icone);
    // The rows all expect at least one message, which constFirst needs. The text of the question
    // is checked only where one was asked.
    if (icone.constFirst() == IconaMessaggio::Domanda) {
        // Replacing loses the tale there: Enter must not do it, and the tale is named by its title.
        const QString domanda = ambiente.dialoghi.messaggi.constFirst().testo;
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().pulsanti, PulsantiMessaggio::SiNoPredefinitoNo);
        QVERIFY2(domanda.contains(QStringLiteral("\"Titolo di lupo\" (lupo.TXT)")), qPrintable(domanda));
        // The question speaks of the tale and must not list the files that make it up.
        QVERIFY2(!domanda.contains(QStringLiteral("immagini/")), qPrintable(domanda));
    }
    const std::optional<Fiaba> fiaba = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT")).fiaba;
    // An unreadable or missing tale counts as not replaced. Otherwise the title decides, because
    // the tale written beforehand has a different one.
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
    // The installed folder has a tale and a sound of its own. With Yes they must turn up in the
    // personal folder too, beside the imported tale.
    installata.ScriviFiabaCompleta(QStringLiteral("orso"));
    installata.ScriviFile(QStringLiteral("suoni/no.wav"), Wav(1, 1, 44100, 16, Silenzio(400)));
    QTemporaryDir altrove;
    const QString percorso = ScriviFuori(altrove, Archivio(VociSane()));
    QTemporaryDir casa;
    // The personal folder is looked up below XDG_DATA_HOME, so this must come before the call.
    // XDG_DATA_DIRS names a folder that does not exist, so that data installed on the machine
    // cannot take part.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(casa.path() + QStringLiteral("/nessuna")));
    const QStringList prima = Istantanea(installata.Cartella());
    installata.dialoghi.risposte = {risposta};

    // With false as the third argument, where the other desktop test passes true, the same call
    // must ask about the personal folder and leave the installed one alone.
    const int uscita = ApriDalDesktop(percorso, installata.Cartella(), false, installata.dialoghi);
    QCOMPARE(Istantanea(installata.Cartella()), prima);
    QCOMPARE(installata.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Domanda);
    QVERIFY(installata.dialoghi.messaggi.constFirst().testo.contains(QStringLiteral("cartella personale delle fiabe")));
    // The question describes the folder in words and must not show its path.
    QVERIFY(!installata.dialoghi.messaggi.constFirst().testo.contains(CartellaPersonale()));
    if (risposta == RispostaMessaggio::No) {
        QCOMPARE(uscita, 1);
        QCOMPARE(installata.dialoghi.messaggi.size(), 1);
        // After a No not even an empty personal folder may remain, since it could be taken for the
        // teacher's own later on.
        QVERIFY(QDir(casa.path()).isEmpty());
        return;
    }
    QCOMPARE(uscita, 0);
    QCOMPARE(installata.dialoghi.messaggi.constLast().icona, IconaMessaggio::Informazione);
    const QString personale = casa.path() + QStringLiteral("/valdorsa");
    // One file from each folder of the installed tale and its sound, then two from the archive:
    // the personal folder has to work by itself, not just hold the new tale.
    for (const char* file : {"TESTI/orso.TXT", "immagini/orso6.jpg", "fotografie/orso.jpg", "suoni/no.wav",
                             "TESTI/lupo.TXT", "immagini/lupo1.jpg"})
        QVERIFY2(QFileInfo(personale + QLatin1Char('/') + QLatin1String(file)).isFile(), file);
    // From now on the program takes the teacher's folder, with the old tale and the new one.
    const CartellaDati trovata = TrovaCartellaDati(std::nullopt, std::nullopt, installata.Cartella());
    // The installed folder is still offered as a choice, so this shows that the personal one now
    // comes before it.
    QCOMPARE(trovata.percorso, personale);
    QCOMPARE(trovata.origine, OrigineCartella::Utente);
}

QTEST_MAIN(ProvaArchivio)
#include "test_tale_archive.moc"
