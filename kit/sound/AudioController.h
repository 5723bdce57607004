#pragma once
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

// Restarts the music when its scene starts; the splash reads its clips 2 and 3.
class AudioController : public host::Component {
public:
    std::vector<host::AudioClip> audioClips; // authored
    host::AudioClip mainMusic;               // authored, not read here
    host::AudioClip gameMusic;               // authored, not read here

    void OnStart() override;
};
