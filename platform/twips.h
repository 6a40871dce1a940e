#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The design measures everything in twips; at 96 dots per inch 15 twips make one pixel.
constexpr int TwipPerPixel = 15;

constexpr int Twip(int twip)
{
    return (twip + TwipPerPixel / 2) / TwipPerPixel;
}

constexpr QRect RettangoloTwip(int left, int top, int width, int height)
{
    return QRect(Twip(left), Twip(top), Twip(width), Twip(height));
}

constexpr QPoint PuntoTwip(int left, int top)
{
    return QPoint(Twip(left), Twip(top));
}
