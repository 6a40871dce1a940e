// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

// The sizes the tool stores pictures at: a tale picture in the 4:3 shape of the tiles, and the
// author's photo at the size of its place on the author panel.
inline constexpr QSize DimensioneDisegno(800, 600);
inline constexpr QSize DimensioneFoto(134, 170);

struct DisegnoPreparato
{
    QByteArray jpeg; // empty when the picture could not be read
    QString errore; // why, in the words the program uses
    QString consiglio; // what the teacher can do about it, a whole sentence
    QSize originale; // the picture's size the right way up
};

// Any picture Qt reads, or a phone's HEIC or AVIF photo, turned the right way up by its orientation tag, cut to the
// shape of dimensione around centro (fractions of the width and height, the middle by default) so that it is never
// squashed, scaled to dimensione and stored as JPEG. Transparent parts become white. Large photos are decoded at
// reduced scale, never whole.
DisegnoPreparato PreparaDisegno(const QByteArray& dati, QSize dimensione, QPointF centro = QPointF(0.5, 0.5));
// The picture as JPEG at qualita, 0 to 100; empty when it cannot be encoded.
QByteArray CodificaJpeg(const QImage& immagine, int qualita);

// The same from a picture decoded already, upright.
DisegnoPreparato PreparaDisegnoDaImmagine(const QImage& immagine, QSize dimensione, QPointF centro);

// The part of a picture of the given size that PreparaDisegno keeps: the largest of the shape of
// dimensione, centred on centro as far as the edges allow.
QRectF RitaglioDisegno(QSizeF immagine, QSize dimensione, QPointF centro);

struct AnteprimaDisegno
{
    QImage immagine; // null when the picture could not be read
    QString errore;
    QString consiglio;
    QSize originale;
};

// The picture the right way up, decoded at reduced scale to about massimo, for a preview on
// which the teacher moves the crop. The same checks as PreparaDisegno.
AnteprimaDisegno PreparaAnteprima(const QByteArray& dati, QSize massimo);
