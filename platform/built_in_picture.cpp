// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/built_in_picture.h"

#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

// Reads built-in PNG pictures, at their own size or stretched to a given one without keeping
// proportions. DisegnoRidotto puts Qt's pixmap cache in front of DisegnoPng, so a repeated request
// skips reading and scaling while the entry lasts.
QPixmap DisegnoPng(const QString& risorsa, QSize pixel)
{
    QImageReader lettore(risorsa, "png");
    lettore.setAutoDetectImageFormat(false);
    QImage immagine = lettore.read();
    // A palette picture is drawn down many times faster once it is made plain pixels.
    if (pixel.isValid() && immagine.size() != pixel)
        immagine = immagine.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       .scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(immagine));
}

QPixmap DisegnoRidotto(const QString& risorsa, QSize pixel)
{
    // The size is part of the key, so one drawing at two zooms makes two entries.
    const QString chiave = QStringLiteral("valdorsa:%1:%2x%3").arg(risorsa).arg(pixel.width()).arg(pixel.height());
    QPixmap pronto;
    if (!QPixmapCache::find(chiave, &pronto)) {
        pronto = DisegnoPng(risorsa, pixel);
        // The cache may refuse or later drop the picture, so the local copy is what is returned.
        QPixmapCache::insert(chiave, pronto);
    }
    return pronto;
}
