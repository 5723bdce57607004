/*
 * Decides when to prompt for an update and carries out the player's choice. Start and each return
 * from pause lead through a one second delay to a check, which asks the store on Android and
 * compares version strings elsewhere. Store answers arrive by callback, so routines poll a shared
 * answer once a frame. Showing and closing the prompt flip ScreenScroll::menuActive, so the two
 * must stay paired.
 */
#include "shell/UpdateManager.h"

#include <memory>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/RateUsManager.h"
#include "shell/ScreenScroll.h"

using namespace host;

void UpdateModalVIew::OnCreate() {
    if (System::Get().platform == Platform::Android) appUpdateManager = true;
}

void UpdateModalVIew::OnStart() {
    ScreenBase::OnStart();
    if (auto* m = modal.get()) ScaleByScreenSize(0.5f * float(Screen::height()), *m, {0, 1}, 1, true, 0, 100);
    CheckLater();
}

void UpdateModalVIew::OnAppPause(bool paused) {
    if (!paused) CheckLater();
}

void UpdateModalVIew::CheckLater() {
    Ref<UpdateModalVIew> self(*this);
    Animation::AnimationController().WaitFor(
        *this,
        [self] {
            if (auto* s = self.get()) s->Check();
        },
        1);
}

void UpdateModalVIew::Check() {
    if (System::Get().platform == Platform::Android) {
        StartRoutine(AndroidCheck());
        return;
    }
    if (IsNewer(System::Get().appVersion, settings().GetString("App_version", ""))) ShowModal();
}

namespace {
// Filled by the store's callback and polled by a routine. The callback writes info before done, so
// a reader that sees done can use info.
struct UpdateAnswer {
    bool done = false;
    System::UpdateInfo info;
};

// The callback shares ownership of the answer, so a late reply still has somewhere to write if the
// waiting routine has ended.
std::shared_ptr<UpdateAnswer> AskForUpdate() {
    auto answer = std::make_shared<UpdateAnswer>();
    System::Get().RequestUpdateInfo([answer](const System::UpdateInfo& info) {
        answer->info = info;
        answer->done = true;
    });
    return answer;
}

// The logs of an update query; whether an immediate update can start.
bool Offered(const System::UpdateInfo& info) {
    if (info.errorCode == 2) Log::Info("there is some errors");
    // Any non-zero code counts as no update; code 2 only adds a log line before this one.
    if (info.errorCode != 0) {
        Log::Info("there is no update for now");
        return false;
    }
    return info.updateAvailable && info.immediateAllowed;
}
} // namespace

Routine UpdateModalVIew::AndroidCheck() {
    auto answer = AskForUpdate();
    while (!answer->done)
        co_await NextFrame{};
    if (Offered(answer->info)) ShowModal();
}

void UpdateModalVIew::ShowModal() {
    ScreenScroll::menuActive() = false;
    if (auto* b = background.get()) b->SetActive(true);
    if (auto* m = modal.get()) m->object().SetActive(true);
}

void UpdateModalVIew::CloseModal() {
    if (auto* b = background.get()) b->SetActive(false);
    if (auto* m = modal.get()) m->object().SetActive(false);
    ScreenScroll::menuActive() = true;
}

// The prompt closes before the store is asked, so menuActive is restored even if the update turns
// out not to be available.
void UpdateModalVIew::OnStartUpdate() {
    CloseModal();
    StartRoutine(StoreUpdate());
    AnalyticsGameEmpty::instant().VersionUpdateAccepted();
}

Routine UpdateModalVIew::StoreUpdate() {
    if (System::Get().platform == Platform::Android) {
        // The info from the earlier check was not kept, so the store is asked again, and the
        // routine ends quietly if the offer is gone.
        auto answer = AskForUpdate();
        while (!answer->done)
            co_await NextFrame{};
        if (!Offered(answer->info)) co_return;
        auto started = std::make_shared<bool>(false);
        // The callback's result is ignored: success or failure alike ends the wait below.
        System::Get().StartImmediateUpdate(answer->info, [started](bool) { *started = true; });
        while (!*started)
            co_await NextFrame{};
    } else {
        System::Get().OpenURL(storelinks::StorePage());
        co_await NextFrame{};
    }
}

// Differs from Close only in the analytics event it reports.
void UpdateModalVIew::Cancel() {
    AnalyticsGameEmpty::instant().VersionUpdateCanceled();
    CloseModal();
}

void UpdateModalVIew::Close() {
    AnalyticsGameEmpty::instant().VersionUpdateClosed();
    CloseModal();
}
