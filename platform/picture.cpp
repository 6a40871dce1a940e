// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture.h"

#include "platform/disk_wait.h"
#include "platform/error_reason.h"
#include "platform/picture_guards.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {
// No picture a child is shown needs more; a larger file is refused before it is read.
constexpr qint64 MassimoByte = 256LL * 1024 * 1024;

// Only JPEG is decoded at reduced scale; any other picture is decoded whole and then shrunk to
// the tile, and a few bytes of header can ask for the 32 megapixels Qt's allocation limit lets
// through. 12 megapixels is beyond any drawing or 300 dpi page scan (8.7) and takes a tenth of a
// second to decode.
constexpr qint64 MassimoPixelInteri = 12LL * 1024 * 1024;

// A picture's file whose reads count as waits for the disk.
class FileCronometrato : public QFile
{
public:
    FileCronometrato(const QString& percorso, AttesaDisco* attesa_) : QFile(percorso), attesa(attesa_) {}

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        const AttesaDisco::Misura misura(attesa);
        return QFile::readData(dati, massimo);
    }

private:
    AttesaDisco* attesa;
};

// Opens a picture's file for reading; the reason when it is no file to read.
QString ApriFileDisegno(QFile& file, AttesaDisco* attesa = nullptr)
{
    const AttesaDisco::Misura misura(attesa);
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return QStringLiteral("il file non esiste");
    if (!info.isFile())
        return QStringLiteral("non è un file");
    if (info.size() > MassimoByte)
        return QStringLiteral("il file è troppo grande");
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return MotivoItaliano(file.error(), errno);
    return {};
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

EsitoDisegno CaricaDisegno(const QString& percorso, AttesaDisco* attesa)
{
    FileCronometrato file(percorso, attesa);
    if (QString errore = ApriFileDisegno(file, attesa); !errore.isEmpty())
        return {std::nullopt, errore};
    QByteArray dati = file.readAll();
    file.close();
    return CaricaDisegnoDaByte(percorso, std::move(dati));
}

namespace {
EsitoDisegno CaricaDisegnoAspettando(const QString& percorso, std::chrono::milliseconds pazienza)
{
    auto esito = std::make_shared<EsitoDisegno>();
    LetturaDisco lettura;
    lettura.leggi = [percorso, esito](AttesaDisco& attesa) { *esito = CaricaDisegno(percorso, &attesa); };
    if (!LeggiAspettando(std::move(lettura), pazienza))
        return {std::nullopt, CartellaNonRisponde};
    return std::move(*esito);
}
} // namespace

EsitoDisegno CaricaDisegnoSenzaBloccare(const QString& percorso)
{
    return CaricaDisegnoAspettando(percorso, PazienzaDisco);
}

EsitoDisegno CaricaDisegnoScelto(const QString& percorso)
{
    return CaricaDisegnoAspettando(percorso, PazienzaChiesta);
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

bool DisegnoTroncato(const Disegno& disegno)
{
    const QByteArray& dati = disegno.Dati();
    if (!dati.startsWith("\xFF\xD8"))
        return false;
    FonteMemoria fonte(dati);
    const std::optional<CostoJpeg> costo = StimaCostoJpeg(fonte);
    return !costo || !costo->finito;
}

QString ControllaFileDisegno(const QString& percorso, QSize* dimensione)
{
    QFile file(percorso);
    if (QString errore = ApriFileDisegno(file); !errore.isEmpty())
        return errore;
    FonteFile fonte(file);
    QSize letta;
    QString errore = ControllaDisegno(file, fonte, letta);
    if (dimensione)
        *dimensione = letta;
    return errore;
}

QImage DecodificaFileStirato(const QString& percorso, QSize box, AttesaDisco* attesa)
{
    if (box.isEmpty())
        return {};
    FileCronometrato file(percorso, attesa);
    if (!ApriFileDisegno(file, attesa).isEmpty())
        return {};
    FonteFile fonte(file);
    QSize dimensione;
    if (!ControllaDisegno(file, fonte, dimensione).isEmpty())
        return {};
    file.seek(0);
    return LeggiStirato(file, box);
}
