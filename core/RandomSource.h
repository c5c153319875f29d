// The program's one source of random numbers, seedable so that runs can be repeated.
#pragma once
#include <cstdint>
#include <random>

class RandomSource {
public:
    RandomSource() = default;
    explicit RandomSource(std::uint32_t seed) : m_engine(seed) {}
    void Randomize(std::uint32_t seed) { m_engine.seed(seed); }
    // A number from 0 up to but not including 1: the engine's top 24 bits, exact in single precision,
    // so a seed gives the same numbers with every standard library.
    double Rnd() { return double(m_engine() >> 8) / 16777216.0; }

private:
    std::mt19937 m_engine{5489u};
};
