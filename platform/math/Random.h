#pragma once
#include <concepts>
#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace host {

// Our own generator (xoshiro256**, seeded through splitmix64), so a seed gives the same
// sequence on every platform and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0);

    std::uint64_t NextU64();
    int Next(int maxExclusive);                   // 0 <= k < max; 0 when max <= 0
    int Next(int minInclusive, int maxExclusive); // min when max <= min
    double NextDouble();                          // [0, 1)
    float NextFloat01Inclusive();                 // [0, 1], both ends reachable

private:
    std::uint64_t Below(std::uint64_t bound); // unbiased, 0 <= k < bound
    std::uint64_t s_[4];
};

// Process-wide generator for game code.
class Random {
public:
    static Rng& Shared();
    static void Seed(std::uint64_t seed);

    // Any integer types, so Range(0, list.size()) stays an int draw; mixed with floats picks
    // the float form.
    template <std::integral A, std::integral B> static int Range(A minInclusive, B maxExclusive) {
        return Shared().Next(static_cast<int>(minInclusive), static_cast<int>(maxExclusive));
    }
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // [0, 1]
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
};

} // namespace host
