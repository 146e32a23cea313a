#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform random numbers, so a run can be repeated.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed), _seed(seed) {}
    void Seed(std::uint64_t seed) {
        _seed = seed;
        _engine.seed(seed);
    }
    std::uint64_t seed() const { return _seed; }
    // A seed that differs from launch to launch: the system's entropy, mixed with the clock
    // where the entropy source is weak.
    static std::uint64_t FreshSeed();

    // Both ends included.
    float Range(float min, float max);
    // The maximum is excluded; answers `min` when the range is empty.
    int Range(int min, int max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 _engine;
    std::uint64_t _seed;
};

}  // namespace engine
