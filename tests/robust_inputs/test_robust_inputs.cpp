// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture.h"
#include "tales/tale_reader.h"
#include "tests/support/file_builders.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Files a teacher's folder may hold, and the inputs the fuzz harnesses found: each must end in a
// picture or in a reason, quickly and within memory, never in a crash or a stall.

namespace {

const QSize Casella(167, 133);
const QString NonUnDisegno = QStringLiteral("non è un disegno");
const QString TroppoGrande = QStringLiteral("il disegno è troppo grande da leggere");

QByteArray Jpeg(bool progressivo)
{
    QImage immagine(64, 48, QImage::Format_RGB32);
    QPainter pittore(&immagine);
    QLinearGradient sfumatura(0, 0, 64, 48);
    sfumatura.setColorAt(0, Qt::red);
    sfumatura.setColorAt(1, Qt::blue);
    pittore.fillRect(immagine.rect(), sfumatura);
    pittore.end();
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setProgressiveScanWrite(progressivo);
    scrittore.write(immagine);
    return dati;
}

QByteArray Png()
{
    QImage immagine(64, 48, QImage::Format_ARGB32);
    immagine.fill(Qt::green);
    return Codifica(immagine, "PNG");
}

bool Scansione(unsigned char marca)
{
    return marca == 0xDA;
}

// The last scan again and again before the end marker: each costs the decoder a pass over every
// block of the picture.
QByteArray ConScansioniInPiu(const QByteArray& jpeg, int volte)
{
    const qsizetype ultima = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray scansione = jpeg.mid(ultima, jpeg.size() - 2 - ultima);
    return jpeg.left(jpeg.size() - 2) + scansione.repeated(volte) + "\xFF\xD9";
}

// Comment segments of the largest size, full of marker bytes, between the frame header and the
// first scan: what the picture costs is known only from bytes far into the file.
QByteArray CommentiPrimaDelleScansioni(const QByteArray& jpeg, int volte)
{
    const QByteArray commento = QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(65533, '\xFF');
    const qsizetype scansione = SegmentoJpeg(jpeg, Scansione);
    return jpeg.left(scansione) + commento.repeated(volte) + jpeg.mid(scansione);
}

QByteArray TroncatoNeiDati(const QByteArray& jpeg)
{
    const qsizetype scansione = SegmentoJpeg(jpeg, Scansione);
    return jpeg.left(scansione + (jpeg.size() - scansione) / 2);
}

// An Exif block carrying a thumbnail of its own, with its own frame and scan, ahead of the picture.
QByteArray ConMiniatura(const QByteArray& jpeg, const QByteArray& miniatura)
{
    const QByteArray corpo = QByteArray("Exif\0\0", 6) + miniatura;
    QByteArray segmento("\xFF\xE1\0\0", 4);
    qToBigEndian(quint16(corpo.size() + 2), segmento.data() + 2);
    return jpeg.left(2) + segmento + corpo + jpeg.mid(2);
}

// Stray bytes and fill bytes before the second segment: the decoder skips them with a warning.
QByteArray ConByteTraSegmenti(const QByteArray& jpeg)
{
    const qsizetype secondo = 4 + qFromBigEndian<quint16>(jpeg.constData() + 4);
    return jpeg.left(secondo) + "ab\xFF\xFF" + jpeg.mid(secondo);
}

// A chunk declaring the given length whatever it holds, set right after the header chunk or
// right before the end chunk.
QByteArray ConPezzoPng(const QByteArray& png, bool inCoda, const QByteArray& tipo, const QByteArray& contenuto,
                       quint32 lunghezza)
{
    const qsizetype dove = inCoda ? png.size() - 12 : 8 + 12 + 13;
    QByteArray pezzo(4, '\0');
    qToBigEndian(lunghezza, pezzo.data());
    pezzo += tipo + contenuto;
    return png.left(dove) + pezzo + png.mid(dove);
}

QByteArray PngTroncatoNeiDati(const QByteArray& png)
{
    const qsizetype dati = png.indexOf("IDAT") + 4;
    const qsizetype lunghezza = qFromBigEndian<quint32>(png.constData() + dati - 8);
    return png.left(dati + lunghezza / 2);
}

QByteArray Parola16(quint16 valore)
{
    QByteArray byte(2, '\0');
    qToLittleEndian(valore, byte.data());
    return byte;
}

// A GIF of the given logical screen whose one frame, of the given size, holds one coded pixel.
QByteArray Gif(quint16 largo, quint16 alto, quint16 largoQuadro = 1, quint16 altoQuadro = 1)
{
    return "GIF89a" + Parola16(largo) + Parola16(alto)
           + QByteArray("\x80\x00\x00"
                        "\x00\x00\x00\xFF\xFF\xFF",
                        9)
           + "," + Parola16(0) + Parola16(0) + Parola16(largoQuadro) + Parola16(altoQuadro) + '\0'
           + QByteArray("\x02\x02\x44\x01\x00;", 6);
}

} // namespace

