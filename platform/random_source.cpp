// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random_source.h"

void CasualeUniforme::Semina(std::uint64_t seme)
{
    generatore.seed(seme);
}

double CasualeUniforme::Estrai()
{
    // 53 random bits make a double that is always below 1, unlike some
    // std::uniform_real_distribution implementations that can return the upper bound.
    return static_cast<double>(generatore() >> 11) * 0x1.0p-53;
}
