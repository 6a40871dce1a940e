// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' tool's folder check on a large folder, 10,000 tales whose pictures are missing and
// 5,000 puzzle pictures, against the floor of listing each folder and reading every file of it
// once, in the same run.

#include "authoring/folder_check.h"
#include "bench/bench_support.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Fills a temporary folder with tales and pictures, then times ControllaCartella on it against
// LeggiTutto, which only reads the same files. Each pass runs the check and then the plain read,
// pass 0 is left out, and the medians of the others give the ratio held against Limite. A ratio
// over the limit shows only in the printed verdict: the exit code is 1 just when the folder can't
// be made.
constexpr int Fiabe = 10000;
constexpr int DisegniPuzzle = 5000;
constexpr int Passate = 3;
constexpr double Limite = 20;

bool Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(dati) == dati.size();
}

QByteArray Jpeg()
{
    QImage immagine(320, 240, QImage::Format_RGB32);
    // The gradients wrap at 256, so column 256 starts again from red 0.
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            immagine.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "JPEG", 85);
    return dati;
}

bool PreparaCartella(const QString& cartella)
{
    QDir radice(cartella);
    // mkpath also makes the parent folder, which doesn't exist yet, and accepts a folder already
    // there.
    for (const char* nome : {"TESTI", "immagini", "fotografie", "suoni"})
        if (!radice.mkpath(QLatin1String(nome)))
            return false;
    // Tale 7 becomes TESTI/f00007.TXT with eight lines: title, author and six passages.
    for (int n = 0; n < Fiabe; ++n) {
        QByteArray testo = QStringLiteral("La fiaba %1\r\nMaestra Anna\r\n").arg(n).toLatin1();
        for (int k = 1; k <= 6; ++k)
            testo += QStringLiteral("Parte %1 della fiaba %2\r\n").arg(k).arg(n).toLatin1();
        if (!Scrivi(radice.filePath(QStringLiteral("TESTI/f%1.TXT").arg(n, 5, 10, QLatin1Char('0'))), testo))
            return false;
    }
    // Encoded once and written 5,000 times, so the pictures differ only in name.
    const QByteArray disegno = Jpeg();
    for (int n = 0; n < DisegniPuzzle; ++n)
        if (!Scrivi(radice.filePath(QStringLiteral("immagini/puzzle%1.jpg").arg(n)), disegno))
            return false;
    return true;
}

// The least any check of the folder must do: list each folder and read each file whole.
qint64 LeggiTutto(const QString& cartella)
{
    qint64 byte = 0;
    QDirIterator voci(cartella, QDir::Files, QDirIterator::Subdirectories);
    // A file that won't open adds nothing to the sum; a byte count that changes between passes
    // means the reads didn't cover the same data.
    while (voci.hasNext()) {
        QFile file(voci.next());
        if (file.open(QIODevice::ReadOnly))
            byte += file.readAll().size();
    }
    return byte;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    QTemporaryDir provvisoria;
    const QString cartella = provvisoria.filePath(QStringLiteral("dati"));
    const double inizioPreparazione = OraMs();
    if (!provvisoria.isValid() || !PreparaCartella(cartella)) {
        std::fprintf(stderr, "the data folder could not be made\n");
        return 1;
    }
    std::printf("data folder made in %.1f s\n", (OraMs() - inizioPreparazione) / 1000);
    std::fflush(stdout);

    // Alternately, so that both see the same machine; the first pass of each warms the page cache.
    QList<double> controlli;
    QList<double> letture;
    int rilievi = 0;
    // With Passate at 3 this makes four passes, 0 to 3, of which the last three are kept.
    for (int volta = 0; volta <= Passate; ++volta) {
        double inizio = OraMs();
        // The callback drops each finding, so the time holds no cost of showing them.
        rilievi = ControllaCartella(cartella, {}, [](const Rilievo&) {});
        const double controllo = OraMs() - inizio;
        inizio = OraMs();
        const qint64 byte = LeggiTutto(cartella);
        const double lettura = OraMs() - inizio;
        std::printf("  pass %d: check %.0f ms (%d findings), reading every file %.0f ms (%lld bytes)\n", volta,
                    controllo, rilievi, lettura, static_cast<long long>(byte));
        std::fflush(stdout);
        if (volta == 0)
            continue;
        controlli << controllo;
        letture << lettura;
    }
    const double figura = Mediana(controlli);
    const double base = Mediana(letture);
    // A check of 300 ms over a read of 20 ms gives 15, within the limit of 20; 500 ms would give
    // 25 and a miss.
    const double rapporto = figura / base;
    StampaRisultato(9,
                    QStringLiteral("folder check, %1 tales without pictures and %2 puzzle pictures (median of %3)")
                        .arg(Fiabe)
                        .arg(DisegniPuzzle)
                        .arg(Passate),
                    Ms(figura), Ms(base), Volte(rapporto), QStringLiteral("<= %1 x").arg(Limite),
                    rapporto <= Limite ? Verdetto::Pass : Verdetto::Miss);
    return 0;
}
