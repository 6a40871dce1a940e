// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Beside each picture it cuts from a photo, the tool keeps the photo at a size that leaves room for
// another cut, and where the cut is, so that a teacher can change her mind after saving.
inline constexpr int LatoOriginale = 2400;

// Where the bytes a picture place hands to the save come from.
enum class OrigineDisegno {
    FileDellaFiaba, // the tale's own picture, kept or carried to a new name
    Scelto, // a photo the teacher has just chosen
    Originale, // the photo kept from an earlier save, cut anew
};

struct OriginalePreparato
{
    QByteArray jpeg; // empty when the picture could not be read
    QSize dimensione; // of the picture in jpeg, upright
    QImage immagine; // what jpeg holds, for the picture to be cut from without decoding it again
};

// The picture the right way up, at most LatoOriginale on its long side, transparent parts white,
// as JPEG at a quality that leaves another cut as sharp as the first.
OriginalePreparato PreparaOriginale(const QByteArray& dati);

// The part of a picture of the size originale kept for one of dimensione around centro, in whole pixels.
QRect RitaglioInPixel(QSize originale, QSize dimensione, QPointF centro);
// The centre of the cut in fractions of originale, as the picture places hold it.
QPointF CentroDelRitaglio(QRect ritaglio, QSize originale);

// A cut as its file holds it: a line "x y width height" in pixels of the original, then a line
// with the SHA-1 of the picture cut, in hexadecimal; and back, nothing unless the first line is
// such a cut inside originale.
QByteArray TestoRitaglio(QRect ritaglio, const QByteArray& disegno);
std::optional<QRect> LeggiRitaglio(const QByteArray& testo, QSize originale);
// Whether the cut's file was written with this picture: one put in place by hand since is not cut
// from the original, which then says nothing about it.
bool RitaglioDelDisegno(const QByteArray& testo, const QByteArray& disegno);

// The originals of the tale of base name base and their cuts, relative with '/': the six pictures', then the photo's.
QStringList OriginaliDellaFiaba(const QString& base);
