#pragma once
#include <cstdint>
#include <string>

namespace vroomtest {

// One run of the scripted player (app::Autoplay) from the splash, on a host and data folder of
// its own, with a digest of what it did: the car's position in every frame, the settings it
// leaves and the analytics log, with calendar dates blanked. The same seed gives the same digest.
struct AutoplayRun {
    bool succeeded = false;
    std::string failure;
    int levels = 0;
    long frames = 0;
    std::uint64_t digest = 0;
};

AutoplayRun RunAutoplay(std::uint64_t seed, int game = 5);

// The text with its calendar dates and timestamps replaced by a fixed word.
std::string WithoutClock(const std::string& text);

} // namespace vroomtest
