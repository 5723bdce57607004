#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"

// How the car reaches the app's sounds without depending on the sound kit: whoever owns the
// sounds (the content wiring a game) fills these in. Unset hooks leave the car silent.
struct CarSound {
    // Plays a named one-shot on the scene's named-sound player.
    static std::function<void(host::Component& gameSound, const std::string& name)>& playNamed();
    // Plays effect `index` of the app's sound manager; the clip's length when one played.
    static std::function<std::optional<float>(int index)>& playEffect();
    // The app's global mute flag.
    static std::function<bool()>& globalMute();

    static void PlayNamed(host::Component* gameSound, const std::string& name) {
        if (gameSound && playNamed()) playNamed()(*gameSound, name);
    }
};
