#pragma once
#include "platform/audio/Audio.h"

namespace host {

// Plays the host's voices through an SDL audio device. Where there is no device the host
// keeps its silent backend.
class SdlAudio : public AudioBackend {
public:
    static bool Start();
    ~SdlAudio() override;
    void Update(const std::vector<Voice>& voices, bool paused, float realDelta) override;

private:
    unsigned device_ = 0;
    int rate_ = 22050;
};

} // namespace host
