#include "platform/picture.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// No picture a child is shown needs more; a larger file is refused before it is read.
constexpr qint64 MassimoByte = 256LL * 1024 * 1024;
// Blocks decoded, about a third of a second on a recent PC. A 24-megapixel progressive photo of
// twenty scans needs at most 12 million, a 108-megapixel one of one scan 3 million; a file of a
// few kilobytes can ask for thousands of times more.
constexpr qint64 MassimoBlocchiLetti = 24LL * 1024 * 1024;

// Only JPEG is decoded at reduced scale; any other picture is decoded whole and then shrunk to
// the tile, and a few bytes of header can ask for the 32 megapixels Qt's allocation limit lets
// through. 12 megapixels is beyond any drawing or 300 dpi page scan (8.7) and takes a tenth of a
// second to decode.
constexpr qint64 MassimoPixelInteri = 12LL * 1024 * 1024;

// The guards below read a picture's bytes through one of these: all of it in memory, or its file
// through a small window, so that checking a large photo before decoding it costs no memory.
class FonteMemoria
{
public:
    explicit FonteMemoria(QByteArrayView dati_) : dati(dati_) {}
    qsizetype Dimensione() const { return dati.size(); }
    unsigned char Byte(qsizetype i) const { return static_cast<unsigned char>(dati[i]); }
    qsizetype Trova(unsigned char c, qsizetype da) const { return dati.indexOf(char(c), da); }

private:
    QByteArrayView dati;
};

class FonteFile
{
public:
    explicit FonteFile(QIODevice& file_) : file(file_), dimensione(file_.size()) {}
    qsizetype Dimensione() const { return dimensione; }

    // A byte the file no longer has (it shrank while read) reads as 0.
    unsigned char Byte(qsizetype i)
    {
        if (!Copre(i))
            Riempi(i);
        return Copre(i) ? static_cast<unsigned char>(finestra[i - inizio]) : 0;
    }

    qsizetype Trova(unsigned char c, qsizetype da)
    {
        while (da < dimensione) {
            if (!Copre(da))
                Riempi(da);
            if (!Copre(da))
                return -1;
            const qsizetype trovato = finestra.indexOf(char(c), da - inizio);
            if (trovato >= 0)
                return inizio + trovato;
            da = inizio + finestra.size();
        }
        return -1;
    }

private:
    // Larger than any segment header, so that reading one never reloads the window.
    static constexpr qsizetype Ampiezza = 256 * 1024;

    bool Copre(qsizetype i) const { return i >= inizio && i < inizio + finestra.size(); }

    void Riempi(qsizetype da)
    {
        inizio = da;
        finestra.resize(Ampiezza);
        const qint64 letti = file.seek(da) ? file.read(finestra.data(), Ampiezza) : -1;
        finestra.resize(std::max<qint64>(letti, 0));
    }

    QIODevice& file;
    qsizetype dimensione;
    qsizetype inizio = 0;
    QByteArray finestra;
};

// A GIF is decoded onto its whole logical screen, which its first bytes give and the reader's
// size may not; a side the screen gives as 0 is taken from the reader's size.
template <class Fonte> qint64 PixelInteri(const QByteArray& formato, Fonte& dati, QSize dimensione)
{
    const qint64 pixel = qint64(dimensione.width()) * dimensione.height();
    if (formato != "gif" || dati.Dimensione() < 10)
        return pixel;
    const auto byte = [&](qsizetype i) { return qint64(dati.Byte(i)); };
    const qint64 largo = byte(6) | byte(7) << 8;
    const qint64 alto = byte(8) | byte(9) << 8;
    return std::max(pixel, (largo > 0 ? largo : dimensione.width()) * (alto > 0 ? alto : dimensione.height()));
}

