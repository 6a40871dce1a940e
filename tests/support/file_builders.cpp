// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/file_builders.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace {
// Matches the second byte of a baseline or progressive frame header. Another frame type such as
// 0xC1 doesn't match, so ConDimensioniDichiarate then returns an empty array.
bool Cornice(unsigned char marca)
{
    return marca == 0xC0 || marca == 0xC2;
}

QByteArray Parola32(quint32 valore)
{
    QByteArray byte(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(valore, byte.data());
    return byte;
}

// Entropy-coded bits, most significant first, with a zero stuffed after every 0xFF byte.
class ScrittoreBit
{
public:
    // Writes the low bits of valore from the highest down: Scrivi(16, 5) gives 10000. With bit at
    // 0 it writes nothing.
    void Scrivi(quint32 valore, int bit)
    {
        for (int k = bit - 1; k >= 0; --k)
            Bit((valore >> k) & 1);
    }
    // Adds a long run of zeros without a step for each bit. With 3 places left in the current
    // byte, 20 zeros become 3 to finish it, 2 whole bytes and 1 bit over. The whole bytes can
    // bypass Bit because the stream is byte-aligned by then and a zero byte needs no stuffing.
    void Zeri(qint64 bit)
    {
        while (bit > 0 && libero != 8) {
            Bit(0);
            --bit;
        }
        dati.append(qsizetype(bit / 8), '\0');
        Scrivi(0, int(bit % 8));
    }
    // The last byte is filled with ones, as the format wants.
    QByteArray Fine()
    {
        // The padding goes through Bit too, so a last byte that comes out as 0xFF still gets its
        // stuffed zero. A stream that already ends on a whole byte gets no padding.
        while (libero != 8)
            Bit(1);
        return dati;
    }

private:
    void Bit(quint32 b)
    {
        corrente = quint8(corrente << 1 | b);
        if (--libero > 0)
            return;
        dati.append(char(corrente));
        if (corrente == 0xFF)
            dati.append('\0');
        corrente = 0;
        libero = 8;
    }

    QByteArray dati;
    quint8 corrente = 0;
    int libero = 8;
};

QByteArray Segmento(quint8 marca, const QByteArray& contenuto)
{
    QByteArray segmento(4, Qt::Uninitialized);
    segmento[0] = char(0xFF);
    segmento[1] = char(marca);
    // The length counts its own two bytes but not the marker: the 65 bytes of the quantiser table
    // give 67.
    qToBigEndian<quint16>(quint16(contenuto.size() + 2), segmento.data() + 2);
    return segmento + contenuto;
}

// A block whose only coefficient is the DC difference given: its size category, coded by the
// table JpegTintaEnorme writes (category 0 in one bit, the others in five), the value's bits, and
// the end of block in one bit.
void BloccoPiatto(ScrittoreBit& scrittore, int differenza)
{
    // The category is the number of bits the magnitude needs: 5 and -5 both give 3.
    const int categoria = differenza == 0 ? 0 : int(std::bit_width(quint32(std::abs(differenza))));
    if (categoria == 0) {
        scrittore.Scrivi(0, 1);
    } else {
        // The five-bit codes start at 16 because the one-bit code 0 takes every pattern that
        // begins with 0. Category 1 is 10000 and category 11 is 11010.
        scrittore.Scrivi(quint32(16 + categoria - 1), 5);
        // A negative value is stored with 2^categoria - 1 added, so its first bit is 0 and tells
        // the sign: -5 in category 3 becomes 2, written 010, while 5 is written 101.
        scrittore.Scrivi(quint32(differenza > 0 ? differenza : differenza + (1 << categoria) - 1), categoria);
    }
    scrittore.Scrivi(0, 1);
}
} // namespace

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

