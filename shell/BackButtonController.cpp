/*
 * Keeps one registered controller alive across scenes and gives it a new button whenever the
 * active scene changes. The scene event leads through Init to ButtonInit, which copies the
 * template, sizes and shows it, works out the scene to return to and attaches the press action. A
 * press then records that the player went back and loads that scene. StandIn and PrepareStandIn
 * let a scene use its own button in place of this one. Registration and click flags live in host
 * state, shared by all controllers.
 */
#include "shell/BackButtonController.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"
#include "progression/GiftsManager.h"
#include "services/AnalyticsGameEmpty.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct BackButtonControllerState {
    host::Ref<BackButtonController> instance;
    // Set by a press and cleared by the next ButtonInit.
    bool backClicked = false;
    bool back = false;
};
} // namespace

host::Ref<BackButtonController>& BackButtonController::instance() {
    return host::Host::Current().State<BackButtonControllerState>().instance;
}
bool& BackButtonController::backClicked() {
    return host::Host::Current().State<BackButtonControllerState>().backClicked;
}
bool& BackButtonController::back() {
    return host::Host::Current().State<BackButtonControllerState>().back;
}

void BackButtonController::OnCreate() {
    // The first controller wins. A later one removes its object and returns before subscribing, so
    // a scene change is not handled twice.
    if (instance() && instance().get() != this) {
        Destroy(object());
        return;
    }
    instance() = *this;
    object().KeepAcrossScenes();
    // The one registered controller listens; the subscription goes with its object.
    Host::Current().scenes().activeChanged.Add(*this, [](int from, int to) {
        // The event reports old then new, while Init takes new then old. The controller is looked
        // up at call time, so the handler follows the current registration.
        if (auto* c = instance().get()) c->Init(to, from);
    });
    back() = true;
}

// Hidden in scenes 0, 1, 7, 17 and 18, and for negative numbers.
bool BackButtonController::ShownIn(int scene) {
    return (scene >= 2 && scene <= 6) || (scene >= 8 && scene <= 16) || scene > 18;
}

void BackButtonController::ShowBackButton(bool enable) {
    if (auto* r = rectTransform.get()) r->object().SetActive(enable);
}

void BackButtonController::ShowButton(std::function<void()> action) {
    ShowBackButton(true);
    if (auto* b = backButton.get()) {
        // Earlier actions are dropped, including the default return to the previous scene, so a
        // press runs the given one alone.
        b->onClick.Clear();
        b->onClick.Add(std::move(action));
    }
}

void BackButtonController::Init(int currentSceneIntex, int previus) {
    ButtonInit(currentSceneIntex, previus, [this] { OnBackButtonClicked(); });
}

void BackButtonController::ButtonInit(int currentSceneIntex, int previus, std::function<void()> action) {
    backClicked() = false;
    // Unlike OnCreate, the caller wins here: the registered controller's object is destroyed and
    // this one takes its place.
    if (instance() && instance().get() != this) {
        Destroy(instance()->object());
        instance() = *this;
    }
    // Cleared first, so that without a template or a child the steps below find null rather than
    // the previous scene's button.
    rectTransform = nullptr;
    backButton = nullptr;
    if (auto* tpl = buttonTemplate.get()) {
        SceneObject& copy = Instantiate(*tpl, Vector3{0, 0, 0}, Quaternion::Identity());
        if (Transform* child = copy.transform().GetChild(0)) {
            rectTransform = child->object().GetComponent<RectTransform>();
            backButton = child->object().GetComponent<Button>();
        }
    }
    RectSizeing();
    ShowBackButton(ShownIn(currentSceneIntex));

    // The scene just left is the default; a marker in the active scene can override it. If several
    // markers match, the last one found counts.
    int target = previus;
    auto markers = FindAllWithTag("SceneType");
    Scene* active = Host::Current().scenes().Active();
    SceneObject* marker = nullptr;
    for (auto* m : markers)
        if (m->scene() == active) marker = m;
    if (marker) {
        const std::string& name = marker->name;
        auto first = name.find('_');
        if (first != std::string::npos) {
            // The number sits between the first and second underscore, or runs to the end:
            // "Type_3_x" and "Type_3" both give 3.
            auto end = name.find('_', first + 1);
            std::string piece =
                name.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
            int parsed = 0;
            auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parsed);
            // The whole piece must be a number. "Type_3a" or a value too large for int logs a
            // warning and keeps the default.
            if (ec == std::errc() && p == piece.data() + piece.size())
                target = parsed;
            else
                Log::Warning("SceneType marker '" + name + "' names no scene number");
        }
    }
    if (target == 0) settings().DeleteKey("Menu_Pos");
    previusSceneIndex = target;
    if (auto* b = backButton.get()) b->onClick.Add(std::move(action));
}

// Runs every frame, so a position or size set elsewhere on this rectangle does not last. The ratio
// is a whole-number division: 1080x1920 gives q = 1, x = 1 and a side of 40, while 1080x2160 gives
// q = 2, x = 0.5 and a side of 45. Landscape gives q = 0, which is treated as x = 1.
void BackButtonController::RectSizeing() {
    auto* r = rectTransform.get();
    if (!r) return;
    int w = Screen::width(), h = Screen::height();
    int q = w != 0 ? h / w : 0;
    float x = q == 0 ? 1.0f : Mathf::Clamp01(1.0f / float(q));
    r->SetAnchoredPosition({68.6f - 25 * x, 20.9f * x - 50.9f});
    float side = 50 - 10 * x;
    r->SetSize({side, side});
}

// All bookkeeping comes before Load, so it is in place however soon the scene change takes effect.
void BackButtonController::OnBackButtonClicked() {
    GiftsManager::ResetProcess(); // a show cut short by leaving must not block the next
    backClicked() = true;
    AnalyticsGameEmpty::instant().backed = true;
    settings().SetInt("Menu_next", 1);
    AnalyticsGameEmpty::instant().GameFinished(true, false, false);
    Host::Current().scenes().Load(previusSceneIndex);
}

// Either side may be missing: without an app button the own one shows where it was authored, and
// without an own one the app's is still switched. The placement is copied once, at the call.
void BackButtonController::StandIn(host::RectTransform* own, bool show) {
    BackButtonController* app = instance().get();
    host::RectTransform* appRect = app ? app->rectTransform.get() : nullptr;
    if (own) {
        if (show && appRect) {
            // Anchors go first because the anchored position is measured from them.
            own->anchorMin = appRect->anchorMin;
            own->anchorMax = appRect->anchorMax;
            own->sizeDelta = appRect->sizeDelta;
            own->SetAnchoredPosition(appRect->anchoredPosition());
        }
        own->object().SetActive(show);
    }
    if (app) app->ShowBackButton(!show);
}

// The search starts at the parent and stops at the nearest canvas; one that is already a root is
// left alone. Call it once per button, as each call adds another press action.
void BackButtonController::PrepareStandIn(host::RectTransform& own, std::function<void()> onPress) {
    host::Transform* canvas = own.transform().parent();
    while (canvas && !canvas->object().GetComponent<host::Canvas>())
        canvas = canvas->parent();
    if (canvas && canvas->parent()) {
        canvas->SetParent(nullptr, false);
        canvas->object().GetComponent<host::Canvas>()->Fit();
    }
    if (auto* button = own.object().GetComponent<host::Button>()) button->onClick.Add(std::move(onPress));
    own.object().SetActive(false);
}
