// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/zoom.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// The design measures everything in twips; at 96 dots per inch 15 twips make one pixel.
constexpr int TwipPerPixel = 15;

// The one place where the design's twips become pixels, at the run's zoom factor.
inline int Twip(int twip)
{
    const double z = FattoreZoom();
    // Unzoomed, the design's own rounding, so that every screen stays as it was designed.
    if (z == 1.0)
        return (twip + TwipPerPixel / 2) / TwipPerPixel;
    return int(std::lround(twip * z / TwipPerPixel));
}

inline QRect RettangoloTwip(int left, int top, int width, int height)
{
    // Unzoomed, each measure rounded alone, as the design rounds them. Zoomed, both edges come from
    // the design's twips and the size is what lies between them, so that controls the design sets
    // equally apart stay equally apart on the screen, to the pixel.
    if (FattoreZoom() == 1.0)
        return QRect(Twip(left), Twip(top), Twip(width), Twip(height));
    return QRect(QPoint(Twip(left), Twip(top)), QPoint(Twip(left + width) - 1, Twip(top + height) - 1));
}

inline QPoint PuntoTwip(int left, int top)
{
    return QPoint(Twip(left), Twip(top));
}
