// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture_guards.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>

// Judges from a picture's raw bytes, before it is decoded, how many pixels it covers, whether a
// PNG chunk claims more than the file holds, and how many blocks a JPEG makes the decoder work
// through. The checks are templates over a source offering Dimensione, Byte and Trova, so one walk
// serves bytes in memory and a file. For a file, Byte and Trova share a single window, which
// Riempi reloads from the wanted position whenever that falls outside it; checks that read
// forwards therefore reload seldom.
unsigned char FonteFile::Byte(qsizetype i)
{
    if (!Copre(i))
        Riempi(i);
    return Copre(i) ? static_cast<unsigned char>(finestra[i - inizio]) : 0;
}

qsizetype FonteFile::Trova(unsigned char c, qsizetype da)
{
    while (da < dimensione) {
        if (!Copre(da))
            Riempi(da);
        // Still uncovered after a refill: the read failed or the file ended early. Without this
        // return an empty window would leave da where it is and the loop would never end.
        if (!Copre(da))
            return -1;
        const qsizetype trovato = finestra.indexOf(char(c), da - inizio);
        if (trovato >= 0)
            return inizio + trovato;
        // One past the window, so the next turn refills from exactly there and no byte is skipped.
        da = inizio + finestra.size();
    }
    return -1;
}

void FonteFile::Riempi(qsizetype da)
{
    inizio = da;
    finestra.resize(Ampiezza);
    const qint64 letti = file.seek(da) ? file.read(finestra.data(), Ampiezza) : -1;
    // A short read leaves only the bytes received, and a failed one an empty window, for which
    // Copre is false at any index.
    finestra.resize(std::max<qint64>(letti, 0));
}

template <class Fonte> qint64 PixelInteri(const QByteArray& formato, Fonte& dati, QSize dimensione)
{
    const qint64 pixel = qint64(dimensione.width()) * dimensione.height();
    if (formato != "gif" || dati.Dimensione() < 10)
        return pixel;
    const auto byte = [&](qsizetype i) { return qint64(dati.Byte(i)); };
    // The low byte comes first: 0x80 0x02 is 0x80 + 0x02 x 256 = 640.
    const qint64 largo = byte(6) | byte(7) << 8;
    const qint64 alto = byte(8) | byte(9) << 8;
    // The larger count wins, so a small logical screen cannot lower what the reader's size already
    // gives.
    return std::max(pixel, (largo > 0 ? largo : dimensione.width()) * (alto > 0 ? alto : dimensione.height()));
}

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
        // The 12 bytes are the length, the type and the checksum around the data. In a file of 100
        // bytes, a chunk at 33 can hold 100 - 33 - 12 = 55. With only 8 to 11 bytes left the right
        // side is negative, and even an empty chunk runs over.
        if (lunghezza > dati.Dimensione() - i - 12)
            return tipo != "IDAT";
        i += 12 + lunghezza;
    }
    return false;
}

namespace {
// In this range 0xC4, 0xC8 and 0xCC do not start a frame: they are Huffman tables, a reserved
// marker and arithmetic coding conditions.
bool MarcaCornice(unsigned char marca)
{
    return marca >= 0xC0 && marca <= 0xCF && marca != 0xC4 && marca != 0xC8 && marca != 0xCC;
}
} // namespace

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
    // Tested between segments, so the scan that passes the limit is still counted whole and the
    // result shows the excess.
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
        if (marca == 0xD9) {
            costo.finito = scansioni > 0;
            break;
        }
        if (marca == 0xD8 || n - i < 2)
            break;
        // The length counts its own two bytes, so a value below 2 is no segment.
        const qsizetype fine = i + parola(i);
        if (fine < i + 2)
            break;
        if (MarcaCornice(marca)) {
            // A second frame header ends the walk; the blocks counted under the first one stand.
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
            // Rounded up to whole MCUs, as the decoder works. For 1000 x 600 with largest factors
            // 2 and 2 that is 63 x 38: a 2x2 component has 63 x 2 x 38 x 2 = 9576 blocks, a 1x1
            // one 2394.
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
            // A first scan without all the components means others must follow, so the
            // coefficients count even if the walk stops before reaching them.
            if (scansioni == 0 && quanti < componenti.size())
                piuScansioni = true;
            ++scansioni;
        }
        // After a scan header this is the start of its compressed data, which Trova then searches
        // for the next marker. A position past the end makes Trova return -1.
        i = fine;
    }
    if (componenti.isEmpty())
        return std::nullopt;
    // 64 coefficients of two bytes per block: the 9576 + 2 x 2394 = 14364 blocks of the example
    // above take 1,838,592 bytes. A single full scan that is not progressive keeps 0.
    if (progressivo || piuScansioni || scansioni > 1)
        costo.byteCoefficienti = blocchiTutti * 64 * qint64(sizeof(qint16));
    return costo;
}

// The template bodies are visible only here, so a new kind of source needs its own instantiations.
template qint64 PixelInteri(const QByteArray&, FonteMemoria&, QSize);
template qint64 PixelInteri(const QByteArray&, FonteFile&, QSize);
template bool PngConPezzoOltreLaFine(FonteMemoria&);
template bool PngConPezzoOltreLaFine(FonteFile&);
template std::optional<CostoJpeg> StimaCostoJpeg(FonteMemoria&);
template std::optional<CostoJpeg> StimaCostoJpeg(FonteFile&);
