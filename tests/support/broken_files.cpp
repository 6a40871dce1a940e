// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/broken_files.h"

#include "tests/support/environment.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Prepares odd picture files for tests and records what a folder holds. ScriviDisegno first clears
// the target path, then creates there the one form asked for, mostly through
// AmbienteProva::ScriviFile, which also makes the parent folders. Istantanea turns a folder tree
// into sorted lines of text, so that lists taken before and after some work can be compared
// directly.
void ScriviDisegno(const AmbienteProva& ambiente, const QString& relativo, Forma forma, QSize dimensione)
{
    const QString percorso = ambiente.Cartella() + QLatin1Char('/') + relativo;
    QFile::remove(percorso);
    // Red with a ripple, so that the scan holds enough data to be cut in its middle.
    const QImage rossa = [&] {
        // Red runs from 208 to 255: at x = 10, y = 0 the ripple is 70 % 48 = 22, which gives 233.
        QImage immagine(dimensione, QImage::Format_RGB32);
        for (int y = 0; y < dimensione.height(); ++y)
            for (int x = 0; x < dimensione.width(); ++x)
                immagine.setPixelColor(x, y, QColor(255 - (x * 7 + y * 3) % 48, 0, 0));
        return immagine;
    }();
    switch (forma) {
    case Forma::Mancante:
        break;
    case Forma::SenzaCartella:
        // Takes away the whole parent folder, with any other file already written there, so this
        // form has to be placed before its neighbours.
        QDir(QFileInfo(percorso).path()).removeRecursively();
        break;
    case Forma::Cartella:
        QDir().mkpath(percorso);
        break;
    case Forma::Fifo:
        // mkfifo makes no parent folders. Opening the pipe for reading normally blocks until
        // somebody opens it for writing.
        QDir().mkpath(QFileInfo(percorso).path());
        ::mkfifo(QFile::encodeName(percorso).constData(), 0644);
        break;
    case Forma::Vuota:
        ambiente.ScriviFile(relativo, {});
        break;
    case Forma::Testo:
        ambiente.ScriviFile(relativo, "Questo non è un disegno, è la lista della spesa.\r\n");
        break;
    case Forma::TroncataIntestazione:
        ambiente.ScriviFile(relativo, Codifica(rossa, "JPEG").left(120));
        break;
    case Forma::TroncataDati: {
        const QByteArray intera = Codifica(rossa, "JPEG");
        // FF DA marks the start of the scan. With the marker at byte 600 of 2600, the first 1600
        // bytes are kept: whole headers and half of the picture data.
        const qsizetype scansione = intera.indexOf(QByteArray("\xFF\xDA", 2));
        ambiente.ScriviFile(relativo, intera.left(scansione + (intera.size() - scansione) / 2));
        break;
    }
    case Forma::PngConNomeJpg:
        ambiente.ScriviFile(relativo, Codifica(rossa, "PNG"));
        break;
    case Forma::Dichiara65000:
        // This form and the ones below fix their own size and ignore dimensione.
        ambiente.ScriviFile(relativo, JpegCheDichiara(QSize(65000, 65000)));
        break;
    case Forma::Dichiara12000x9000:
        ambiente.ScriviFile(relativo, JpegCheDichiara(QSize(12000, 9000)));
        break;
    case Forma::Dichiara20000:
        ambiente.ScriviFile(relativo, JpegCheDichiara(QSize(20000, 20000)));
        break;
    case Forma::Vera6000x4500:
        ambiente.ScriviFile(relativo, JpegGrande());
        break;
    case Forma::Vera20000:
        ambiente.ScriviFile(relativo, JpegTintaEnorme(QSize(20000, 20000), Qt::red));
        break;
    }
}

QStringList Istantanea(const QString& cartella)
{
    QStringList voci;
    // Hidden and System bring in dot files, pipes and dangling links, which a plain listing would
    // leave out.
    QDirIterator giro(cartella, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (giro.hasNext()) {
        giro.next();
        const QFileInfo info = giro.fileInfo();
        // Links are tested first because isDir and isFile follow a link to its target.
        const QString tipo = info.isSymLink() ? QStringLiteral("link:") + info.symLinkTarget()
                             : info.isDir()   ? QStringLiteral("dir")
                             : info.isFile()  ? QStringLiteral("file")
                                              : QStringLiteral("other");
        voci << QStringLiteral("%1 %2 %3 %4")
                    .arg(QDir(cartella).relativeFilePath(info.filePath()), tipo)
                    .arg(info.isDir() ? 0 : info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so two lists of the same folder could differ without the
    // sort.
    voci.sort();
    return voci;
}
