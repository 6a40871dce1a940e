// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/white_card.h"

#include "platform/zoom.h"

#include <QFont>
#include <QPainter>

// Paints the file name in grey, centred and broken at any character, on a white image. An empty
// size is raised to 1 by 1 pixel, so there is always an image to paint on.
QImage CartoncinoBianco(QSize dimensione, const QString& nomeFile)
{
    QImage cartoncino(dimensione.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    cartoncino.fill(Qt::white);
    QPainter pittore(&cartoncino);
    QFont font = pittore.font();
    font.setPixelSize(PixelZoom(11));
    pittore.setFont(font);
    pittore.setPen(QColor(90, 90, 90));
    pittore.drawText(cartoncino.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, nomeFile);
    pittore.end();
    return cartoncino;
}
