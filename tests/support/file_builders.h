// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Picture and sound files made in memory, for the tests that need a real file of a known shape.
// Window-less: they need only QtGui.

// The picture encoded in the given format.
QByteArray Codifica(const QImage& immagine, const char* formato, int qualita = 90);
// A JPEG of one plain colour.
QByteArray JpegTinta(QSize dimensione, QColor colore);
// A JPEG of one plain colour at any size up to 65535 a side, written directly so that no picture
// of that size is ever held: about 2 MB for 20000 x 20000.
QByteArray JpegTintaEnorme(QSize dimensione, QColor colore);
// Where the first segment of the JPEG that cercato picks (by its marker's second byte) begins,
// -1 when there is none. The walk goes by the segments' lengths, so that bytes inside a segment
// are never taken for a marker.
qsizetype SegmentoJpeg(const QByteArray& jpeg, bool (*cercato)(unsigned char marca));
// The JPEG with its frame header (baseline or progressive) claiming another size, as a broken or
// hostile file does; the coded data stays as it was. Empty when the JPEG has no frame header.
QByteArray ConDimensioniDichiarate(QByteArray jpeg, QSize dichiarata);
// A small real JPEG whose frame header claims another size.
QByteArray JpegCheDichiara(QSize dichiarata);
// Made once: a real photo of 27 megapixels, about what a phone gives.
const QByteArray& JpegGrande();

// A RIFF chunk: its name, its content's length and its content, padded to an even size as RIFF
// wants.
QByteArray PezzoRiff(const QByteArray& nome, const QByteArray& contenuto);
// A RIFF WAVE file of the given format tag; dichiaratiDati, when not 0, is what the data chunk
// claims; extra follows the 16 bytes of the format; prima stands between "WAVE" and the format
// chunk (chunks a reader must step over).
QByteArray Wav(quint16 formato, quint16 canali, quint32 frequenza, quint16 bit, const QByteArray& campioni,
               const QByteArray& extra = {}, quint32 dichiaratiDati = 0, const QByteArray& prima = {});
QByteArray Silenzio(int byte);
