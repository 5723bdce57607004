#include "workshop/wash/Brush.h"

#include "platform/core/Host.h"

namespace {
struct BrushState {
    int windowsCount = 0;
};
} // namespace

int& Brush::windowsCount() {
    return host::Host::Current().State<BrushState>().windowsCount;
}

Brush::Brush(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
             host::Transform&, host::Transform*, host::Transform& icon, HowToPlay* howToPlay,
             GameSoundController* gameSoundController, host::Transform* costTab,
             std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)) {
    washingIntrument = WashingIntrument::window_cleaner;
}

void Brush::Start() {
    Instrument::Start();
}
void Brush::Hide() {
    Instrument::Hide();
}
void Brush::Update() {
    Drug(false);
    Instrument::Update();
}
