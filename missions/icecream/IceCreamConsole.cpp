/*
 * Holds the counter steps that both ice-cream cars share: looking up the console's parts, picking
 * the wanted ice cream, judging a choice, and showing and serving the customer. It keeps no state
 * of its own; a car stores the ConsoleParts from FindConsole and hands them back to the later
 * calls. Parts that were not found stay null, and the functions here test for that before using
 * them.
 */
#include "missions/icecream/IceCreamConsole.h"

#include <algorithm>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "missions/icecream/CharIcecream.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace IceCream {

namespace {

// Null for a null parent or an index past the last child, so lookups can be chained without tests
// between them. A negative index is not caught.
host::Transform* ChildAt(host::Transform* t, int index) {
    return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}

host::SpriteRenderer* RendererOf(host::Transform* t) {
    return t ? t->object().GetComponent<host::SpriteRenderer>() : nullptr;
}

void SetRenderer(const host::Ref<host::Transform>& t, bool on) {
    if (auto* r = RendererOf(t.get())) r->SetEnabled(on);
}

// Up to 1.1 at speed 0.3, then back to 1 at speed 0.1.
void Bounce(host::Component& host, host::Transform& choice) {
    host::Ref<host::Component> self(host);
    host::Ref<host::Transform> target(choice);
    // The shrink starts from the callback of the growth, because two scale moves at once would
    // compete for the same transform. Host and choice are held as Refs, as either may be gone by
    // then.
    Animation::AnimationController().ScaleMove(
        host, choice, host::Vector3::one() * 1.1f, 0.3f, [self, target] {
            if (self && target)
                Animation::AnimationController().ScaleMove(*self, *target, host::Vector3::one(), 0.1f);
        });
}

host::Routine WrongChoiceBack(host::Ref<host::Transform> choice) {
    co_await host::WaitRealSeconds{0.3f};
    SetRenderer(choice, true);
}

// The co_return makes this a coroutine, which gives RightChoice, itself a plain function, a
// finished routine to return.
host::Routine RightChoiceDone() {
    co_return;
}

} // namespace

bool ConsoleParts::Valid() const {
    // The sun and the waiting sign are left out of the test: the console works without them.
    return root && picture && cloud && wanted && choicesParent && !choices.empty();
}

ConsoleParts FindConsole(host::Transform* charecterIcescrem) {
    ConsoleParts parts;
    if (!charecterIcescrem) return parts;
    parts.root = charecterIcescrem;
    if (host::Transform* first = ChildAt(charecterIcescrem, 0)) parts.sun = first->FindChild("Sun");
    if (host::Transform* place = charecterIcescrem->FindChild("CharecterPoition"))
        parts.picture = ChildAt(place, 0);
    if (host::Transform* cloud = charecterIcescrem->FindChild("Cloud")) {
        parts.cloud = cloud;
        parts.wanted = ChildAt(cloud, 0);
        parts.waiting = ChildAt(cloud, 1);
    }
    if (host::Transform* row = charecterIcescrem->FindChild("Icecream")) {
        parts.choicesParent = row;
        // The order of the children fixes the index that each choice's tap handler later passes to
        // Choice.
        for (host::Transform* choice : row->children())
            parts.choices.emplace_back(choice);
    }
    return parts;
}

host::Sprite PickWanted(const std::vector<host::Sprite>& iceCream) {
    // An empty list gives a null sprite, which IsRight refuses, so no choice is right then.
    if (iceCream.empty()) return nullptr;
    return iceCream[host::Random::Range(0, iceCream.size())];
}

bool IsRight(const host::Transform& choice, const host::Sprite& wanted) {
    // Without the null test, a choice with an empty picture would match a missing wanted one.
    if (!wanted || choice.childCount() == 0) return false;
    auto* r = RendererOf(choice.GetChild(0));
    return r && r->sprite == wanted;
}

void ShowCustomer(const ConsoleParts& console, host::Transform& customer,
                  const std::function<void(host::Transform&, int)>& sortUp) {
    host::Transform* picture = console.picture.get();
    auto* own = customer.object().GetComponent<CharIcecream>();
    host::Transform* figure = own ? own->humanIcecream.get() : nullptr;
    if (!figure) {
        if (picture) picture->object().SetActive(true);
        return;
    }
    figure->object().SetActive(true);
    if (picture) {
        // The shared parent comes first, because the picture's local position means the same place
        // only under the same parent.
        figure->SetParent(picture->parent());
        figure->SetPosition(picture->position());
        figure->SetLocalPosition(picture->localPosition());
    }
    figure->SetLocalScale(host::Vector3::one());
    if (auto* r = figure->object().GetComponent<host::Renderer>()) r->sortingOrder = 23;
    // The figure's own parts draw over it: the first gets 24.
    if (sortUp) sortUp(*figure, 23);
}

void ServeCustomer(const ConsoleParts& console, host::Transform* customer,
                   const host::Ref<host::Transform>& partyParticle) {
    // A null customer makes a repeated serve do nothing.
    if (!customer) return;
    auto* own = customer->object().GetComponent<CharIcecream>();
    if (own && own->humanIcecream)
        host::Destroy(own->humanIcecream->object());
    else if (console.picture)
        console.picture->object().SetActive(false);
    auto* animator = customer->object().GetComponent<host::SpriteAnimator>();
    // A customer without an animator keeps its collider and gets neither sound nor particles.
    if (!animator) return;
    if (auto* audio = AudioManager::instance().get()) audio->PlayByIndex(3);
    animator->SetTrigger("Heppy");
    // Without its collider, the served customer can no longer be touched by the car.
    if (auto* collider = customer->object().GetComponent<host::Collider>()) host::Destroy(*collider);
    if (host::Transform* tpl = partyParticle.get())
        host::Instantiate(tpl->object(), customer->position(), tpl->rotation());
}

void RectSizeing(host::RectTransform* backconsole) {
    if (!backconsole) return;
    // A width of 0 is raised to 1 to keep the integer division below valid.
    int w = std::max(1, host::Screen::width());
    int quotient = host::Screen::height() / w;
    // Whole numbers on purpose: any landscape screen gives 0, and that counts as 1.
    float a = quotient == 0 ? 1.0f : std::clamp(1.0f / float(quotient), 0.0f, 1.0f);
    // On 1080 x 2400 the quotient is 2 and a = 0.5: position (56.1, -40.45), size 45. On 1920 x
    // 1080 the quotient is 0 and a = 1: position (43.6, -30), size 40.
    backconsole->SetAnchoredPosition({68.6f - 25 * a, -50.9f + 20.9f * a});
    backconsole->SetSize({50 - 10 * a, 50 - 10 * a});
}

host::Routine RightChoice(host::Component& host, const ConsoleParts& console, host::Transform& choice) {
    if (console.cloud)
        Animation::AnimationController().ScaleMove(host, *console.cloud, host::Vector3::zero(), 2);
    host::Ref<host::Transform> target(choice);
    // This switches off the renderer on the choice itself; the child picture that IsRight compares
    // is not touched.
    SetRenderer(target, false);
    Bounce(host, choice);
    return RightChoiceDone();
}

host::Routine WrongChoice(host::Component& host, host::Transform& choice) {
    host::Ref<host::Transform> target(choice);
    SetRenderer(target, false);
    Bounce(host, choice);
    return WrongChoiceBack(target);
}

} // namespace IceCream
