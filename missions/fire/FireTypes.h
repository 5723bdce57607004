#pragma once
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// The fire engine's two looping clips.
struct FireSounds {
    host::AudioClip homeFire;     // a burning house
    host::AudioClip extinguisher; // a tool spraying
};

// The tool in hand in the house fire close-up.
enum class FirePutOutIntrument : int { none = 0, sprey = 1, shlang = 2 };

// The firemen aboard the truck: one list shared by the pick-up, the taker and the close-up.
using TransformList = std::shared_ptr<std::vector<host::Ref<host::Transform>>>;