// libpng takes a chunk's length on trust and allocates it before reading the chunk: a text chunk
// of a few bytes that claims 1.6 GB costs that much memory and seconds, in the header check
// already. Only the picture data may run past the end, as in any cut-off file: libpng reads it
// piece by piece.
template <class Fonte> bool PngConPezzoOltreLaFine(Fonte& dati)
{
    static constexpr unsigned char Firma[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (dati.Dimensione() < 8)
        return false;
    for (qsizetype k = 0; k < 8; ++k)
        if (dati.Byte(k) != Firma[k])
            return false;
    qsizetype i = 8;
    while (dati.Dimensione() - i >= 8) {
        char quattro[4];
        for (qsizetype k = 0; k < 4; ++k)
            quattro[k] = char(dati.Byte(i + k));
        const qint64 lunghezza = qFromBigEndian<quint32>(quattro);
        for (qsizetype k = 0; k < 4; ++k)
            quattro[k] = char(dati.Byte(i + 4 + k));
        const QByteArrayView tipo(quattro, 4);
        if (tipo == "IEND")
            return false;
        if (lunghezza > dati.Dimensione() - i - 12)
            return tipo != "IDAT";
        i += 12 + lunghezza;
    }
    return false;
}

// What decoding a JPEG costs, in 8x8 blocks, read from its markers the way the decoder walks
// them. Qt's allocation limit does not cover it: a scan decodes every block of the components it
// holds whatever the output size, and a picture of several scans keeps the coefficients of all
// its blocks in memory until its last scan.
struct CostoJpeg
{
    qint64 blocchiLetti = 0;
    qint64 byteCoefficienti = 0;
};

bool MarcaCornice(unsigned char marca)
{
    return marca >= 0xC0 && marca <= 0xCF && marca != 0xC4 && marca != 0xC8 && marca != 0xCC;
}

// Nothing when the markers do not make a picture the decoder would read.
template <class Fonte> std::optional<CostoJpeg> StimaCostoJpeg(Fonte& dati)
{
    struct Componente
    {
        int id;
        qint64 blocchi;
    };
    const qsizetype n = dati.Dimensione();
    const auto byte = [&](qsizetype i) { return dati.Byte(i); };
    const auto parola = [&](qsizetype i) { return byte(i) << 8 | byte(i + 1); };
    if (n < 2 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;

    QVarLengthArray<Componente, 4> componenti;
    qint64 blocchiTutti = 0;
    bool progressivo = false;
    bool piuScansioni = false;
    int scansioni = 0;
    CostoJpeg costo;
    qsizetype i = 2;
    while (costo.blocchiLetti <= MassimoBlocchiLetti) {
        // As the decoder does: bytes before a marker are skipped, as are fill bytes; a stuffed
        // zero or a restart marker belongs to the scan data before it.
        i = dati.Trova(0xFF, i);
        if (i < 0)
            break;
        while (i < n && byte(i) == 0xFF)
            ++i;
        if (i >= n)
            break;
        const unsigned char marca = byte(i++);
        if (marca == 0x00 || marca == 0x01 || (marca >= 0xD0 && marca <= 0xD7))
            continue;
        if (marca == 0xD8 || marca == 0xD9 || n - i < 2)
            break;
        const qsizetype fine = i + parola(i);
        if (fine < i + 2)
            break;
        if (MarcaCornice(marca)) {
            if (!componenti.isEmpty() || fine > n || fine - i < 8)
                break;
            const qint64 alto = parola(i + 3);
            const qint64 largo = parola(i + 5);
            const int quanti = byte(i + 7);
            if (alto == 0 || largo == 0 || quanti == 0 || fine - i < 8 + 3 * quanti)
                return std::nullopt;
            int hMassimo = 1;
            int vMassimo = 1;
            for (int k = 0; k < quanti; ++k) {
                const int h = byte(i + 9 + 3 * k) >> 4;
                const int v = byte(i + 9 + 3 * k) & 0x0F;
                if (h < 1 || h > 4 || v < 1 || v > 4)
                    return std::nullopt;
                hMassimo = std::max(hMassimo, h);
                vMassimo = std::max(vMassimo, v);
            }
            const qint64 mcuLargo = (largo + 8 * hMassimo - 1) / (8 * hMassimo);
            const qint64 mcuAlto = (alto + 8 * vMassimo - 1) / (8 * vMassimo);
            for (int k = 0; k < quanti; ++k) {
                const int hv = byte(i + 9 + 3 * k);
                const qint64 blocchi = mcuLargo * (hv >> 4) * mcuAlto * (hv & 0x0F);
                componenti.append({byte(i + 8 + 3 * k), blocchi});
                blocchiTutti += blocchi;
            }
            progressivo = marca == 0xC2 || marca == 0xC6 || marca == 0xCA || marca == 0xCE;
        } else if (marca == 0xDA) {
            if (componenti.isEmpty() || fine > n || fine - i < 3)
                break;
            const int quanti = byte(i + 2);
            if (fine - i < 3 + 2 * quanti)
                break;
            for (int k = 0; k < quanti; ++k) {
                const int id = byte(i + 3 + 2 * k);
                const auto trovata = std::find_if(componenti.cbegin(), componenti.cend(),
                                                  [id](const Componente& c) { return c.id == id; });
                // An unknown component stops the decoder; counted as all of them all the same.
                costo.blocchiLetti += trovata != componenti.cend() ? trovata->blocchi : blocchiTutti;
            }
            if (scansioni == 0 && quanti < componenti.size())
                piuScansioni = true;
            ++scansioni;
        }
        i = fine;
    }
    if (componenti.isEmpty())
        return std::nullopt;
    if (progressivo || piuScansioni || scansioni > 1)
        costo.byteCoefficienti = blocchiTutti * 64 * qint64(sizeof(qint16));
    return costo;
}
// The checks a picture passes before it is decoded: its header as Qt reads it from the device,
// and what decoding it would cost, from its bytes. Empty when it may be decoded.
template <class Fonte> QString ControllaDisegno(QIODevice& dispositivo, Fonte& dati, QSize& dimensione)
{
    if (PngConPezzoOltreLaFine(dati))
        return QStringLiteral("non è un disegno");
    dispositivo.seek(0);
    QImageReader lettore(&dispositivo);
    dimensione = lettore.size();
    if (!lettore.canRead() || !dimensione.isValid() || dimensione.isEmpty())
        return QStringLiteral("non è un disegno");
    if (lettore.format() != "jpeg") {
        if (PixelInteri(lettore.format(), dati, dimensione) > MassimoPixelInteri)
            return QStringLiteral("il disegno è troppo grande da leggere");
    } else {
        const std::optional<CostoJpeg> costo = StimaCostoJpeg(dati);
        if (!costo)
            return QStringLiteral("non è un disegno");
        const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        if (costo->blocchiLetti > MassimoBlocchiLetti || (limite > 0 && costo->byteCoefficienti > limite))
            return QStringLiteral("il disegno è troppo grande da leggere");
    }
    return {};
}

// Opens a picture's file for reading; the reason when it is no file to read.
QString ApriFileDisegno(QFile& file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return QStringLiteral("il file non esiste");
    if (!info.isFile())
        return QStringLiteral("non è un file");
    if (info.size() > MassimoByte)
        return QStringLiteral("il file è troppo grande");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return {};
}

QImage LeggiStirato(QIODevice& dispositivo, QSize box)
{
    QImageReader lettore(&dispositivo);
    lettore.setAutoTransform(true);
    lettore.setScaledSize(box);
    QImage immagine = lettore.read();
    if (!immagine.isNull() && immagine.size() != box)
        immagine = immagine.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return immagine;
}
} // namespace

Disegno::Disegno(QString percorso_, QByteArray dati_, QSize dimensione_)
    : percorso(std::move(percorso_)), dati(std::move(dati_)), dimensione(dimensione_)
{
}

QImage Disegno::DecodificaStirato(QSize box) const
{
    if (box.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    return LeggiStirato(buffer, box);
}

QImage Disegno::DecodificaNaturale() const
{
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    return lettore.read();
}

EsitoDisegno CaricaDisegno(const QString& percorso)
{
    QFile file(percorso);
    if (QString errore = ApriFileDisegno(file); !errore.isEmpty())
        return {std::nullopt, errore};
    QByteArray dati = file.readAll();
    file.close();
    return CaricaDisegnoDaByte(percorso, std::move(dati));
}

EsitoDisegno CaricaDisegnoDaByte(QString percorso, QByteArray dati)
{
    QBuffer buffer(&dati);
    buffer.open(QIODevice::ReadOnly);
    FonteMemoria fonte(dati);
    QSize dimensione;
    if (QString errore = ControllaDisegno(buffer, fonte, dimensione); !errore.isEmpty())
        return {std::nullopt, errore};
    buffer.close();
    return {Disegno(std::move(percorso), std::move(dati), dimensione), {}};
}

QImage DecodificaFileStirato(const QString& percorso, QSize box)
{
    if (box.isEmpty())
        return {};
    QFile file(percorso);
    if (!ApriFileDisegno(file).isEmpty())
        return {};
    FonteFile fonte(file);
    QSize dimensione;
    if (!ControllaDisegno(file, fonte, dimensione).isEmpty())
        return {};
    file.seek(0);
    return LeggiStirato(file, box);
}
