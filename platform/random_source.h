// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

// The program's one uniform random source in [0, 1). Colours, sounds and deals all draw from
// the same sequence, so a test that scripts the draws controls all three.
class Casuale
{
public:
    virtual ~Casuale() = default;
    virtual void Semina(std::uint64_t seme) = 0;
    virtual double Estrai() = 0;
};

// The index from 0 to quanti - 1 that a draw r picks: the integer part of r x quanti. A draw
// outside [0, 1), which only a broken or scripted source gives, still picks one: 1 and above
// (infinity too) the last, below 0 and NaN the first. quanti must be at least 1.
inline int IndiceCasuale(double r, int quanti)
{
    if (!(r > 0.0))
        return 0;
    if (r >= 1.0)
        return quanti - 1;
    // r x quanti can round up to quanti itself for r just below 1.
    return std::min(static_cast<int>(r * quanti), quanti - 1);
}

class CasualeUniforme : public Casuale
{
public:
    void Semina(std::uint64_t seme) override;
    double Estrai() override;

private:
    std::mt19937_64 generatore;
};
