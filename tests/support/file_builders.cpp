// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/file_builders.h"

#include <QBuffer>
#include <QtEndian>

namespace {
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

qsizetype SegmentoJpeg(const QByteArray& jpeg, bool (*cercato)(unsigned char marca))
{
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        const auto marca = static_cast<unsigned char>(jpeg[i + 1]);
        if (cercato(marca))
            return i;
        i += 2 + qFromBigEndian<quint16>(jpeg.constData() + i + 2);
    }
    return -1;
}

QByteArray ConDimensioniDichiarate(QByteArray jpeg, QSize dichiarata)
{
    // The frame header holds the sample precision, then the height, then the width.
    const qsizetype cornice = SegmentoJpeg(jpeg, Cornice);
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
    static const QByteArray dati = [] {
        QImage immagine(6000, 4500, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        return Codifica(immagine, "JPEG", 50);
    }();
    return dati;
}

QByteArray PezzoRiff(const QByteArray& nome, const QByteArray& contenuto)
{
    QByteArray pezzo = nome + Parola32(quint32(contenuto.size())) + contenuto;
    if (contenuto.size() & 1)
        pezzo += '\0';
    return pezzo;
}

QByteArray Wav(quint16 formato, quint16 canali, quint32 frequenza, quint16 bit, const QByteArray& campioni,
               const QByteArray& extra, quint32 dichiaratiDati, const QByteArray& prima)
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
    // The data chunk goes unpadded, as the files the tests were written with had it.
    const QByteArray corpo = "WAVE" + prima + QByteArray("fmt ") + Parola32(fmt.size()) + fmt + "data"
                             + Parola32(dichiaratiDati ? dichiaratiDati : quint32(campioni.size())) + campioni;
    return "RIFF" + Parola32(corpo.size()) + corpo;
}

QByteArray Silenzio(int byte)
{
    return QByteArray(byte, '\0');
}
