// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/zoom.h"

#include "platform/twips.h"

#include <QApplication>
#include <QFont>
#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
double fattore = 1.0;
std::optional<QFont> fontOriginale;

// Below this a screen could no longer be read or played; such a display is not one to fit.
constexpr double ZoomMinimo = 0.5;

int AltezzaBarraMenu(double z)
{
    // Measured at the factor itself, since the style's margins of the bar follow it too.
    const double prima = fattore;
    fattore = z;
    QMenuBar barra;
    QFont font = fontOriginale.value_or(QApplication::font());
    font.setPointSizeF(font.pointSizeF() * z);
    barra.setFont(font);
    barra.addAction(QStringLiteral("Esci"));
    const int altezza = barra.sizeHint().height();
    fattore = prima;
    return altezza;
}
} // namespace

double FattoreZoom()
{
    return fattore;
}

void ApplicaZoom(double nuovo)
{
    if (!fontOriginale)
        fontOriginale = QApplication::font();
    fattore = nuovo;
    QFont font = *fontOriginale;
    if (nuovo != 1.0)
        font.setPointSizeF(font.pointSizeF() * nuovo);
    QApplication::setFont(font);
}

double ZoomPerSchermo(QSize schermo, const QList<AreaDisegno>& aree)
{
    if (schermo.isEmpty() || aree.isEmpty())
        return 1.0;
    double z = 0;
    // The menu bar grows with its font, but its style margins do not: a couple of rounds settle
    // the factor at which the bar and the tallest area fill the height together.
    for (int giro = 0; giro < 3; ++giro) {
        const int barra = AltezzaBarraMenu(z > 0 ? z : 1.0);
        double minimo = 0;
        for (const AreaDisegno& area : aree) {
            const double larghezza = double(area.twip.width()) / TwipPerPixel;
            const double altezza = double(area.twip.height()) / TwipPerPixel;
            const double libera = schermo.height() - (area.barraMenu ? barra : 0);
            const double adatto = std::min(schermo.width() / larghezza, libera / altezza);
            minimo = minimo == 0 ? adatto : std::min(minimo, adatto);
        }
        z = minimo;
    }
    // Rounded down to a hundredth, so that rounding the controls' pixels never takes them past the
    // display's edge.
    return std::max(ZoomMinimo, std::floor(z * 100) / 100);
}

double ZoomDellaCorsa(bool adattaSchermo, QSize schermo, const QList<AreaDisegno>& aree)
{
    return adattaSchermo ? ZoomPerSchermo(schermo, aree) : 1.0;
}

double PuntiZoom(double punti)
{
    return punti * fattore;
}

int PixelZoom(int pixel)
{
    return fattore == 1.0 ? pixel : int(std::lround(pixel * fattore));
}

int SpessoreZoom(int pixel)
{
    return std::max(1, PixelZoom(pixel));
}
