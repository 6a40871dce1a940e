// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QSize>

#include <optional>

// The checks of a picture's bytes that keep a few bytes of header from costing seconds or
// gigabytes in Qt's decoders. Each reads the bytes through one of the two sources below.

// Blocks decoded, about a third of a second on a recent PC. A 24-megapixel progressive photo of
// twenty scans needs at most 12 million, a 108-megapixel one of one scan 3 million; a file of a
// few kilobytes can ask for thousands of times more.
constexpr qint64 MassimoBlocchiLetti = 24LL * 1024 * 1024;

// The most pixels the puzzle takes a picture of: far beyond any camera a school has, so a header
// claiming more is a broken or hostile file. The folder check asks the same question.
constexpr qint64 MassimoPixelPuzzle = 250'000'000;

// A picture's bytes, all of them in memory, or its file through a small window, so that checking a
// large photo before decoding it costs no memory.
class FonteMemoria
{
public:
    explicit FonteMemoria(QByteArrayView dati_) : dati(dati_) {}
    qsizetype Dimensione() const { return dati.size(); }
    unsigned char Byte(qsizetype i) const { return static_cast<unsigned char>(dati[i]); }
    qsizetype Trova(unsigned char c, qsizetype da) const { return dati.indexOf(char(c), da); }

private:
    QByteArrayView dati;
};

class FonteFile
{
public:
    explicit FonteFile(QIODevice& file_) : file(file_), dimensione(file_.size()) {}
    qsizetype Dimensione() const { return dimensione; }

    // A byte the file no longer has (it shrank while read) reads as 0.
    unsigned char Byte(qsizetype i);
    qsizetype Trova(unsigned char c, qsizetype da);

private:
    // Larger than any segment header, so that reading one never reloads the window.
    static constexpr qsizetype Ampiezza = 256 * 1024;

    bool Copre(qsizetype i) const { return i >= inizio && i < inizio + finestra.size(); }
    void Riempi(qsizetype da);

    QIODevice& file;
    qsizetype dimensione;
    qsizetype inizio = 0;
    QByteArray finestra;
};

// A GIF is decoded onto its whole logical screen, which its first bytes give and the reader's
// size may not; a side the screen gives as 0 is taken from the reader's size.
template <class Fonte> qint64 PixelInteri(const QByteArray& formato, Fonte& dati, QSize dimensione);

// libpng takes a chunk's length on trust and allocates it before reading the chunk: a text chunk
// of a few bytes that claims 1.6 GB costs that much memory and seconds, in the header check
// already. Only the picture data may run past the end, as in any cut-off file: libpng reads it
// piece by piece.
template <class Fonte> bool PngConPezzoOltreLaFine(Fonte& dati);

// What decoding a JPEG costs, in 8x8 blocks, read from its markers the way the decoder walks
// them. Qt's allocation limit does not cover it: a scan decodes every block of the components it
// holds whatever the output size, and a picture of several scans keeps the coefficients of all
// its blocks in memory until its last scan.
struct CostoJpeg
{
    qint64 blocchiLetti = 0;
    qint64 byteCoefficienti = 0;
};

// Nothing when the markers do not make a picture the decoder would read. The walk stops once
// more than MassimoBlocchiLetti are counted.
template <class Fonte> std::optional<CostoJpeg> StimaCostoJpeg(Fonte& dati);
