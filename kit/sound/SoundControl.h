#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The stand-alone sound switch stored under "Sound_Off": pauses all audio while off.
class SoundControl : public host::Component {
public:
    host::Ref<host::SceneObject> sound; // authored: its first child marks the sound as off

    bool soundState() const;
    void soundState(bool off);

    void SoundOff(bool off);
    void changeSoundState();

    void OnCreate() override;
};
