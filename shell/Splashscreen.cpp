/*
 * Runs the splash scene from launch to the hand-over. Start-up sends the analytics properties,
 * begins loading scene 1 with its activation held and times two sounds; the end of the splash
 * animation then releases that load or shows the gift scene. The steps share the pending load in
 * _asyncOperation, which may switch scenes only once its allowSceneActivation is true.
 */
#include "shell/Splashscreen.h"

#include <algorithm>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "localisation/LocalizationManager.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "services/RemotePersonalizer.h"
#include "services/UserAnalyticsTracker.h"
#include "shell/DeepLinkUtility.h"
#include "shell/GeneralTransformManager.h"
#include "shell/RateUsManager.h"

using namespace host;

void Splashscreen::OnCreate() {
    RateUsManager();
    if (System::Get().platform == Platform::IPhone)
        SceneObject::Create("DeepLink").AddComponent<DeepLinkUtility>();
    AnalyticsBase();
}

void Splashscreen::OnStart() {
    AnalyticsBase();
    UserAnalyticsTracker::StartRequest();
    Loading();
    PlayClip(2);
    float length = 0;
    if (auto* ac = audioController.get(); ac && ac->audioClips.size() > 2 && ac->audioClips[2])
        length = ac->audioClips[2]->length;
    // The callback looks the component up again when it fires, so nothing plays if the splash is
    // gone by then. The wait is 1.5 times clip 2: a 2 second clip puts clip 3 at 3 seconds, and a
    // missing clip leaves the wait at 0.
    Ref<Splashscreen> self(*this);
    Animation::AnimationController().WaitFor(
        *this,
        [self] {
            if (auto* s = self.get()) s->PlayClip(3);
        },
        1.5f * length);
    ScaleBackgound();
}

void Splashscreen::PlayClip(int index) {
    auto* source = audioSource.get();
    auto* ac = audioController.get();
    // A missing source, list or clip makes the call a silent no-op. Only the upper bound is
    // tested, so index must not be negative.
    if (!source || !ac || index >= int(ac->audioClips.size()) || !ac->audioClips[index]) return;
    source->PlayOneShot(ac->audioClips[index]);
}

void Splashscreen::AnalyticsBase() {
    auto& product = Services::Get().productAnalytics();
    auto& s = settings();
    // The project key is configuration, never part of the code.
    product.Initialize(s.GetString("ProductAnalyticsKey", ""));
    product.SetSessionTracking(true);
    const std::string today = UserAnalyticsTracker::Today();
    if (!s.HasKey("FirstOpen")) s.SetString("FirstOpen", today);
    s.SetInt("AppOpendCount", s.GetInt("AppOpendCount", 1));
    product.SetUserProperty("last_open_date", s.GetString("LastOpenedDate", today));
    s.SetString("LastOpenedDate", today);
    product.SetUserProperty("first_app_opened", s.GetString("FirstOpen", ""));
    product.SetUserProperty("language", LocalizationManager::GetLeng());
    product.SetUserProperty("app_opened_count", (long long)s.GetInt("AppOpendCount", 1));
    product.SetUserProperty("mutted", AudioManager::audioMute());
}

void Splashscreen::Loading() {
    if (auto* registry = GeneralTransformManager::instance().get())
        registry->Deactivete("Menu", true, false, true);
    _asyncOperation = Host::Current().scenes().LoadAsync(1, LoadMode::Single);
    _asyncOperation->allowSceneActivation = false;
}

void Splashscreen::OnAnimationComplete() {
    Log::Info("AnimatonDone");
    Log::Info(std::string("willOpenGift ") + (willOpenGift ? "True" : "False"));
    auto* registry = GeneralTransformManager::instance().get();
    if (!willOpenGift) {
        bool registered = registry && registry->TryFind("Menu");
        Transform* root = registry ? registry->Activate("Menu", true) : nullptr;
        // If no load is pending yet, it is begun here so that the next line has an operation to
        // release.
        if (!_asyncOperation) Loading();
        _asyncOperation->allowSceneActivation = true;
        if (registered && root && root->childCount() > 0) root->GetChild(0)->object().SetActive(true);
    } else if (auto* gift = giftScene.get()) {
        gift->SetActive(true);
        if (auto* animator = gift->GetComponentInChildren<SpriteAnimator>())
            animator->SetBool("Winter", true);
    }
    // The routine also releases the load, which matters when willOpenGift is set but there is no
    // gift scene to show. With both present, this method leaves the load held.
    if (!giftScene)
        StartRoutine(WaitForRemote());
    else if (registry)
        registry->Deactivete("Splash", true, false, true);
}

Routine Splashscreen::WaitForRemote() {
    const float started = Time::time();
    // Ends at whichever comes first, the remote data or the 5 second limit, so a failed fetch
    // cannot hold the scene back for good.
    while (!RemotePersonalizer::isRemoteLoaded() && Time::time() - started <= 5)
        co_await NextFrame{};
    if (!_asyncOperation) Loading();
    _asyncOperation->allowSceneActivation = true;
}

void Splashscreen::ScaleBackgound() {
    auto* cam = camera.get();
    auto* bg = background.get();
    if (!cam || !bg) return;
    Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0});
    Vector3 hi = cam->ViewportToWorldPoint({1, 1, 0});
    Bounds b = bg->bounds();
    // A background without a picture has no size to cover the view with.
    if (b.size.x <= 0 || b.size.y <= 0) return;
    // The larger ratio covers the view both ways and lets the other side overhang. A 16 by 9 view
    // over an 8 by 6 picture gives max(1.5, 2) = 2, so the picture becomes 16 by 12.
    float factor = std::max((hi.y - lo.y) / b.size.y, (hi.x - lo.x) / b.size.x);
    bg->transform().SetLocalScale(bg->transform().localScale() * factor);
}
