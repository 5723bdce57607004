/*
 * Keeps one registered controller per host and switches between day and night, telling listeners
 * through ModeChanged before the sky colour changes.
 */
#include "kit/night/NightModeController.h"

#include "platform/core/Host.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct NightModeControllerState {
    host::Ref<NightModeController> instante;
};
} // namespace

host::Ref<NightModeController>& NightModeController::instante() {
    return host::Host::Current().State<NightModeControllerState>().instante;
}

void NightModeController::OnCreate() {
    if (instante() && instante().get() != this) {
        host::Destroy(object());
        return;
    }
    instante() = this;
}

void NightModeController::ChangeMode() {
    if (inProcess) return;
    // Set before the event, so a listener that calls ChangeMode is ignored. SkyChange clears it a
    // frame later, which also drops a second press in the same frame.
    inProcess = true;
    turnedOn = !turnedOn;
    ModeChanged.Raise(turnedOn);
    StartRoutine(SkyChange());
}

host::Routine NightModeController::SkyChange() {
    if (skyCamera) skyCamera->backgroundColor = turnedOn ? nightColor : dayColor;
    co_await host::NextFrame{};
    inProcess = false;
}
