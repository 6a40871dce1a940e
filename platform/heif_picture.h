// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// The photos phones store in the HEIF container (HEIC, and AVIF), which Qt does not read, decoded
// through libheif behind the same kind of guards as every other picture: the size the file claims
// is checked before anything is decoded. Only the teachers' tool reads them, and turns them into
// the JPEG files the program shows, so that the program never loads the video codecs behind them.

// What a file seems to be by its first bytes, for telling a teacher why it cannot be used.
enum class TipoFile {
    Altro,
    Heic,
    Avif,
    Video,
};
TipoFile RiconosciTipo(QByteArrayView dati);

struct FotoHeif
{
    QImage immagine; // null when the photo could not be read
    QString errore;
    QSize dimensione; // the photo's size the right way up, as its file claims it
};

// The primary photo of the file, the right way up (the turns and mirrorings the file records are
// applied by libheif). almeno, when not empty, asks only for a picture that covers it: a thumbnail
// stored in the file is used when it is large enough, and a larger decode is shrunk to about
// twice almeno. With solaDimensione nothing is decoded and only dimensione and errore are set.
FotoHeif LeggiFotoHeif(QByteArrayView dati, QSize almeno = QSize(), bool solaDimensione = false);
