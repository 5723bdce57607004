#include "shell/SceneButton.h"

#include <cmath>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace host;

// --- ClickHandlers ------------------------------------------------------------------------

ClickHandlers::Token ClickHandlers::Add(std::function<void()> handler) {
    auto e = std::make_shared<Entry>();
    e->token = ++next_;
    e->handler = std::move(handler);
    entries_.push_back(e);
    return e->token;
}

ClickHandlers::Token ClickHandlers::Add(const Tracked& owner, std::function<void()> handler) {
    Token t = Add(std::move(handler));
    entries_.back()->owner = owner.LifeToken();
    entries_.back()->owned = true;
    return t;
}

void ClickHandlers::Remove(Token token) {
    for (auto& e : entries_)
        if (e->token == token) e->removed = true;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

void ClickHandlers::Clear() {
    for (auto& e : entries_)
        e->removed = true;
    entries_.clear();
}

bool ClickHandlers::Empty() const {
    return Count() == 0;
}

std::size_t ClickHandlers::Count() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        n += Live(*e) ? 1 : 0;
    return n;
}

void ClickHandlers::Raise() {
    auto snapshot = entries_; // handlers may add, remove or swap the list
    for (auto& e : snapshot)
        if (Live(*e) && e->handler) e->handler();
}

ClickHandlers::List ClickHandlers::Take() {
    List out;
    for (auto& e : entries_)
        if (Live(*e)) out.push_back(e);
    Clear();
    return out;
}

void ClickHandlers::Put(List list) {
    Clear();
    for (auto& e : list)
        e->removed = false; // set aside, not removed
    entries_ = std::move(list);
}

// --- SceneButton --------------------------------------------------------------------------

namespace {
// The primary pointer's point in the world.
Vector2 PointerInWorld(Camera& cam) {
    Vector3 p = cam.ScreenToWorldPoint(Input::mousePosition());
    return {p.x, p.y};
}

// The collider under the primary pointer, as the physics point test answers.
Collider* ColliderUnderPointer() {
    Camera* cam = Camera::main();
    return cam ? Physics::OverlapPoint(PointerInWorld(*cam)) : nullptr;
}

// The first button collider under the primary pointer. Colliders that are no button (trigger
// zones, coins, a car's box) never take a tap from a button drawn over them: made earlier,
// they come first in the point test, and the child's tap on what it sees would go nowhere.
Collider* ButtonUnderPointer() {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    for (Collider* hit : Physics::OverlapPointAll(PointerInWorld(*cam)))
        for (auto* button : hit->object().GetComponents<SceneButton>())
            if (button->isActiveAndEnabled()) return hit;
    return nullptr;
}
} // namespace

void SceneButton::OnStart() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (auto* c = GetComponent<Collider>()) {
        collider = *c;
        phisicsDetect = true;
    }
    rigidbodyDetect = GetComponent<Body>() != nullptr;
}

void SceneButton::OnFrame() {
    if (!Input::GetMouseButtonDown(0)) return;
    if (!collider) {
        if (auto* c = GetComponent<Collider>()) collider = *c;
        return;
    }
    if (!phisicsDetect) return;
    if (ButtonUnderPointer() == collider.get()) OnClick.Raise();
}

void SceneButton::Lock(UnlockAction Unlock, int price) {
    cost = price;
    // A second lock before the first was paid replaces the price; it does not stack a
    // second payment in front of the handlers.
    if (!locked_) {
        remembered_ = OnClick.Take();
        locked_ = true;
        ++*lockGeneration_;
    }
    Ref<SceneButton> self(*this);
    std::weak_ptr<int> generation = lockGeneration_;
    int lockId = *lockGeneration_;
    Restore restore = [self, generation, lockId] {
        auto* b = self.get();
        auto g = generation.lock();
        if (!b || !g || *g != lockId || !b->locked_) return;
        b->locked_ = false;
        b->OnClick.Put(std::move(b->remembered_));
        b->remembered_.clear();
    };
    OnClick.Clear();
    OnClick.Add([Unlock, restore] {
        if (Unlock) Unlock(restore);
    });
}

// --- MainManu -----------------------------------------------------------------------------

void MainManu::OnStart() {
    Animation::AnimationController animation;
    for (std::size_t k = 0; k < menuIteams.size(); ++k) {
        Transform* t = menuIteams[k].transform.get();
        if (!t) continue;
        t->SetLocalScale({0.01f, 0.01f, 0.01f});
        auto& button = t->object().AddComponent<SceneButton>();
        Ref<MainManu> self(*this);
        button.OnClick.Add([self, k] {
            if (auto* m = self.get()) m->Open(k);
        });
        Ref<Transform> item(*t);
        animation.ScaleMove(*this, *t, {1.1f, 1.1f, 1.1f}, 1, [self, item] {
            if (self && item) Animation::AnimationController().ScaleMove(*self, *item, Vector3::one(), 1);
        });
    }
}

void MainManu::Open(std::size_t k) {
    if (!menuActive || k >= menuIteams.size()) return;
    Host::Current().scenes().LoadAsync(menuIteams[k].loadScene, LoadMode::Single);
    for (auto& item : menuIteams)
        if (auto* t = item.transform.get())
            for (auto* b : t->object().GetComponents<SceneButton>())
                Destroy(*b);
}

// --- Airplane::SceneButton ----------------------------------------------------------------

namespace Airplane {

namespace {
constexpr float kHalfPi = 1.5707964f;

// The airport toolkit's time-based scale: a quarter sine over speed / 5 seconds, one frame
// late, ending exactly on the target.
Routine ScaleTo(Ref<Transform> target, Vector3 finalScale, float speed) {
    co_await WaitSeconds{0};
    const float d = speed / 5;
    const Vector3 s = target->localScale();
    float t = 0;
    if (d > 0)
        while (t <= d) {
            target->SetLocalScale(s + (finalScale - s) * std::fabs(std::sin(t / d * kHalfPi)));
            co_await NextFrame{};
            t += Time::deltaTime();
        }
    target->SetLocalScale(finalScale);
}
} // namespace

void SceneButton::OnCreate() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (auto* r = spriteRenderer.get()) startClick = r->sprite;
    startScale = transform().localScale();
}

void SceneButton::OnFrame() {
    if (!Input::GetMouseButtonDown(0)) return;
    auto* own = GetComponent<Collider>();
    if (own && ColliderUnderPointer() == own) Press();
}

void SceneButton::OnDisable() {
    // Hiding the button stops its pulse; it must take presses again when shown.
    if (!object().activeInHierarchy()) animating_ = false;
}

void SceneButton::Press() {
    // A second tap while the pulse runs would raise the event twice.
    if (turnOff || animating_) return;
    animating_ = true;
    if (button) {
        if (auto* r = spriteRenderer.get()) r->sprite = spriteClick;
        StartRoutine(animations());
    } else {
        StartRoutine(Pulse());
    }
}

Routine SceneButton::animations() {
    animating_ = true;
    Ref<Transform> self(transform());
    co_await ScaleTo(self, startScale * 0.9f, 1);
    co_await ScaleTo(self, startScale, 0.5f);
    animating_ = false;
    myPressEvent.Raise();
    if (auto* r = spriteRenderer.get()) r->sprite = startClick;
}

Routine SceneButton::Pulse() {
    Ref<Transform> self(transform());
    co_await ScaleTo(self, startScale + Vector3{0.05f, 0.05f, 0.05f}, 1);
    co_await ScaleTo(self, startScale, 1);
    animating_ = false;
    myPressEvent.Raise();
}

} // namespace Airplane
