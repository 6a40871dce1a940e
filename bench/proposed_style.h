#pragma once

#include <QProxyStyle>

// The change proposed for the growth over many screens, tried here: Qt 6.4's pixmap cache keeps
// every string key it was given, and the style keys each cached button face by the palette's
// cache key, which is new for every widget of every new screen. Drawing with one shared palette
// per set of colours makes the keys repeat, so the cache stops growing.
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
};