QByteArray JpegTintaEnorme(QSize dimensione, QColor colore)
{
    // One 16 x 16 unit of four luma blocks and one block of each chroma; every quantiser is 1, so
    // a flat block's DC coefficient is eight times its level less 128.
    const auto livello = [](double v) { return int(std::lround(8 * (std::clamp(v, 0.0, 255.0) - 128))); };
    const double r = colore.red(), g = colore.green(), b = colore.blue();
    // The clamp keeps levels between -1024 and 1016, so no category goes above 11, the last one
    // the DC table lists.
    const int y = livello(0.299 * r + 0.587 * g + 0.114 * b);
    const int cb = livello(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
    const int cr = livello(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);

    QByteArray quantizzatore(1, '\0');
    quantizzatore.append(64, char(1));
    QByteArray cornice(6, Qt::Uninitialized);
    cornice[0] = 8;
    qToBigEndian<quint16>(quint16(dimensione.height()), cornice.data() + 1);
    qToBigEndian<quint16>(quint16(dimensione.width()), cornice.data() + 3);
    cornice[5] = 3;
    cornice += QByteArray::fromHex("012200021100031100");
    QByteArray tabellaDc = QByteArray::fromHex("00010000000b0000000000000000000000");
    for (char c = 0; c < 12; ++c)
        tabellaDc.append(c);
    const QByteArray tabellaAc = QByteArray::fromHex("100100000000000000000000000000000000");
    const QByteArray scansione = QByteArray::fromHex("03010002000300003f00");

    ScrittoreBit scrittore;
    // DC values are coded as differences from the previous block of the same component, so only
    // the first luma block carries the level and the other three carry 0.
    BloccoPiatto(scrittore, y);
    for (int k = 0; k < 3; ++k)
        BloccoPiatto(scrittore, 0);
    BloccoPiatto(scrittore, cb);
    BloccoPiatto(scrittore, cr);
    // Partial units at the edges count as whole ones: 17 x 16 pixels take 2 units. The cast makes
    // the product 64-bit.
    const qint64 unita = qint64((dimensione.width() + 15) / 16) * ((dimensione.height() + 15) / 16);
    // Each later unit repeats the first one's colour, so its six blocks are a zero difference and
    // an end of block, one 0 bit each: 12 bits a unit.
    scrittore.Zeri((unita - 1) * 6 * 2);

    return QByteArray::fromHex("ffd8") + Segmento(0xDB, quantizzatore) + Segmento(0xC0, cornice)
           + Segmento(0xC4, tabellaDc) + Segmento(0xC4, tabellaAc) + Segmento(0xDA, scansione) + scrittore.Fine()
           + QByteArray::fromHex("ffd9");
}

qsizetype SegmentoJpeg(const QByteArray& jpeg, bool (*cercato)(unsigned char marca))
{
    // The walk starts after the two-byte start-of-image marker, which has no length.
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        const auto marca = static_cast<unsigned char>(jpeg[i + 1]);
        if (cercato(marca))
            return i;
        // The length leaves out the two marker bytes, hence the 2: a segment at 2 with length 67
        // is followed by one at 71.
        i += 2 + qFromBigEndian<quint16>(jpeg.constData() + i + 2);
    }
    return -1;
}

QByteArray ConDimensioniDichiarate(QByteArray jpeg, QSize dichiarata)
{
    // The frame header holds the sample precision, then the height, then the width.
    const qsizetype cornice = SegmentoJpeg(jpeg, Cornice);
    // The width's last byte is at offset 8, so nine bytes must be there before either side is
    // overwritten.
    if (cornice < 0 || cornice + 9 > jpeg.size())
        return {};
    qToBigEndian<quint16>(quint16(dichiarata.height()), jpeg.data() + cornice + 5);
    qToBigEndian<quint16>(quint16(dichiarata.width()), jpeg.data() + cornice + 7);
    return jpeg;
}

QByteArray JpegCheDichiara(QSize dichiarata)
{
    return ConDimensioniDichiarate(JpegTinta(QSize(80, 60), Qt::red), dichiarata);
}

const QByteArray& JpegGrande()
{
    // The picture is encoded on the first call and its 108 MB of pixels are freed when the lambda
    // returns; only the JPEG stays, so the returned reference holds until the program exits.
    static const QByteArray dati = [] {
        QImage immagine(6000, 4500, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        return Codifica(immagine, "JPEG", 50);
    }();
    return dati;
}

QByteArray PezzoRiff(const QByteArray& nome, const QByteArray& contenuto)
{
    // The length is that of the content without the padding: 3 bytes declare 3 but take up 4.
    QByteArray pezzo = nome + Parola32(quint32(contenuto.size())) + contenuto;
    if (contenuto.size() & 1)
        pezzo += '\0';
    return pezzo;
}

QByteArray Wav(quint16 formato, quint16 canali, quint32 frequenza, quint16 bit, const QByteArray& campioni,
               const QByteArray& extra, quint32 dichiaratiDati, const QByteArray& prima)
{
    // Other formats get the size of one sample across all channels: 2 channels of 16 bits give 4
    // bytes.
    const quint16 allineamento = formato == 0x11 ? 256 : quint16(canali * bit / 8);
    QByteArray fmt(16, Qt::Uninitialized);
    qToLittleEndian<quint16>(formato, fmt.data());
    qToLittleEndian<quint16>(canali, fmt.data() + 2);
    qToLittleEndian<quint32>(frequenza, fmt.data() + 4);
    qToLittleEndian<quint32>(frequenza * allineamento, fmt.data() + 8);
    qToLittleEndian<quint16>(allineamento, fmt.data() + 12);
    qToLittleEndian<quint16>(bit, fmt.data() + 14);
    // Added before the chunk's length is taken, so 2 extra bytes make the format chunk declare 18.
    fmt += extra;
    // The data chunk goes unpadded, as the files the tests were written with had it.
    const QByteArray corpo = "WAVE" + prima + QByteArray("fmt ") + Parola32(fmt.size()) + fmt + "data"
                             + Parola32(dichiaratiDati ? dichiaratiDati : quint32(campioni.size())) + campioni;
    // This length covers everything after it, "WAVE" included, and stays the real one even when
    // dichiaratiDati makes the data chunk claim another.
    return "RIFF" + Parola32(corpo.size()) + corpo;
}

QByteArray Silenzio(int byte)
{
    return QByteArray(byte, '\0');
}
