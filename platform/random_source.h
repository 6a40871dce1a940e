#pragma once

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

class CasualeUniforme : public Casuale
{
public:
    void Semina(std::uint64_t seme) override;
    double Estrai() override;

private:
    std::mt19937_64 generatore;
};
