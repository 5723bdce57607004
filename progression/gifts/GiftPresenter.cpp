#include "progression/gifts/GiftPresenter.h"

#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "shell/CustomSceneManager.h"

using namespace host;

namespace {
const char* const kDayKey = "Last_Played_Day_Of_Year";

// The host's calendar: the system's, or the one a run was started with.
int LocalDayOfYear() {
    return Time::LocalNow().tm_yday + 1;
}
} // namespace

namespace {
// Lives as long as the host: a clock set by one run is gone with it.
struct GiftPresenterState {
    std::function<int()> today = LocalDayOfYear;
};
} // namespace

std::function<int()>& GiftPresenter::today() {
    return Host::Current().State<GiftPresenterState>().today;
}

int GiftPresenter::lastPlayedDay() {
    return settings().GetInt(kDayKey, -1);
}

void GiftPresenter::lastPlayedDay(int day) {
    settings().SetInt(kDayKey, day);
}

void GiftPresenter::OnCreate() {
    currentDayOfYear = today() ? today()() : LocalDayOfYear();
    if (lastPlayedDay() >= currentDayOfYear) {
        Destroy(*this);
        return;
    }
    ShowGifts();
}

void GiftPresenter::ShowGifts() {
    CustomSceneManager::loadSceneAsync(
        *this, "Gift", [] { return true; },
        [this](std::shared_ptr<SceneOperation> operation) {
            if (operation) operation->allowSceneActivation = true;
            showGiftsEvent();
        },
        LoadMode::Additive, 0);
    lastPlayedDay(currentDayOfYear); // stored at the start: a load that never ends still serves the day
}
