// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>

// Coverage for the harnesses whose decoders are not built for fuzzing: what the decoders let us
// see (a reason, a message, the kind of picture that came out) is hashed into counters libFuzzer
// reads as coverage. Each harness is one source file, so each has these counters of its own.

namespace {

constexpr std::size_t NumeroContatori = 1 << 14;
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t Contatori[NumeroContatori];

// tipo keeps apart the same value seen in two places.
template <class Tipo> void SegnaContatore(Tipo tipo, std::size_t valore)
{
    const std::size_t indice = (valore ^ (static_cast<std::size_t>(tipo) * 0x9E3779B97F4A7C15ULL)) % NumeroContatori;
    if (Contatori[indice] < 255)
        ++Contatori[indice];
}

inline int Ordine(int valore)
{
    return valore <= 0 ? 0 : 32 - __builtin_clz(static_cast<unsigned>(valore));
}

// What kind of picture came out, not which one: a pixel of difference must not make a new input.
template <class Tipo> void SegnaImmagine(Tipo tipo, const QImage& immagine)
{
    SegnaContatore(tipo, static_cast<std::size_t>(immagine.format()) << 16 | Ordine(immagine.width()) << 8
                             | Ordine(immagine.height()) << 2 | (immagine.colorCount() > 0) << 1
                             | immagine.hasAlphaChannel());
}

} // namespace
