// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include <QColor>
#include <QList>

namespace ModuloColoriSuoni {
// Entries 14 and 15 are the same pale magenta, so it comes up twice as often. None is black:
// black is the mark of a wrong drop, and a palette colour always replaces it.
constexpr std::array<std::uint32_t, 18> Tavolozza = {
    0x00C0C0FF, 0x008080FF, 0x000000FF, 0x0080C0FF, 0x000080FF, 0x00C0FFFF, 0x0000FFFF, 0x000040C0, 0x0080FF80,
    0x0000C000, 0x00FFFFC0, 0x00FFFF00, 0x00FFC0C0, 0x00FFC0FF, 0x00FFC0FF, 0x00E0E0E0, 0x00FF0000, 0x00FF00FF,
};
static_assert(std::count(Tavolozza.begin(), Tavolozza.end(), 0u) == 0, "no palette entry may be black");
static_assert(std::count(Tavolozza.begin(), Tavolozza.end(), 0x00FFC0FFu) == 2, "pale magenta stands twice");
} // namespace ModuloColoriSuoni

// One draw: a palette entry's value, as the callers convert it at once to a colour. With gentler
// answers on, the draw is among the softer entries only (see TavolozzaGentile).
double ColoreCasuale();
// The entries a screen's text stays readable on: neither pure red nor pure blue, and at least
// 4.5:1 against that text, in the palette's order.
QList<std::uint32_t> TavolozzaGentile(const QColor& testo);
// One draw: one of the four right sounds. Returns as soon as the sound has started.
void SuonoGiusto();
// No draw: the wrong sound.
void SuonoSbagliato();
