#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace {
// No picture a child is shown needs more; a larger file is refused before it is read.
constexpr qint64 MassimoByte = 256LL * 1024 * 1024;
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
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    lettore.setScaledSize(box);
    QImage immagine = lettore.read();
    if (!immagine.isNull() && immagine.size() != box)
        immagine = immagine.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return immagine;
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
    const QFileInfo info(percorso);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("il file non esiste")};
    if (!info.isFile())
        return {std::nullopt, QStringLiteral("non è un file")};
    if (info.size() > MassimoByte)
        return {std::nullopt, QStringLiteral("il file è troppo grande")};
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.errorString()};
    QByteArray dati = file.readAll();
    file.close();
    return CaricaDisegnoDaByte(percorso, std::move(dati));
}

EsitoDisegno CaricaDisegnoDaByte(QString percorso, QByteArray dati)
{
    QBuffer buffer(&dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    const QSize dimensione = lettore.size();
    if (!lettore.canRead() || !dimensione.isValid() || dimensione.isEmpty())
        return {std::nullopt, QStringLiteral("non è un disegno")};
    buffer.close();
    return {Disegno(std::move(percorso), std::move(dati), dimensione), {}};
}
