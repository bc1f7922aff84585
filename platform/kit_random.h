// The kit's random numbers: MT19937 with a mapping to [0, n] that is the same
// on every standard library, so that generated stages are reproducible.
#pragma once

#include <cstdint>
#include <random>

class KitRandom {
public:
    void Seed(uint32_t seed) { m_engine.seed(seed); }
    int UpTo(int n);

private:
    std::mt19937 m_engine{5489u};
};
