// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture.h"
#include "platform/wav_check.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSoundEffect>
#include <QtTest>

namespace {
// Runs the files in the folder compiled in as VALDORSA_CARTELLA_DATI through the tale reader, the
// picture decoder, the WAV check and Qt's sound effect class. Fiabe lists the tales afresh for
// each test that needs them, and the _data slots turn lists into one row per file, so that a bad
// file fails under its own name. The design pictures come from Qt resources and do not depend on
// the folder. The tests share no changing state and can run in any order.
const QString Dati = QStringLiteral(VALDORSA_CARTELLA_DATI);

// The sort keeps the rows in a steady order. A folder that is absent gives an empty list, which
// the minimum count of tales turns into a failure.
QStringList Fiabe()
{
    return QDir(Dati + QStringLiteral("/TESTI")).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
}
} // namespace

// The data folder that ships beside the program: every tale complete, every picture and sound usable.
class ProvaDatiDiEsempio : public QObject
{
    Q_OBJECT
private slots:
    void thereAreAtLeastFourTales();
    void everyTaleIsCompleteWithPicturesAndPhoto_data();
    void everyTaleIsCompleteWithPicturesAndPhoto();
    void puzzlePicturesAreNotTalePictures();
    void everySoundIsShortPlainPcmThatLoads_data();
    void everySoundIsShortPlainPcmThatLoads();
    void designPicturesHaveTheirSizes_data();
    void designPicturesHaveTheirSizes();
};

void ProvaDatiDiEsempio::thereAreAtLeastFourTales()
{
    QVERIFY2(Fiabe().size() >= 4, qPrintable(Fiabe().join(u' ')));
    QVERIFY(QFileInfo(Dati + QStringLiteral("/fotografie/valdorsa2.jpg")).isFile());
}

void ProvaDatiDiEsempio::everyTaleIsCompleteWithPicturesAndPhoto_data()
{
    QTest::addColumn<QString>("titoloFile");
    for (const QString& fiaba : Fiabe())
        QTest::newRow(qPrintable(fiaba)) << fiaba;
}

void ProvaDatiDiEsempio::everyTaleIsCompleteWithPicturesAndPhoto()
{
    QFETCH(QString, titoloFile);
    const EsitoFiaba esito = LeggiFileFiaba(Dati + QStringLiteral("/TESTI/") + titoloFile);
    // QVERIFY2 leaves the test on failure, so the lines below may dereference the result.
    QVERIFY2(esito.fiaba, qPrintable(esito.errore));
    QVERIFY(!esito.fiaba->titolo.isEmpty());
    QVERIFY(!esito.fiaba->autore.isEmpty());
    for (const QString& brano : esito.fiaba->brani) {
        // Doubled spaces add no words: "a  b" counts as two. Both limits are allowed, and an empty
        // part, with zero words, fails.
        const qsizetype parole = brano.split(u' ', Qt::SkipEmptyParts).size();
        QVERIFY2(parole >= 8 && parole <= 45, qPrintable(brano));
    }
    const QString base = *NomeBaseFiaba(titoloFile);
    for (int k = 1; k <= 6; ++k) {
        const EsitoDisegno disegno = CaricaDisegno(Dati + QStringLiteral("/immagini/%1%2.jpg").arg(base).arg(k));
        QVERIFY2(disegno.disegno, qPrintable(base + QString::number(k) + QStringLiteral(": ") + disegno.errore));
        // Opening a picture is not enough: decoding it to a size proves that its pixels can be
        // read.
        QVERIFY(!disegno.disegno->DecodificaStirato(QSize(167, 133)).isNull());
    }
    const EsitoDisegno foto = CaricaDisegno(Dati + QStringLiteral("/fotografie/%1.jpg").arg(base));
    QVERIFY2(foto.disegno, qPrintable(foto.errore));
    const QImage ritratto = foto.disegno->DecodificaNaturale();
    QVERIFY(!ritratto.isNull());
    QVERIFY(ritratto.width() <= 134 && ritratto.height() <= 170);
}