class TestIngressiOstili : public QObject
{
    Q_OBJECT

private slots:
    void pictureFileGivesPictureOrReason_data();
    void pictureFileGivesPictureOrReason();
    void taleFileWithoutLineEndIsReadOnlyInPart_data();
    void taleFileWithoutLineEndIsReadOnlyInPart();
};

void TestIngressiOstili::pictureFileGivesPictureOrReason_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("cartella");
    QTest::addColumn<QString>("errore");
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<bool>("stirato");
    QTest::addColumn<QSize>("naturale"); // none when the full-size decode gives no picture

    const QByteArray base = Jpeg(false);
    const QByteArray progressivo = Jpeg(true);
    const QByteArray png = Png();
    const QSize piccolo(64, 48);
    const QSize nessuna;

    QTest::newRow("empty file") << QByteArray() << "vuoto.jpg" << false << NonUnDisegno << nessuna << false << nessuna;
    QTest::newRow("text named .jpg") << QByteArray("C'era una volta\r\n") << "fiaba.jpg" << false << NonUnDisegno
                                     << nessuna << false << nessuna;
    QTest::newRow("directory named .jpg")
        << QByteArray() << "x.jpg" << true << QStringLiteral("non è un file") << nessuna << false << nessuna;
    QTest::newRow("PNG named .jpg") << png << "verde.jpg" << false << QString() << piccolo << true << piccolo;
    QTest::newRow("JPEG cut inside its data")
        << TroncatoNeiDati(base) << "tronco.jpg" << false << QString() << piccolo << true << piccolo;
    QTest::newRow("stray and fill bytes between segments")
        << ConByteTraSegmenti(base) << "sporco.jpg" << false << QString() << piccolo << true << piccolo;
    QTest::newRow("Exif thumbnail is not the picture")
        << ConMiniatura(base, ConDimensioniDichiarate(progressivo, {65000, 65000})) << "miniatura.jpg" << false
        << QString() << piccolo << true << piccolo;
    // Read at an eighth of its size for the tile; at full size it is over Qt's allocation limit.
    QTest::newRow("12000 x 9000 JPEG") << ConDimensioniDichiarate(base, {12000, 9000}) << "grande.jpg" << false
                                       << QString() << QSize(12000, 9000) << true << nessuna;
    QTest::newRow("JPEG claiming 65000 x 65000") << ConDimensioniDichiarate(base, {65000, 65000}) << "enorme.jpg"
                                                 << false << TroppoGrande << nessuna << false << nessuna;
    QTest::newRow("12-megapixel progressive JPEG")
        << ConDimensioniDichiarate(progressivo, {4000, 3000}) << "foto.jpg" << false << QString() << QSize(4000, 3000)
        << true << QSize(4000, 3000);
    // Found by fuzz_picture: 1.2 GB and over a second for a 600-byte file, as every block's
    // coefficients are kept until the last scan.
    QTest::newRow("progressive JPEG claiming 20000 x 20000")
        << ConDimensioniDichiarate(progressivo, {20000, 20000}) << "progressivo.jpg" << false << TroppoGrande << nessuna
        << false << nessuna;
    // Found by fuzz_picture: seconds of decoding from a few kilobytes of empty scans.
    QTest::newRow("progressive JPEG of 1500 scans")
        << ConScansioniInPiu(ConDimensioniDichiarate(progressivo, {2000, 2000}), 1500) << "scansioni.jpg" << false
        << TroppoGrande << nessuna << false << nessuna;
    QTest::newRow("JPEG with 1 MB of comments before its scan")
        << CommentiPrimaDelleScansioni(base, 16) << "commenti.jpg" << false << QString() << piccolo << true << piccolo;
    QTest::newRow("progressive JPEG of 1500 scans behind 1 MB of comments")
        << CommentiPrimaDelleScansioni(ConScansioniInPiu(ConDimensioniDichiarate(progressivo, {2000, 2000}), 1500), 16)
        << "commenti.jpg" << false << TroppoGrande << nessuna << false << nessuna;
    // The reader gives the first frame's size; the decode fills the whole screen.
    QTest::newRow("GIF with a 4000 x 3000 screen")
        << Gif(4000, 3000) << "schermo.gif" << false << QString() << QSize(1, 1) << true << QSize(4000, 3000);
    QTest::newRow("GIF with a 12000 x 9000 screen")
        << Gif(12000, 9000) << "schermo.gif" << false << TroppoGrande << nessuna << false << nessuna;
    QTest::newRow("GIF with a screen of 0 x 0")
        << Gif(0, 0, 64, 48) << "zero.gif" << false << QString() << piccolo << true << piccolo;
    // Found by fuzz_picture: a screen side of 0 takes the frame's, the other side stays the
    // screen's, and the decode is 1000 x 20000.
    QTest::newRow("GIF with a screen of 0 x 20000")
        << Gif(0, 20000, 1000, 1000) << "zero.gif" << false << TroppoGrande << nessuna << false << nessuna;
    // Found by fuzz_picture, as found: 26 bytes that make both decodes fill 128 MB.
    QTest::newRow("GIF claiming 12832 x 2611")
        << QByteArray::fromHex("4749463839612032330a001a002c6943434350ffffff0000ff0a") << "gif.jpg" << false
        << TroppoGrande << nessuna << false << nessuna;
    // A cut-off PNG still passes the header check; its decodes give nothing, which the screen
    // shows as it shows any unreadable picture.
    QTest::newRow("PNG cut inside its data")
        << PngTroncatoNeiDati(png) << "tronco.png" << false << QString() << piccolo << false << nessuna;
    QTest::newRow("PNG with a text chunk") << ConPezzoPng(png, false, "tEXt", QByteArray("Autore\0Ada\0\0\0\0", 14), 10)
                                           << "testo.png" << false << QString() << piccolo << true << piccolo;
    // Found by fuzz_picture: these three cost 1 to 1.6 GB and a second or two each, in the header
    // check for the first two, in each decode for the last.
    QTest::newRow("PNG text chunk claiming 1.6 GB")
        << ConPezzoPng(png, false, "tEXt", "Autore", 0x61616161) << "lungo.png" << false << NonUnDisegno << nessuna
        << false << nessuna;
    QTest::newRow("PNG found by the fuzzer, 51 bytes")
        << QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000ea600000ea60100200000"
                               "05f203e56616161617a545874733839616161614945"
                               "25")
        << "zTXt.png" << false << NonUnDisegno << nessuna << false << nessuna;
    QTest::newRow("PNG trailing text chunk claiming 943 MB")
        << ConPezzoPng(png, true, "tEXt", "Autore", 0x38383838) << "coda.png" << false << NonUnDisegno << nessuna
        << false << nessuna;
}

