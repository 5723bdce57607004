#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"

// The scene's day/night switch. Every scene starts by day; nothing is stored.
class NightModeController : public host::Component {
public:
    static host::Ref<NightModeController>& instante();

    host::Event<bool> ModeChanged; // the new night state
    bool turnedOn = false;
    host::Color dayColor{0.55f, 0.80f, 0.95f, 1};   // authored
    host::Color nightColor{0.08f, 0.10f, 0.25f, 1}; // authored
    host::Ref<host::Camera> skyCamera;              // authored
    bool inProcess = false;

    // The night button: flips the mode unless a change is still under way.
    void ChangeMode();

    void OnCreate() override;

private:
    host::Routine SkyChange();
};
