// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speaker_mark.h"

#include "platform/zoom.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The design's mark, for the design's sentence boxes.
constexpr int Lato = 22;
constexpr int Margine = 2;
constexpr int Bordo = 3;
} // namespace

void DisegnaAltoparlante(QPainter& pittore, const QRectF& riquadro, bool ferma)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    const double u = std::min(riquadro.width(), riquadro.height()) / 16.0;
    pittore.translate(riquadro.center() - QPointF(8 * u, 8 * u));
    pittore.scale(u, u);
    const QColor inchiostro(0x20, 0x30, 0x60);
    pittore.setPen(Qt::NoPen);
    pittore.setBrush(inchiostro);
    if (ferma) {
        pittore.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
        pittore.restore();
        return;
    }
    QPainterPath cassa;
    cassa.moveTo(1.5, 5.5);
    cassa.lineTo(4.5, 5.5);
    cassa.lineTo(8.5, 2);
    cassa.lineTo(8.5, 14);
    cassa.lineTo(4.5, 10.5);
    cassa.lineTo(1.5, 10.5);
    cassa.closeSubpath();
    pittore.drawPath(cassa);
    pittore.setBrush(Qt::NoBrush);
    pittore.setPen(QPen(inchiostro, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (const double raggio : {3.0, 5.5})
        pittore.drawArc(QRectF(8.5 - raggio, 8 - raggio, 2 * raggio, 2 * raggio), -50 * 16, 100 * 16);
    pittore.restore();
}

SegnoAltoparlante::SegnoAltoparlante(QWidget* frase) : QWidget(frase)
{
    setObjectName(QStringLiteral("SegnoAltoparlante"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::PointingHandCursor);
    frase->installEventFilter(this);
    Colloca();
    show();
}

void SegnoAltoparlante::Colloca()
{
    const QWidget* frase = parentWidget();
    // Zoomed, the mark grows with the screen, and never stays small on a sentence made large: a
    // finger has to find it.
    int lato = PixelZoom(Lato);
    if (ZoomAttivo())
        lato = std::max(lato, (std::min(frase->width(), frase->height()) + 7) / 8);
    resize(lato, lato);
    // Inside the border, in the corner that the text, which runs from the top left, reaches last.
    const int margine = PixelZoom(Margine);
    move(frase->width() - lato - margine, frase->height() - lato - margine);
}

bool SegnoAltoparlante::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == parentWidget() && evento->type() == QEvent::Resize)
        Colloca();
    return false;
}

bool SegnoAltoparlante::event(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            emit Premuto();
        evento->accept();
        return true;
    case QEvent::TouchBegin:
        emit Premuto();
        evento->accept();
        return true;
    // Taken here, so that neither the rest of the press nor a mouse event made from it reaches
    // the sentence beneath.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        evento->accept();
        return true;
    default:
        return QWidget::event(evento);
    }
}

void SegnoAltoparlante::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const int tratto = SpessoreZoom(1);
    pittore.setPen(QPen(QColor(0x20, 0x30, 0x60), tratto));
    pittore.setBrush(QColor(0xFF, 0xE0, 0x70));
    const double meta = tratto / 2.0;
    pittore.drawEllipse(QRectF(rect()).adjusted(meta, meta, -meta, -meta));
    // The speaker keeps its share of the mark at any size.
    const double bordo = double(Bordo) * width() / Lato;
    DisegnaAltoparlante(pittore, QRectF(rect()).adjusted(bordo, bordo, -bordo, -bordo));
}
