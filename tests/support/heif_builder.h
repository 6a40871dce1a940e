// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// A phone's photo made here through libheif's encoders: HEIC (or AVIF) holding immagine as it
// comes off the sensor, with the turn the phone records in the file (an EXIF orientation, 1 for
// none), which a reader must apply to show it upright.
QByteArray CodificataHeif(const QImage& immagine, bool avif = false, int orientamento = 1);

// The same file with the size its "ispe" boxes claim changed, the pixels left as they are.
QByteArray ConDimensioneHeifDichiarata(QByteArray heif, QSize dichiarata);

// The same file with the canvas its grid of tiles gives changed: libheif writes even a small photo
// as a grid of one tile, its grid's data in the file's "idat" box.
QByteArray ConTelaHeifDichiarata(QByteArray heif, QSize dichiarata);
