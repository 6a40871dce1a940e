#include "authoring/picture_import.h"

#include "platform/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int QualitaJpeg = 90;
} // namespace

DisegnoPreparato PreparaDisegno(const QByteArray& dati, QSize dimensione, QPointF centro)
{
    DisegnoPreparato preparato;
    // The program's own check first, so that the tool refuses what the games could not show.
    const EsitoDisegno controllo = CaricaDisegnoDaByte(QString(), dati);
    if (!controllo.disegno) {
        preparato.errore = controllo.errore;
        return preparato;
    }
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    const QSize grezza = lettore.size();
    const bool girata = lettore.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize diritta = girata ? grezza.transposed() : grezza;
    preparato.originale = diritta;

    // Twice the target is enough for a smooth scale, and the JPEG decoder can skip the rest.
    const double scala =
        std::max(double(dimensione.width()) / diritta.width(), double(dimensione.height()) / diritta.height());
    if (scala * 2 < 1) {
        const QSize ridotta(std::max(1, int(std::ceil(grezza.width() * scala * 2))),
                            std::max(1, int(std::ceil(grezza.height() * scala * 2))));
        lettore.setScaledSize(ridotta);
    }
    QImage immagine = lettore.read();
    if (immagine.isNull()) {
        preparato.errore = QStringLiteral("non si riesce a leggere il disegno");
        return preparato;
    }

    // The largest part of the target's shape, centred where asked as far as the edges allow.
    const QSizeF forma = QSizeF(dimensione).scaled(QSizeF(immagine.size()), Qt::KeepAspectRatio);
    const double x =
        std::clamp(centro.x() * immagine.width() - forma.width() / 2, 0.0, immagine.width() - forma.width());
    const double y =
        std::clamp(centro.y() * immagine.height() - forma.height() / 2, 0.0, immagine.height() - forma.height());
    QImage finale(dimensione, QImage::Format_RGB32);
    finale.fill(Qt::white);
    QPainter pittore(&finale);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawImage(QRectF(QPointF(0, 0), QSizeF(dimensione)), immagine, QRectF(QPointF(x, y), forma));
    pittore.end();

    QBuffer uscita(&preparato.jpeg);
    uscita.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&uscita, "jpeg");
    scrittore.setQuality(QualitaJpeg);
    if (!scrittore.write(finale)) {
        preparato.jpeg.clear();
        preparato.errore = scrittore.errorString();
    }
    return preparato;
}
