// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

class QPagedPaintDevice;

// A tale laid out for paper: what the teacher wrote and chose, the pictures at the size they are
// stored at.
struct Libretto
{
    QString titolo;
    QString autore;
    QImage foto;
    std::array<QString, 6> brani;
    std::array<QImage, 6> disegni;
};

// Draws the booklet on the device's pages: a cover with the title, the author and the photo, then
// one page per part, its picture above its sentence in a large font, for a child to read. A part
// left empty still has its page, so the pages keep the tale's order. Returns false when the
// device could not be drawn on (a printer that refused the job).
bool DisegnaLibretto(QPagedPaintDevice& foglio, const Libretto& libretto);

// The booklet as a PDF file of A4 pages.
QByteArray LibrettoPdf(const Libretto& libretto);
