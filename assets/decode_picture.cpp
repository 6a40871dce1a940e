// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: reads a design picture with Qt's own reader and writes its pixels unchanged
// as PNG, a format the program decodes with libraries it has loaded anyway.
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE OUTPUT.png\n", argv[0]);
        return 2;
    }
    // The same reader and defaults as QPixmap's loading of a file, so that the PNG holds what the
    // program would have decoded from the picture itself.
    QImageReader lettore(QString::fromLocal8Bit(argv[1]));
    const QImage immagine = lettore.read();
    if (immagine.isNull()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(lettore.errorString()));
        return 1;
    }
    if (!immagine.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
