/*
 * Makes seeds and draws numbers within a range from one generator, so results depend on the seed
 * and the order of calls.
 */
#include "engine/services/Random.h"

#include <chrono>

namespace engine {

std::uint64_t Random::FreshSeed() {
    std::random_device entropy;
    const auto high = static_cast<std::uint64_t>(entropy()) << 32;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The multiplication carries the fast-changing low clock bits into the upper half as well.
    return (high | entropy()) ^ (now * 0x9E3779B97F4A7C15ull);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const auto bits = static_cast<std::uint32_t>(_engine() % ((1u << 24) + 1));
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Computed in 64 bits because the distance between two ints may not fit an int. For 3 and 6
    // the span is 3, and remainders 0 to 2 give 3 to 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(_engine() % span));
}

}  // namespace engine
