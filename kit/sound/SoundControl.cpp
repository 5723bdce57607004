/*
 * Stores a flag where true means off and applies it to the marker child and the global pause. A
 * toggle stores first, then applies what it reads back.
 */
#include "kit/sound/SoundControl.h"

#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/storage/Settings.h"

using namespace host;

namespace {
constexpr const char* kSoundOff = "Sound_Off";
}

bool SoundControl::soundState() const {
    // A missing key reads as 0, so sound starts on.
    return settings().GetInt(kSoundOff, 0) != 0;
}

void SoundControl::soundState(bool off) {
    settings().SetInt(kSoundOff, off ? 1 : 0);
}

void SoundControl::SoundOff(bool off) {
    if (sound && sound->transform().childCount() > 0) sound->transform().GetChild(0)->object().SetActive(off);
    Audio::SetPaused(off);
}

void SoundControl::changeSoundState() {
    soundState(!soundState());
    SoundOff(soundState());
}

void SoundControl::OnCreate() {
    SoundOff(soundState());
}
