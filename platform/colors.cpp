// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColoreDaValore(std::uint32_t valore)
{
    if (valore & 0x80000000u) {
        const QPalette tavolozza = QGuiApplication::palette();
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
    return QColor(int(valore & 0xFFu), int((valore >> 8) & 0xFFu), int((valore >> 16) & 0xFFu));
}
