// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/photo_measure.h"

#include <QByteArray>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Pictures are shrunk to a small grid and judged by plain statistics: MisuraImmagine fills a
// MisuraFoto, whose two predicates compare it with the limits here, while StessaFoto compares two
// pictures directly. The limits go with these grid sizes, since scaling changes the Laplacian's
// variance.
constexpr QSize AreaMisura(200, 150);
constexpr double LimiteScura = 24;
constexpr double LimiteSfocata = 4;
constexpr double ContrastoMinimo = 8;
constexpr QSize AreaConfronto(32, 24);
constexpr double DifferenzaMassima = 3;

} // namespace

bool MisuraFoto::MoltoScura() const
{
    return luminanza < LimiteScura;
}

bool MisuraFoto::MoltoSfocata() const
{
    return contrasto >= ContrastoMinimo && nitidezza < LimiteSfocata;
}

MisuraFoto MisuraImmagine(const QImage& immagine)
{
    MisuraFoto misura;
    // A null picture keeps all zeros, which MoltoScura reads as very dark.
    if (immagine.isNull())
        return misura;
    QImage ridotta = immagine;
    // Only ever shrinks: 4000 x 2000 becomes 200 x 100, a smaller picture keeps its size.
    if (ridotta.width() > AreaMisura.width() || ridotta.height() > AreaMisura.height())
        ridotta = ridotta.scaled(AreaMisura, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // One QRgb per pixel, as the scan line cast below needs.
    ridotta = ridotta.convertToFormat(QImage::Format_RGB32);
    const int w = ridotta.width();
    const int h = ridotta.height();
    std::vector<double> grigio(size_t(w) * size_t(h));
    double somma = 0;
    for (int y = 0; y < h; ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(ridotta.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const double g = 0.299 * qRed(riga[x]) + 0.587 * qGreen(riga[x]) + 0.114 * qBlue(riga[x]);
            grigio[size_t(y) * size_t(w) + size_t(x)] = g;
            somma += g;
        }
    }
    const double n = double(w) * double(h);
    misura.luminanza = somma / n;
    double scarti = 0;
    for (const double g : grigio)
        scarti += (g - misura.luminanza) * (g - misura.luminanza);
    misura.contrasto = std::sqrt(scarti / n);
    // Without an inner pixel there is no Laplacian, and a width of 2 would make m zero.
    if (w < 3 || h < 3)
        return misura;
    const auto at = [&](int x, int y) { return grigio[size_t(y) * size_t(w) + size_t(x)]; };
    double sommaL = 0;
    double sommaL2 = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            // Zero on flat grey or an even slope; a lone white pixel on black gives -1020.
            const double l = at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) - 4 * at(x, y);
            sommaL += l;
            sommaL2 += l * l;
        }
    const double m = double(w - 2) * double(h - 2);
    // Variance as the mean of the squares less the square of the mean.
    misura.nitidezza = sommaL2 / m - (sommaL / m) * (sommaL / m);
    return misura;
}

bool StessaFoto(const QByteArray& a, const QImage& immagineA, const QByteArray& b, const QImage& immagineB)
{
    // Two empty arrays prove nothing, so they go on to the pixels.
    if (!a.isEmpty() && a == b)
        return true;
    if (immagineA.isNull() || immagineB.isNull())
        return false;
    const auto riduci = [](const QImage& immagine) {
        // Proportions are ignored so that both grids match pixel for pixel.
        return immagine.scaled(AreaConfronto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage ra = riduci(immagineA);
    const QImage rb = riduci(immagineB);
    double differenza[3] = {0, 0, 0};
    for (int y = 0; y < AreaConfronto.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(ra.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(rb.constScanLine(y));
        for (int x = 0; x < AreaConfronto.width(); ++x) {
            differenza[0] += std::abs(qRed(pa[x]) - qRed(pb[x]));
            differenza[1] += std::abs(qGreen(pa[x]) - qGreen(pb[x]));
            differenza[2] += std::abs(qBlue(pa[x]) - qBlue(pb[x]));
        }
    }
    const double n = double(AreaConfronto.width()) * double(AreaConfronto.height());
    // One channel is enough to differ: over 768 pixels, a sum of 2304 reaches the limit.
    for (const double d : differenza)
        if (d / n >= DifferenzaMassima)
            return false;
    return true;
}
