#pragma once
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

struct GameSoundItem {
    std::string name;
    host::AudioClip audioClip;
};

// A scene's named clips on a source of its own: one-shots and one loop. The source follows
// the global mute every frame.
class GameSoundController : public host::Component {
public:
    std::vector<GameSoundItem> gameSoundItems; // authored
    host::Ref<host::AudioSource> audioSource;  // authored

    host::AudioClip GetClip(const std::string& name) const;
    host::AudioClip Find(const std::string& name) const { return GetClip(name); }
    void Play(const std::string& name);
    void Play(host::AudioClip clip);
    void LoopPlay(host::AudioClip clip);
    void StopLoop(host::AudioClip clip);
    void ClearLoop();

    void OnFrame() override;
};
