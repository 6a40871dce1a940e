// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Qt 6.4's pixmap cache keeps every string key it was ever given, and the style keys each cached
// button face by the palette's cache key, which is new for every widget of every new screen: over
// an hour of screens built afresh, memory grows. Drawing with one shared palette per set of
// colours makes the keys repeat, so the cache stops growing; what is drawn stays the same.
class StileTavolozzeCondivise : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* widget) const override;
    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* widget) const override;
    // Zoomed, the style's own sizes (scroll bars, option buttons, frames, menu bar) grow with the
    // screens, so that nothing is left at a desktop's size beside a board four times larger.
    int pixelMetric(PixelMetric metrica, const QStyleOption* opzione = nullptr,
                    const QWidget* widget = nullptr) const override;
};