void TestIngressiOstili::pictureFileGivesPictureOrReason()
{
    QFETCH(QByteArray, dati);
    QFETCH(QString, nome);
    QFETCH(bool, cartella);
    QFETCH(QString, errore);
    QFETCH(QSize, dimensione);
    QFETCH(bool, stirato);
    QFETCH(QSize, naturale);

    QTemporaryDir cartellaProva;
    QVERIFY(cartellaProva.isValid());
    const QString percorso = cartellaProva.filePath(nome);
    if (cartella) {
        QVERIFY(QDir(cartellaProva.path()).mkdir(nome));
    } else {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(dati), dati.size());
    }

    const EsitoDisegno esito = CaricaDisegno(percorso);
    QCOMPARE(esito.errore, errore);
    QCOMPARE(esito.disegno.has_value(), errore.isEmpty());
    // Streamed from the file, the same checks refuse it or the same pixels come out.
    const QImage daFile = DecodificaFileStirato(percorso, Casella);
    QCOMPARE(daFile, esito.disegno ? esito.disegno->DecodificaStirato(Casella) : QImage());
    if (!esito.disegno)
        return;
    QCOMPARE(esito.disegno->Percorso(), percorso);
    QCOMPARE(esito.disegno->Dimensione(), dimensione);
    QCOMPARE(esito.disegno->DecodificaStirato(Casella).size(), stirato ? Casella : QSize(0, 0));
    const QImage intero = esito.disegno->DecodificaNaturale();
    QCOMPARE(intero.size(), naturale.isValid() ? naturale : QSize(0, 0));
}

