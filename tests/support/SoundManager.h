#pragma once
#include <string>
#include <vector>

#include "kit/sound/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"

namespace vroomtest {

// A bare sound manager in the scene, as the game's own would stand: an object "AudioManager"
// with its source, holding `clips` as its indexed effects.
inline AudioManager& AddSoundManager(std::vector<host::AudioClip> clips) {
    auto& sound = host::SceneObject::Create("AudioManager");
    sound.AddComponent<host::AudioSource>();
    auto& manager = sound.AddComponent<AudioManager>();
    manager.audioClips = std::move(clips);
    return manager;
}

// `count` silent effects "Fx0", "Fx1", ... of 0.2 s: enough for a manager whose plays are logged.
inline std::vector<host::AudioClip> SilentEffects(int count) {
    std::vector<host::AudioClip> out;
    for (int i = 0; i < count; ++i)
        out.push_back(host::MakeClip("Fx" + std::to_string(i), 0.2f));
    return out;
}

} // namespace vroomtest
