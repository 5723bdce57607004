/*
 * Draws integers, floats and points from four 64-bit words of state. The seed is spread over the
 * words, NextU64 advances them, and the other draws build on it. Random forwards to one shared
 * Rng, so a draw by one caller shifts what later callers get.
 */
#include "platform/math/Random.h"

#include <algorithm>

namespace host {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t v, int k) {
    return (v << k) | (v >> (64 - k));
}

} // namespace

Rng::Rng(std::uint64_t seed) {
    // SplitMix advances seed on each pass, so the words differ and cannot all be zero, a state
    // NextU64 could never leave.
    for (auto& s : s_)
        s = SplitMix(seed);
}

std::uint64_t Rng::NextU64() {
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes; the updates below depend on their order.
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// bound must not be zero; both Next overloads check first. For bound 6, 2^64 mod 6 is 4, so draws
// 0 to 3 are repeated.
std::uint64_t Rng::Below(std::uint64_t bound) {
    // Drop the first 2^64 mod bound values so every residue is equally likely.
    std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t r;
    do
        r = NextU64();
    while (r < threshold);
    return r % bound;
}

int Rng::Next(int maxExclusive) {
    return maxExclusive <= 0 ? 0 : static_cast<int>(Below(maxExclusive));
}

int Rng::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span between two ints may not fit an int.
    auto span = static_cast<std::uint64_t>(std::int64_t(maxExclusive) - minInclusive);
    return static_cast<int>(std::int64_t(minInclusive) + std::int64_t(Below(span)));
}

double Rng::NextDouble() {
    // Keeps 53 bits, all that a double holds exactly, so the result stays below 1.
    return double(NextU64() >> 11) * 0x1.0p-53;
}

float Rng::NextFloat01Inclusive() {
    return float(NextU64() >> 40) / 16777215.0f;
}

Rng& Random::Shared() {
    static Rng rng;
    return rng;
}

void Random::Seed(std::uint64_t seed) {
    Shared() = Rng(seed);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (minInclusive == maxInclusive) return minInclusive;
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding must not step past either bound.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    return Shared().NextFloat01Inclusive();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // Braces fix the draw order as x, y, z, which keeps seeded sequences repeatable. Points
        // outside the sphere are redrawn, so the number of draws varies.
        Vector3 p{Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Value() * 2 - 1, Value() * 2 - 1};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

} // namespace host