void TestIngressiOstili::taleFileWithoutLineEndIsReadOnlyInPart_data()
{
    QTest::addColumn<QByteArray>("testa");
    QTest::addColumn<char>("riempimento");
    QTest::addColumn<qint64>("quanti");
    QTest::addColumn<bool>("fiaba");

    const QByteArray setteRighe = "Il lupo\r\nNonna Ada\r\nuno\r\ndue\r\ntre\r\nquattro\r\ncinque\r\n";
    const qint64 unGiga = 1024LL * 1024 * 1024;
    // Found in review: each of these was read whole, and decoded at twice its size.
    QTest::newRow("eighth line of 20 MiB") << setteRighe << 'a' << 20LL * 1024 * 1024 << true;
    QTest::newRow("seven lines, then 1 GiB of zeros") << setteRighe << '\0' << unGiga << true;
    QTest::newRow("1 GiB of zeros") << QByteArray() << '\0' << unGiga << false;
}

void TestIngressiOstili::taleFileWithoutLineEndIsReadOnlyInPart()
{
    QFETCH(QByteArray, testa);
    QFETCH(char, riempimento);
    QFETCH(qint64, quanti);
    QFETCH(bool, fiaba);

    QTemporaryDir cartellaProva;
    QVERIFY(cartellaProva.isValid());
    const QString percorso = cartellaProva.filePath("fiaba.txt");
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(testa), testa.size());
    // Zeros as a hole in the file, so that the fixture costs no disk.
    if (riempimento == '\0') {
        QVERIFY(file.resize(testa.size() + quanti));
    } else {
        const QByteArray coda(quanti, riempimento);
        QCOMPARE(file.write(coda), coda.size());
    }
    file.close();

    const EsitoFiaba esito = LeggiFileFiaba(percorso);
    QCOMPARE(esito.fiaba.has_value(), fiaba);
    if (!esito.fiaba) {
        QVERIFY(!esito.errore.isEmpty());
        return;
    }
    // The last passage is where the reading stopped: a beginning of the endless line, which still
    // holds the 1 MiB a long passage may have.
    const QString& ultimo = esito.fiaba->brani.back();
    QVERIFY(ultimo.size() < quanti);
    QVERIFY(ultimo.size() >= 1024 * 1024);
    QCOMPARE(ultimo, QString(ultimo.size(), QChar::fromLatin1(riempimento)));
}

QTEST_MAIN(TestIngressiOstili)
#include "test_robust_inputs.moc"
