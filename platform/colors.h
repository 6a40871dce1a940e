// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

// Colours are written &H00BBGGRR: blue in the high byte, red in the low one. A value with the top
// bit set names a system colour by its index in the low byte (8 is the window-text colour).
QColor ColoreDaValore(std::uint32_t valore);

// How far apart two colours are for a reader, from 1 (the same) to 21 (black on white), as the
// accessibility guidelines measure it; text wants at least 4.5.
double RapportoContrasto(const QColor& primo, const QColor& secondo);

namespace ColoriSistema {
constexpr std::uint32_t TestoFinestra = 0x80000008;
constexpr std::uint32_t FacciaPulsante = 0x8000000F;
constexpr std::uint32_t TestoPulsante = 0x80000012;
} // namespace ColoriSistema
