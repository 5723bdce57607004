/*
 * Sends sprites up from below the camera's view and bursts them on touch or by timer. The party
 * measures the view's edges in OnStart, may begin loading a scene, and makes items on a timer
 * while simulate is set. MakeItem copies the template and hands over sprites, order and exit
 * height, which the item's own OnStart and OnFrame then use. Items share one touch counter in the
 * host's state, zeroed when a party starts; from two touches on, the timed bursts stop. Explode
 * marks the item, which ends its rise and further touches, and leaves removal to animation
 * callbacks.
 */
#include "kit/celebration/PartyPostAction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct PartyPostActionState {
    int indownFromStart = 0;
};
} // namespace

int& PartyPostAction::indownFromStart() {
    return host::Host::Current().State<PartyPostActionState>().indownFromStart;
}

namespace {
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace

// --- the party ----------------------------------------------------------------------------

void PartyPostAction::OnStart() {
    indownFromStart() = 0;
    if (Camera* cam = Camera::main()) {
        const float w = float(Screen::width()), h = float(Screen::height());
        // startPos is the right edge of the view and endPos the left one, so MakeItem ranges from
        // endPos to startPos. Without a main camera the edges are left as they were.
        startPos = cam->ScreenToWorldPoint({w, 0, 0}).x;
        Vector3 low = cam->ScreenToWorldPoint({0, 0, 0});
        endPos = low.x;
        buttomPos = low.y;
        topPos = cam->ScreenToWorldPoint({0, h, 0}).y;
    } else {
        Log::Warning("PartyPostAction: no main camera");
    }
    Log::Info(Number(topPos));

    if (Transform* parent = transform().parent())
        for (Transform* child : parent->children())
            if (auto* sr = child->object().GetComponent<SpriteRenderer>();
                sr && sr->sprite && sr->sprite->name == "GM05")
                shadow = sr;

    if (loadMenu) PreloadMenu();

    if (shadow) {
        Color c = shadow->color;
        c.a = 0;
        shadow->color = c;
        if (sortShadow) shadow->sortingOrder = 25;
        // The closing callback of this fade turns simulate on, so items wait for it unless
        // simulate was already set. With no shadow found, simulate keeps its value.
        Ref<SpriteRenderer> fade = shadow;
        Ref<PartyPostAction> self(this);
        Animation::AnimationController().PropertyAnimation(
            *this, nullptr,
            [fade](float f) {
                if (!fade) return;
                Color k = fade->color;
                k.a = f;
                fade->color = k;
            },
            0.4f, 0, 1,
            [self] {
                if (self) self->simulate = true;
            },
            0.01f);
    }
}

void PartyPostAction::PreloadMenu() {
    auto markers = FindAllWithTag("SceneType");
    if (markers.empty()) {
        // Nothing to open: the party plays on without the preload.
        Log::Warning("PartyPostAction: no SceneType marker, no scene to open");
        return;
    }
    const std::string& name = markers.back()->name;
    // The number sits between the first underscore and the next one or the end: Menu_7_x gives 7.
    // For Menu_7a, from_chars stores 7 but stops at the a, so the result is put back to -1. A
    // missing underscore, no digits or an overflow also end at -1.
    const auto cut = name.find('_');
    int number = -1;
    if (cut != std::string::npos) {
        const char* first = name.data() + cut + 1;
        const char* last = name.data() + name.size();
        const char* stop = std::find(first, last, '_');
        auto [end, err] = std::from_chars(first, stop, number);
        if (err != std::errc() || end != stop) number = -1;
    }
    if (number < 0 || !Host::Current().scenes().IsRegistered(number)) {
        Log::Warning("PartyPostAction: SceneType marker \"" + name + "\" names no scene");
        return;
    }
    async = Host::Current().scenes().LoadAsync(number, LoadMode::Single);
    // Holds the loaded scene back until OnFrame has counted past 10 s.
    async->allowSceneActivation = false;
    Log::Info("__________" + std::to_string(number));
}

void PartyPostAction::OnFrame() {
    if (!simulate) return;
    // loadSceneTime advances only while simulate is set, so a late start of the items delays the
    // opening too.
    if (loadMenu && loadSceneTime > 10 && async) async->allowSceneActivation = true;
    if (loadSceneTime < 10 || !loadMenu) {
        t += Time::deltaTime();
        if (t >= interval + rand) {
            // Drawn for the next item: interval 0.1 gives a pause of 0.1 to 1.1 s. Without
            // randomize, rand stays a fixed extra delay.
            if (randomize) rand = Random::Range(0.0f, 10 * interval);
            MakeItem();
            t = 0;
        }
    }
    if (loadMenu) loadSceneTime += Time::deltaTime();
}

void PartyPostAction::MakeItem() {
    if (!PostActionItemPrefab) {
        Log::Warning("PartyPostAction: no item template");
        return;
    }
    Vector3 at{Random::Range(endPos + 1, startPos - 1), buttomPos - 1.5f, 0};
    SceneObject& copy = Instantiate(PostActionItemPrefab->object(), at, Quaternion::Identity());
    auto* item = copy.GetComponent<PostActionItem>();
    if (!item) return;
    if (!actionSprite.empty()) {
        Log::Info(Number(startPos));
        const ActionSprite& look = actionSprite[std::size_t(Random::Range(0, actionSprite.size()))];
        item->postSprite = look.postSprite;
        item->startSprite = look.startSprite;
        if (look.rot != 0) {
            copy.transform().SetEulerAngles({0, 0, look.rot});
        } else if (rotating) {
            const float x = transform().position().x;
            const bool nearLeft = std::fabs(x - endPos) < std::fabs(x - startPos);
            copy.transform().SetEulerAngles(
                {0, 0, nearLeft ? Random::Range(-5.0f, 0.0f) : Random::Range(0.0f, 5.0f)});
        }
        item->sorting = sortingLayer;
    } else {
        item->postSprite = postSprite;
        item->startSprite = startSprite;
        if (rotating) copy.transform().SetEulerAngles({0, 0, Random::Range(-20.0f, 20.0f)});
        item->sorting = -3;
    }
    // The item's fields must be set before its OnStart runs, which reads startSprite and sorting.
    // size is only a fallback: OnStart replaces it with the sprite's width when it finds a
    // renderer.
    item->partclePrefab = partclePrefab;
    item->bakePoint = topPos + 5;
    item->posPicking = pospicking;
    item->size = size;
}

// --- one item -----------------------------------------------------------------------------

void PostActionItem::OnStart() {
    if (transform().childCount() > 0)
        m_spriteRenderer = transform().GetChild(0)->object().GetComponent<SpriteRenderer>();
    if (m_spriteRenderer) {
        m_spriteRenderer->sprite = startSprite;
        m_spriteRenderer->sortingOrder = sorting;
        Transform& child = m_spriteRenderer->transform();
        // Scaling comes before bounds is read, so that size includes the random factor.
        child.SetLocalScale(child.localScale() * Random::Range(0.8f, 1.2f));
        size = m_spriteRenderer->bounds().size.x;
    } else {
        Log::Warning("PostActionItem: no sprite child");
    }
    // Spreads the timed bursts: the default 2 becomes 1.5 to 2.5 s.
    exploadTime += Random::Range(-0.5f, 0.5f);
}

void PostActionItem::OnFrame() {
    const float dt = Time::deltaTime();
    time += dt;
    if (PartyPostAction::indownFromStart() <= 1 && exploadTime != 0 && exploadTime < time && !exploded)
        Explode();
    // bakePoint is 5 above the view's top, so an item goes once it is more than 3 above: top 5,
    // bakePoint 10, removed past y = 8. The window is 4 units high, so at 4 units per second only
    // a frame of about a second could skip it.
    if (std::fabs(transform().position().y - bakePoint) < 2) {
        host::Destroy(object());
        return;
    }
    if (!exploded) transform().Translate(Vector3::up() * 4 * dt, true);
    // Tests a held button, not a new press, so one swipe can burst several items, each adding to
    // the counter.
    if (Input::GetMouseButton(0) && !exploded) {
        if (Camera* cam = Camera::main()) {
            Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
            Vector3 me = transform().position();
            // The full width serves as the radius: with size 1.2 and scale 1, a point 1.1 from the
            // centre still counts. Vector2 leaves depth out of the distance.
            if (Vector2::Distance(Vector2(p), Vector2(me)) < size * transform().localScale().x) {
                PartyPostAction::indownFromStart() += 1;
                Explode();
            }
        }
    }
}

void PostActionItem::Explode() {
    if (AudioManager::instance()) AudioManager::instance()->PlayByIndex(4);
    if (partclePrefab) {
        SceneObject& burst =
            Instantiate(*partclePrefab, transform().position(), partclePrefab->transform().rotation());
        host::Destroy(burst, 5);
    }
    exploded = true;
    if (!m_spriteRenderer) return;
    Ref<PostActionItem> self(this);
    Ref<SpriteRenderer> sprite = m_spriteRenderer;
    Transform& child = sprite->transform();
    Animation::AnimationController anim;

    if (!posPicking) {
        // Targets are absolute scales: from 1 the first is 1.2, the callback cuts that to 0.96,
        // and the next target is 0.96 / 1.1 * 4, about 3.49. Each callback tests its references
        // again, since the item may be destroyed between steps.
        anim.ScaleMoveIE(*this, child, child.localScale() * 1.2f, 4, [self, sprite] {
            if (!self || !sprite) return;
            sprite->sprite = self->postSprite;
            Transform& c = sprite->transform();
            c.SetLocalScale(c.localScale() * 0.8f);
            Animation::AnimationController().ScaleMoveIE(*self, c, c.localScale() / 1.1f * 4, 10);
            Animation::AnimationController().WaitFor(
                *self,
                [self, sprite] {
                    if (!self || !sprite) return;
                    Animation::AnimationController().PropertyAnimation(
                        *self, nullptr,
                        [sprite](float f) {
                            if (!sprite) return;
                            Color k = sprite->color;
                            k.a = f;
                            sprite->color = k;
                        },
                        0, 1, 14,
                        [self] {
                            if (self) host::Destroy(self->object());
                        },
                        0.01f);
                },
                0.1f);
        });
        return;
    }

    SceneObject& pieces = Instantiate(*posPicking, &child);
    pieces.transform().SetLocalPosition(Vector3::zero());
    pieces.transform().SetLocalScale(Vector3::one() * 0.9f);
    anim.ScaleMoveIE(*this, pieces.transform(), Vector3::one(), 5);
    std::vector<Ref<Transform>> parts;
    for (Transform* p : pieces.transform().children())
        parts.emplace_back(p);
    for (auto& part : parts) {
        auto* sr = part->object().GetComponent<SpriteRenderer>();
        if (!sr) sr = &part->object().AddComponent<SpriteRenderer>();
        sr->sprite = postSprite;
        sr->sortingOrder = sorting;
        anim.Shake(*part, float(Random::Range(-90, 90)), *this, 10, 1, nullptr);
        // Pieces shrink at differing rates, and the first to finish destroys the whole item.
        anim.ScaleMoveIE(*this, *part, Vector3::zero(), float(Random::Range(2, 4)), [self] {
            if (self) host::Destroy(self->object());
        });
    }
    // Clears only the whole sprite after the swell; the pieces have renderers of their own and
    // stay visible.
    anim.ScaleMoveIE(*this, child, Vector3::one() * 1.2f, 5, [sprite] {
        if (sprite) sprite->sprite = nullptr;
    });
}