void ProvaDatiDiEsempio::puzzlePicturesAreNotTalePictures()
{
    QStringList basi;
    for (const QString& fiaba : Fiabe())
        basi << *NomeBaseFiaba(fiaba);
    int puzzle = 0;
    for (const QString& nome : QDir(Dati + QStringLiteral("/immagini")).entryList({QStringLiteral("*.jpg")})) {
        const bool diFiaba = std::any_of(basi.cbegin(), basi.cend(), [&](const QString& base) {
            // The five extra characters are one digit and ".jpg". With the base "LUPO",
            // "LUPO1.jpg" has 4 + 5 characters and belongs to the tale, while "LUPO10.jpg" has one
            // too many and counts as a puzzle picture. The length is tested first, which keeps
            // at() within the name.
            return nome.size() == base.size() + 5 && nome.startsWith(base) && nome.at(base.size()).isDigit();
        });
        if (diFiaba)
            continue;
        ++puzzle;
        const EsitoDisegno disegno = CaricaDisegno(Dati + QStringLiteral("/immagini/") + nome);
        QVERIFY2(disegno.disegno, qPrintable(nome));
    }
    QVERIFY(puzzle >= 4);
}

void ProvaDatiDiEsempio::everySoundIsShortPlainPcmThatLoads_data()
{
    QTest::addColumn<QString>("nome");
    for (const char* nome : {"si1.wav", "si2.wav", "si3.wav", "si4.wav", "no.wav"})
        QTest::newRow(nome) << QString::fromLatin1(nome);
}

void ProvaDatiDiEsempio::everySoundIsShortPlainPcmThatLoads()
{
    QFETCH(QString, nome);
    const QString percorso = Dati + QStringLiteral("/suoni/") + nome;
    QVERIFY(WavRiproducibile(percorso));
    // 44.1 kHz, 16-bit mono: 88,200 bytes a second, and a cue is over in under 1.2 s.
    QVERIFY(QFileInfo(percorso).size() < 88200 * 12 / 10 + 1024);
    QSoundEffect effetto;
    effetto.setSource(QUrl::fromLocalFile(percorso));
    // Loading goes on in the background. Waiting for either final state ends the wait at once when
    // a load fails, and the comparison below then reports the status.
    QTRY_VERIFY(effetto.status() == QSoundEffect::Ready || effetto.status() == QSoundEffect::Error);
    QCOMPARE(effetto.status(), QSoundEffect::Ready);
}

void ProvaDatiDiEsempio::designPicturesHaveTheirSizes_data()
{
    QTest::addColumn<QString>("risorsa");
    QTest::addColumn<QSize>("dimensione");
    QTest::newRow("splash") << ":/assets/splash.jpg" << QSize(205, 125);
    QTest::newRow("icon") << ":/assets/icon48.png" << QSize(48, 48);
    QTest::newRow("laughing face") << ":/assets/face_happy.png" << QSize(32, 32);
    QTest::newRow("sad face") << ":/assets/face_sad.png" << QSize(32, 32);
    QTest::newRow("laughing face, large") << ":/assets/face_happy_512.png" << QSize(512, 512);
    QTest::newRow("sad face, large") << ":/assets/face_sad_512.png" << QSize(512, 512);
    QTest::newRow("splash, large") << ":/assets/splash_large.png" << QSize(1640, 1000);
    // Each name gives two rows: "fiaba" stands for menu_fiaba.png at 72 by 72 and
    // menu_fiaba_512.png at 512 by 512.
    for (const char* nome : {"fiaba", "leggi", "abbina_immagini", "abbina_parole", "ordina_immagini", "ordina_testo",
                             "puzzle", "carattere", "informazioni", "esci"}) {
        QTest::addRow("pictogram %s", nome)
            << QStringLiteral(":/assets/menu_%1.png").arg(QLatin1String(nome)) << QSize(72, 72);
        QTest::addRow("pictogram %s, large", nome)
            << QStringLiteral(":/assets/menu_%1_512.png").arg(QLatin1String(nome)) << QSize(512, 512);
    }
}

void ProvaDatiDiEsempio::designPicturesHaveTheirSizes()
{
    QFETCH(QString, risorsa);
    QFETCH(QSize, dimensione);
    // A resource that is absent or cannot be decoded gives a null image of size 0 by 0, so it
    // fails the comparison too.
    const QImage immagine(risorsa);
    QCOMPARE(immagine.size(), dimensione);
}

QTEST_MAIN(ProvaDatiDiEsempio)
#include "test_sample_data.moc"
