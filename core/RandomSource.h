// The program's one source of random numbers, seedable so that runs can be repeated.
#pragma once
#include <cstdint>
#include <random>

class RandomSource {
public:
    RandomSource() = default;
    explicit RandomSource(std::uint32_t seed) : m_engine(seed) {}
    void Randomize(std::uint32_t seed) { m_engine.seed(seed); }
    // A number from 0 up to but not including 1.
    double Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine{5489u};
};
