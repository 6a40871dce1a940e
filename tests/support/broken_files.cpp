#include "tests/support/broken_files.h"

#include "tests/support/environment.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

QByteArray Codifica(const QImage& immagine, const char* formato, int qualita)
{
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, formato, qualita);
    return dati;
}

QByteArray JpegTinta(QSize dimensione, QColor colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return Codifica(immagine, "JPEG");
}

QByteArray JpegCheDichiara(QSize dichiarata)
{
    QByteArray dati = JpegTinta(QSize(80, 60), Qt::red);
    const qsizetype cornice = dati.indexOf(QByteArray("\xFF\xC0", 2));
    if (cornice < 0)
        return {};
    qToBigEndian<quint16>(quint16(dichiarata.height()), dati.data() + cornice + 5);
    qToBigEndian<quint16>(quint16(dichiarata.width()), dati.data() + cornice + 7);
    return dati;
}

const QByteArray& JpegGrande()
{
    static const QByteArray dati = [] {
        QImage immagine(6000, 4500, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        return Codifica(immagine, "JPEG", 50);
    }();
    return dati;
}

void ScriviDisegno(const AmbienteProva& ambiente, const QString& relativo, Forma forma, QSize dimensione)
{
    const QString percorso = ambiente.Cartella() + QLatin1Char('/') + relativo;
    QFile::remove(percorso);
    // Red with a ripple, so that the scan holds enough data to be cut in its middle.
    const QImage rossa = [&] {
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
        QDir(QFileInfo(percorso).path()).removeRecursively();
        break;
    case Forma::Cartella:
        QDir().mkpath(percorso);
        break;
    case Forma::Fifo:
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
        const qsizetype scansione = intera.indexOf(QByteArray("\xFF\xDA", 2));
        ambiente.ScriviFile(relativo, intera.left(scansione + (intera.size() - scansione) / 2));
        break;
    }
    case Forma::PngConNomeJpg:
        ambiente.ScriviFile(relativo, Codifica(rossa, "PNG"));
        break;
    case Forma::Dichiara65000:
        ambiente.ScriviFile(relativo, JpegCheDichiara(QSize(65000, 65000)));
        break;
    case Forma::Dichiara12000x9000:
        ambiente.ScriviFile(relativo, JpegCheDichiara(QSize(12000, 9000)));
        break;
    case Forma::Vera6000x4500:
        ambiente.ScriviFile(relativo, JpegGrande());
        break;
    }
}

QStringList Istantanea(const QString& cartella)
{
    QStringList voci;
    QDirIterator giro(cartella, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (giro.hasNext()) {
        giro.next();
        const QFileInfo info = giro.fileInfo();
        const QString tipo = info.isSymLink() ? QStringLiteral("link:") + info.symLinkTarget()
                             : info.isDir()   ? QStringLiteral("dir")
                             : info.isFile()  ? QStringLiteral("file")
                                              : QStringLiteral("other");
        voci << QStringLiteral("%1 %2 %3 %4")
                    .arg(QDir(cartella).relativeFilePath(info.filePath()), tipo)
                    .arg(info.isDir() ? 0 : info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch());
    }
    voci.sort();
    return voci;
}

QByteArray Wav(quint16 formato, quint16 canali, quint32 frequenza, quint16 bit, const QByteArray& campioni,
               const QByteArray& extra, quint32 dichiaratiDati)
{
    const quint16 allineamento = formato == 0x11 ? 256 : quint16(canali * bit / 8);
    QByteArray fmt(16, Qt::Uninitialized);
    qToLittleEndian<quint16>(formato, fmt.data());
    qToLittleEndian<quint16>(canali, fmt.data() + 2);
    qToLittleEndian<quint32>(frequenza, fmt.data() + 4);
    qToLittleEndian<quint32>(frequenza * allineamento, fmt.data() + 8);
    qToLittleEndian<quint16>(allineamento, fmt.data() + 12);
    qToLittleEndian<quint16>(bit, fmt.data() + 14);
    fmt += extra;
    const auto parola = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToLittleEndian<quint32>(v, b.data());
        return b;
    };
    const QByteArray corpo = "WAVE" + QByteArray("fmt ") + parola(fmt.size()) + fmt + "data"
                             + parola(dichiaratiDati ? dichiaratiDati : quint32(campioni.size())) + campioni;
    return "RIFF" + parola(corpo.size()) + corpo;
}

QByteArray Silenzio(int byte)
{
    return QByteArray(byte, '\0');
}
