// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/picture_import.h"

#include "platform/heif_picture.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int QualitaJpeg = 90;

// A photo libheif reads, or why it does not and what the teacher can do instead.
AnteprimaDisegno LeggiFotoTelefono(const QByteArray& dati, QSize almeno)
{
    FotoHeif foto = LeggiFotoHeif(dati, almeno);
    AnteprimaDisegno letta{std::move(foto.immagine), std::move(foto.errore), QString(), foto.dimensione};
    if (letta.immagine.isNull())
        letta.consiglio =
            QStringLiteral("Sul telefono scegli di condividere la foto come JPEG, o scegli un altro file.");
    return letta;
}

// Why a file that Qt cannot read either is no use, named by what its first bytes say it is.
void SpiegaRifiuto(const QByteArray& dati, AnteprimaDisegno& letta)
{
    if (RiconosciTipo(dati) == TipoFile::Video) {
        letta.errore = QStringLiteral("è un video");
        letta.consiglio = QStringLiteral("Scegli una foto, non un video.");
        return;
    }
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    if (QImageReader::imageFormat(&buffer).isEmpty()) {
        letta.errore = QStringLiteral("non è una foto");
        letta.consiglio = QStringLiteral("Scegli una foto in JPEG, PNG o HEIC.");
    }
}

// The picture upright, decoded inside the JPEG decoder at no less than the scale that covers
// almeno (the whole picture when almeno is empty).
AnteprimaDisegno LeggiDiritta(const QByteArray& dati, QSize almeno)
{
    if (const TipoFile tipo = RiconosciTipo(dati); tipo == TipoFile::Heic || tipo == TipoFile::Avif)
        return LeggiFotoTelefono(dati, almeno);
    AnteprimaDisegno letta;
    letta.consiglio = QStringLiteral("Scegli un altro file.");
    // The program's own check first, so that the tool refuses what the games could not show.
    const EsitoDisegno controllo = CaricaDisegnoDaByte(QString(), dati);
    if (!controllo.disegno) {
        letta.errore = controllo.errore;
        SpiegaRifiuto(dati, letta);
        return letta;
    }
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    const QSize grezza = lettore.size();
    const bool girata = lettore.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize diritta = girata ? grezza.transposed() : grezza;
    letta.originale = diritta;

    // Twice the target is enough for a smooth scale, and the JPEG decoder can skip the rest.
    if (!almeno.isEmpty()) {
        const double scala =
            std::max(double(almeno.width()) / diritta.width(), double(almeno.height()) / diritta.height());
        if (scala * 2 < 1)
            lettore.setScaledSize(QSize(std::max(1, int(std::ceil(grezza.width() * scala * 2))),
                                        std::max(1, int(std::ceil(grezza.height() * scala * 2)))));
    }
    letta.immagine = lettore.read();
    if (letta.immagine.isNull())
        letta.errore = QStringLiteral("non si riesce a leggere il disegno");
    else
        letta.consiglio.clear();
    return letta;
}

} // namespace

QRectF RitaglioDisegno(QSizeF immagine, QSize dimensione, QPointF centro)
{
    const QSizeF forma = QSizeF(dimensione).scaled(immagine, Qt::KeepAspectRatio);
    const double x =
        std::clamp(centro.x() * immagine.width() - forma.width() / 2, 0.0, immagine.width() - forma.width());
    const double y =
        std::clamp(centro.y() * immagine.height() - forma.height() / 2, 0.0, immagine.height() - forma.height());
    return QRectF(QPointF(x, y), forma);
}

AnteprimaDisegno PreparaAnteprima(const QByteArray& dati, QSize massimo)
{
    AnteprimaDisegno anteprima = LeggiDiritta(dati, massimo / 2);
    if (!anteprima.immagine.isNull()
        && (anteprima.immagine.width() > massimo.width() || anteprima.immagine.height() > massimo.height()))
        anteprima.immagine = anteprima.immagine.scaled(massimo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return anteprima;
}

DisegnoPreparato PreparaDisegno(const QByteArray& dati, QSize dimensione, QPointF centro)
{
    const AnteprimaDisegno letta = LeggiDiritta(dati, dimensione);
    if (letta.immagine.isNull()) {
        DisegnoPreparato preparato;
        preparato.errore = letta.errore;
        preparato.consiglio = letta.consiglio;
        preparato.originale = letta.originale;
        return preparato;
    }
    DisegnoPreparato preparato = PreparaDisegnoDaImmagine(letta.immagine, dimensione, centro);
    preparato.originale = letta.originale;
    return preparato;
}

QByteArray CodificaJpeg(const QImage& immagine, int qualita)
{
    QByteArray jpeg;
    QBuffer uscita(&jpeg);
    uscita.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&uscita, "jpeg");
    scrittore.setQuality(qualita);
    if (!scrittore.write(immagine))
        return {};
    return jpeg;
}

DisegnoPreparato PreparaDisegnoDaImmagine(const QImage& immagine, QSize dimensione, QPointF centro)
{
    DisegnoPreparato preparato;
    preparato.originale = immagine.size();
    QImage finale(dimensione, QImage::Format_RGB32);
    finale.fill(Qt::white);
    QPainter pittore(&finale);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawImage(QRectF(QPointF(0, 0), QSizeF(dimensione)), immagine,
                      RitaglioDisegno(QSizeF(immagine.size()), dimensione, centro));
    pittore.end();

    preparato.jpeg = CodificaJpeg(finale, QualitaJpeg);
    if (preparato.jpeg.isEmpty()) {
        // Written to memory: no file error can be the cause, so Qt's English text would say nothing.
        preparato.errore = QStringLiteral("non riesco a fare il JPEG del disegno");
        preparato.consiglio = QStringLiteral("Scegli un altro file.");
    }
    return preparato;
}
