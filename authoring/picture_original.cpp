// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/picture_original.h"

#include "authoring/picture_import.h"
#include "platform/data_file.h"

#include <QCryptographicHash>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {
// Prepares the photo that is kept for later cuts and carries a cut between whole pixels, a centre
// in fractions and the text of its file. The text ties the cut to the picture made from it through
// a SHA-1, so RitaglioDelDisegno has to agree before the numbers LeggiRitaglio returns mean
// anything for that picture. No state is held between calls, and failure shows as an empty jpeg or
// as no value.
constexpr int QualitaOriginale = 92;
} // namespace

OriginalePreparato PreparaOriginale(const QByteArray& dati)
{
    OriginalePreparato originale;
    // Asked for at twice the size, so that a photo up to that is decoded whole and scaled once,
    // smoothly, here.
    const AnteprimaDisegno letta = PreparaAnteprima(dati, QSize(2 * LatoOriginale, 2 * LatoOriginale));
    if (letta.immagine.isNull())
        return originale;
    // A picture that already fits keeps its size and is not enlarged; a larger one shrinks in its
    // own shape, so 4000 x 3000 becomes 2400 x 1800.
    const QSize dimensione =
        letta.immagine.size().boundedTo(QSize(LatoOriginale, LatoOriginale)) == letta.immagine.size()
            ? letta.immagine.size()
            : letta.immagine.size().scaled(LatoOriginale, LatoOriginale, Qt::KeepAspectRatio);
    QImage piena(dimensione, QImage::Format_RGB32);
    piena.fill(Qt::white);
    QPainter pittore(&piena);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawImage(QRectF(piena.rect()), letta.immagine, QRectF(letta.immagine.rect()));
    // The painter has to let go of piena before it is encoded and moved away.
    pittore.end();
    originale.jpeg = CodificaJpeg(piena, QualitaOriginale);
    if (originale.jpeg.isEmpty())
        return originale;
    originale.dimensione = piena.size();
    originale.immagine = std::move(piena);
    return originale;
}

QRect RitaglioInPixel(QSize originale, QSize dimensione, QPointF centro)
{
    const QRectF parte = RitaglioDisegno(QSizeF(originale), dimensione, centro);
    // Position and size are rounded separately, so together they can pass the edge: x 0.5 and
    // width 99.5 in a picture 100 wide become 1 and 100, and the intersection brings the width
    // back to 99.
    QRect intera(int(std::lround(parte.x())), int(std::lround(parte.y())), int(std::lround(parte.width())),
                 int(std::lround(parte.height())));
    return intera.intersected(QRect(QPoint(0, 0), originale));
}

QPointF CentroDelRitaglio(QRect ritaglio, QSize originale)
{
    return {(ritaglio.x() + ritaglio.width() / 2.0) / originale.width(),
            (ritaglio.y() + ritaglio.height() / 2.0) / originale.height()};
}

QByteArray TestoRitaglio(QRect ritaglio, const QByteArray& disegno)
{
    return QByteArray::number(ritaglio.x()) + ' ' + QByteArray::number(ritaglio.y()) + ' '
           + QByteArray::number(ritaglio.width()) + ' ' + QByteArray::number(ritaglio.height()) + '\n'
           + QCryptographicHash::hash(disegno, QCryptographicHash::Sha1).toHex() + '\n';
}

bool RitaglioDelDisegno(const QByteArray& testo, const QByteArray& disegno)
{
    // Without a second line value(1) is empty, which never equals the 40 digits of a hash.
    return testo.split('\n').value(1).trimmed() == QCryptographicHash::hash(disegno, QCryptographicHash::Sha1).toHex();
}

std::optional<QRect> LeggiRitaglio(const QByteArray& testo, QSize originale)
{
    const QList<QByteArray> numeri = testo.split('\n').constFirst().simplified().split(' ');
    if (numeri.size() != 4 || originale.isEmpty())
        return std::nullopt;
    int valori[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool numero = false;
        valori[i] = numeri[i].toInt(&numero);
        if (!numero)
            return std::nullopt;
    }
    const QRect ritaglio(valori[0], valori[1], valori[2], valori[3]);
    // A zero or negative side is refused here, as is a cut that sticks out of the original by even
    // one pixel.
    if (ritaglio.isEmpty() || !QRect(QPoint(0, 0), originale).contains(ritaglio))
        return std::nullopt;
    return ritaglio;
}

QStringList OriginaliDellaFiaba(const QString& base)
{
    QList<FileDati> disegni;
    for (int k = 1; k <= 6; ++k)
        disegni << FileDati::Disegno(base, k);
    disegni << FileDati::Fotografia(base);
    QStringList relativi;
    for (const FileDati& disegno : disegni)
        relativi << FileDati::Originale(disegno).Relativo() << FileDati::RitaglioOriginale(disegno).Relativo();
    return relativi;
}
