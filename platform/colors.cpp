// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

// Turns stored colour numbers into colours and measures the contrast between two of them. System
// colours come from the application's palette at each call, so they follow a change of theme.
QColor ColoreDaValore(std::uint32_t valore)
{
    if (valore & 0x80000000u) {
        const QPalette tavolozza = QGuiApplication::palette();
        // 0x8000000F has 15 in its low byte and gives the button colour; an index not listed gives
        // the window background.
        switch (valore & 0xFFu) {
        case 8:
            return tavolozza.color(QPalette::WindowText);
        case 15:
            return tavolozza.color(QPalette::Button);
        case 18:
            return tavolozza.color(QPalette::ButtonText);
        default:
            return tavolozza.color(QPalette::Window);
        }
    }
    // Red comes from the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(valore & 0xFFu), int((valore >> 8) & 0xFFu), int((valore >> 16) & 0xFFu));
}

namespace {

double LuminanzaRelativa(const QColor& colore)
{
    // Channels are made linear before weighting, as luminance adds up only in linear light.
    const auto lineare = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(colore.redF()) + 0.7152 * lineare(colore.greenF()) + 0.0722 * lineare(colore.blueF());
}

} // namespace

double RapportoContrasto(const QColor& primo, const QColor& secondo)
{
    const double a = LuminanzaRelativa(primo);
    const double b = LuminanzaRelativa(secondo);
    // The lighter colour goes on top, so the order of the arguments does not matter; 0.05 keeps
    // the divisor above zero for black, where white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
