/*
 * Runs the x-ray puzzle: three silhouettes ride a looping belt of eight items, and the player
 * drags a sample onto the one it matches. StartScun leads through Scan and SceneStart to OpenBelt,
 * which picks the items, and BuildBelt, which creates them and the first sample. Belt items then
 * move and test themselves in their own updates, while OnFrame drives the sample. A match ends in
 * ConditionAction, which brings the next sample or closes the station through endAction. The front
 * of drugObjects is the current sample, and updateSkip freezes belt and tests while a result
 * plays.
 */
#include "airport/SceneControllerScaner.h"

#include <algorithm>

#include "airport/CharecterController.h"
#include "kit/airport/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/SpriteMask.h"
#include "services/AnalyticsGameEmpty.h"

using host::Ref;
using host::Transform;
using host::Vector3;

namespace Airplane {

namespace {
Animation::AnimationController Toolkit() {
    return {};
}
constexpr int kBelt = 8;
float LargerSide(const host::Bounds& b) {
    return std::max(b.size.x, b.size.y);
}
// An empty sprite counts as 1, which keeps a missing picture from causing a division by zero.
float LargerSide(const host::Sprite& s) {
    return s ? std::max(s->size.x, s->size.y) : 1;
}
float Dist2D(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, a.y, 0}, {b.x, b.y, 0});
}
} // namespace

Transform* SceneControllerScaner::Find(const std::string& name) const {
    return places ? places->FindChild(name) : nullptr;
}

Vector3 SceneControllerScaner::Origin() const {
    Transform* p = Find("Places");
    return p && p->childCount() > 0 ? p->GetChild(0)->position() : Vector3{};
}

void SceneControllerScaner::StartScun() {
    if (auto* h = howToPlayController.get()) {
        h->Stop(true);
        Ref<HowToPlayController> hint = h;
        Toolkit().WaitFor(
            *this,
            [hint] {
                if (hint) hint->runInit(6);
            },
            1);
    }
    level = 0;
    if (squereScaner) squereScaner->object().SetActive(true);
    if (chemadan) chemadan->object().SetActive(true);
    if (placesTrans) placesTrans->SetLocalScale({0, 0, 1});
    StartRoutine(Scan());
    if (auto* c = GetComponent<CharecterController>()) {
        c->scene = 1;
        c->dist = 6;
    }
    AnalyticsGameEmpty::instant().AirportScanerStart();
}

host::Routine SceneControllerScaner::Scan() {
    if (chemadan)
        if (auto* r = chemadan->object().GetComponent<host::SpriteRenderer>()) {
            r->sprite = bagSprite;
            r->sortingOrder = 24;
        }
    if (scaner) {
        // The targets are taken from the starting point, not from the last leg, so the sweep
        // cannot drift: from y = 3 it goes to 4.4, 1.6, 4.4, 1.6 and is then put back on 3. Each
        // leg is awaited before the next begins.
        const Vector3 p = scaner->position();
        const Vector3 legs[] = {p + Vector3{0, 1.4f, 0}, p - Vector3{0, 1.4f, 0}, p + Vector3{0, 1.4f, 0},
                                p - Vector3{0, 1.4f, 0}};
        for (const Vector3& to : legs) {
            host::RoutineHandle leg = Toolkit().MoveTo(*this, *scaner, to, 5);
            co_await host::WaitForRoutine(leg);
        }
        scaner->SetPosition(p);
    }
    if (squereScaner) squereScaner->object().SetActive(false);
    if (chemadan) chemadan->object().SetActive(false);
    StartRoutine(SceneStart());
}

host::Routine SceneControllerScaner::SceneStart() {
    co_await host::NextFrame{};
    // level is 0 on the way in from StartScun, so this asks whether gameTables has an entry; an
    // empty list ends the station at once.
    if (level < int(gameTables.size())) {
        if (placesTrans) {
            if (!placesTrans->object().activeSelf()) {
                placesTrans->SetLocalScale({0, 0, 1});
                placesTrans->object().SetActive(true);
            }
            Toolkit().ScaleMove(*this, *placesTrans, Vector3{1, 1, 1}, 5);
        }
        OpenBelt();
    } else {
        if (endAction) endAction();
        if (placesTrans) Toolkit().ScaleMove(*this, *placesTrans, Vector3{0, 1, 1}, 1);
    }
}

void SceneControllerScaner::OpenBelt() {
    scanCorrentIteams.clear();
    hidenIteamsSprite.clear();
    const int n = int(scunIteams.size());
    if (n < kBelt || !Find("Places") || !Find("ObjectPlace")) {
        // Too few items for a belt: the station passes the bag through.
        host::Log::Error("x-ray: needs a belt origin, an inspection spot and at least 8 items");
        if (endAction) endAction();
        return;
    }
    // The window never reaches the pool's last two sprites; an empty range starts at 0.
    const int a = n - 9 > 0 ? host::Random::Range(0, n - 9) : 0;
    // With 12 sprites in the pool a is 0, 1 or 2, and a = 2 takes indexes 2 to 9.
    for (int i = 0; i < kBelt; ++i)
        scanCorrentIteams.push_back(scunIteams[std::size_t(a + i)]);
    std::vector<int> drawn;
    // Repeats until three different slots are drawn. The draw order is kept and becomes the order
    // of the samples: 5, 0, 3 asks for item 5 first.
    while (drawn.size() < 3) {
        int k = host::Random::Range(0, kBelt);
        if (std::find(drawn.begin(), drawn.end(), k) == drawn.end()) drawn.push_back(k);
    }
    for (int k : drawn)
        hidenIteamsSprite.push_back(scanCorrentIteams[std::size_t(k)]);
    BuildBelt();
}

void SceneControllerScaner::BuildBelt() {
    Transform* origin = Find("Places")->GetChild(0);
    const Vector3 O = Origin();
    for (int i = 0; i < kBelt; ++i) {
        const host::Sprite& b = scanCorrentIteams[std::size_t(i)];
        const bool hidden =
            std::find(hidenIteamsSprite.begin(), hidenIteamsSprite.end(), b) != hidenIteamsSprite.end();
        host::SceneObject* item = nullptr;
        if (hidden && hideIteamPrefab) {
            item = &host::Instantiate(hideIteamPrefab->object(), O + Vector3{speed * float(i), 0, -1},
                                      hideIteamPrefab->rotation());
            item->name = b->name;
            auto* mask = item->GetComponent<host::SpriteMask>();
            if (mask) mask->sprite = b;
            // The child is fitted to the mask before the whole item is resized below, so both
            // bounds are measured at the same scale: a mask side of 4 and a child side of 2 double
            // the child.
            if (item->transform().childCount() > 0)
                if (auto* r = item->transform().GetChild(0)->object().GetComponent<host::SpriteRenderer>()) {
                    r->sortingOrder = 15;
                    r->maskInteraction = host::SpriteMaskInteraction::VisibleInsideMask;
                    float childSide = LargerSide(r->bounds());
                    if (mask && childSide > 0)
                        r->transform().SetLocalScale(r->transform().localScale() *
                                                     (LargerSide(mask->bounds()) / childSide));
                }
            item->transform().SetLocalScale(item->transform().localScale() * (2.5f / LargerSide(b)));
        } else {
            item = &host::SceneObject::Create(b->name);
            auto& r = item->AddComponent<host::SpriteRenderer>();
            r.sprite = b;
            r.sortingOrder = 17;
            item->transform().SetPosition(O + Vector3{speed * float(i), 0, 0});
            item->transform().SetLocalScale(Vector3{1, 1, 1} * (2.5f / LargerSide(r.bounds())));
        }
        Ref<Transform> t(item->transform());
        scanerIteams.push_back(t);
        lastItem = t;
        item->transform().SetParent(origin);
        auto& mono = item->AddComponent<Airplane::EmptyMono>();
        mono.update = [this, t, hidden] {
            if (!t) return;
            BeltStep(*t);
            if (hidden && t) SilhouetteCheck(*t);
        };
    }
    CreateSample();
}

void SceneControllerScaner::CreateSample() {
    if (!prefab || hidenIteamsSprite.empty()) return;
    Transform* spot = Find("ObjectPlace");
    // The sample shows the first silhouette still to be found, larger than on the belt: its longer
    // side is 4 here and 2.5 there.
    const host::Sprite& s = hidenIteamsSprite.front();
    host::SceneObject& o = host::Instantiate(prefab->object(), spot->position() + Vector3{0, 0, -1},
                                             host::Quaternion::Identity());
    o.name = s->name;
    auto* r = o.GetComponent<host::SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = 25;
    o.transform().SetLocalScale(Vector3{1, 1, 1} * (4 / LargerSide(s)));
    const int rest = level == 0 ? 30 : 25;
    // No drop places are handed over; SilhouetteCheck finds the match, since the targets move.
    auto piece = std::make_shared<DrugObjects>(
        o.transform(), o.transform().position(),
        [this](Transform& a, Transform& b) { return ConditionThis(a, b); }, DragebleObject::Places{}, this,
        [this](Transform& a, Transform& b) { ConditionAction(a, b); }, rest, 25);
    drugObjects = {piece};
    if (auto* h = howToPlayController.get()) {
        h->target1 = o.transform();
        h->target2 = nullptr;
        for (auto& item : scanerIteams)
            if (item && item->object().name == o.name) {
                h->target2 = item;
                break;
            }
    }
}

// Keeps the items in an endless loop, with speed as the spacing between them; the pace is 3 units
// per second. With speed 2 the items start at 0 to 14 from the origin; when the first reaches -8
// the last is at 6, so the first is put at 8 and becomes the new tail. The belt stands still while
// the sample is dragged or a result plays.
void SceneControllerScaner::BeltStep(Transform& item) {
    if (updateSkip) return;
    if (!drugObjects.empty() && drugObjects.front()->isDraging) return;
    const Vector3 O = Origin();
    Vector3 p = item.position();
    if (p.x > O.x - 4 * speed) {
        item.SetPosition(Vector3::MoveTowards(p, {O.x - 8 * speed, O.y, O.z}, 3 * host::Time::deltaTime()));
    } else if (lastItem) {
        item.SetPosition(lastItem->position() + Vector3{speed, 0, 0});
        lastItem = item;
    }
}

void SceneControllerScaner::SilhouetteCheck(Transform& silhouette) {
    if (updateSkip || drugObjects.empty()) return;
    std::shared_ptr<DrugObjects> S = drugObjects.front();
    Transform* piece = S->transform.get();
    if (!piece) return;
    if (Dist2D(silhouette.position(), S->startPosition) > 7.5f) return;
    // An unfilled silhouette has one child. A match adds the sample as a second, so a solved one
    // is passed over from then on.
    if (silhouette.childCount() != 1) return;
    if (Dist2D(piece->position(), silhouette.position()) > 2) return;
    if (S->moveingBack) return;
    updateSkip = true;
    if (piece->object().name == silhouette.object().name) {
        // Inactive from here on, so OnFrame does not send the sample back while it glides to the
        // silhouette.
        S->active = false;
        S->isDraging = false;
        piece->SetParent(&silhouette);
        if (auto* r = piece->object().GetComponent<host::SpriteRenderer>()) r->sortingOrder = 17;
        host::RoutineHandle grow = Toolkit().ScaleMove(*this, *piece, silhouette.lossyScale(), 3);
        Mark(isCorrentPrefab, silhouette.position());
        Ref<Transform> sil(silhouette), pc(*piece);
        // On arrival the growth is stopped before the scale is set, or it could overwrite it;
        // local scale 1 under the silhouette means the silhouette's own size. ConditionAction may
        // have destroyed the belt by then, so pc is tested again.
        Toolkit().MoveTo(*this, *piece, silhouette.position(), 4, [this, sil, pc, grow] {
            if (sil && pc) ConditionAction(*sil, *pc);
            StopRoutine(grow);
            if (pc) pc->SetLocalScale({1, 1, 1});
            Toolkit().WaitFor(
                *this, [this] { updateSkip = false; }, 0.5f);
        });
    } else {
        S->isDraging = false;
        S->MoveBack();
        Mark(isWrongPrefab, silhouette.position());
        Toolkit().WaitFor(
            *this, [this] { updateSkip = false; }, 1);
    }
}

// Grows a mark beside the spot, holds it briefly, then shrinks and destroys it. Without a template
// nothing is shown.
void SceneControllerScaner::Mark(const Ref<Transform>& prefab_, Vector3 at) {
    if (!prefab_) return;
    host::SceneObject& m = host::Instantiate(prefab_->object(), at + Vector3{-1, 1, 0}, prefab_->rotation());
    m.transform().SetLocalScale({0, 0, 0});
    Ref<Transform> mark(m.transform());
    Toolkit().ScaleMove(*this, *mark, Vector3{1, 1, 1}, 1, [this, mark] {
        Toolkit().WaitFor(
            *this,
            [this, mark] {
                if (!mark) return;
                Toolkit().ScaleMove(*this, *mark, Vector3{0, 0, 0}, 0.5f, [mark] {
                    if (mark) host::Destroy(mark->object(), 0.1f);
                });
            },
            0.3f);
    });
}

bool SceneControllerScaner::ConditionThis(Transform& place, Transform& piece) {
    return place.object().name == piece.object().name;
}

// level counts the silhouettes found. DeleteAll takes the solved one off the list, so three calls
// run it from 3 to 0; the third destroys the belt and reports the end.
void SceneControllerScaner::ConditionAction(Transform&, Transform&) {
    ++level;
    DeleteAll(true);
    if (!hidenIteamsSprite.empty()) {
        CreateSample();
        return;
    }
    if (placesTrans) Toolkit().ScaleMove(*this, *placesTrans, Vector3{0, 1, 1}, 5);
    for (auto& item : scanerIteams)
        if (item) host::Destroy(item->object());
    hidenIteamsSprite.clear();
    scanerIteams.clear();
    if (endAction) endAction();
    AnalyticsGameEmpty::instant().AirportScanerCompleted();
}

// One sprite goes for each current sample, and there is one sample at a time, so with a sample
// present a call removes just the front sprite.
void SceneControllerScaner::DeleteAll(bool) {
    for (std::size_t i = 0; i < drugObjects.size() && !hidenIteamsSprite.empty(); ++i)
        hidenIteamsSprite.erase(hidenIteamsSprite.begin());
    drugObjects.clear();
}

void SceneControllerScaner::OnFrame() {
    if (drugObjects.empty()) return;
    // Held by its own pointer, because a drop during Update may clear drugObjects.
    std::shared_ptr<DrugObjects> S = drugObjects.front();
    S->Update();
    auto* h = howToPlayController.get();
    if (!h || !S->transform) return;
    if (h->inAnima && h->hand) {
        float x = h->hand->position().x;
        if (x < stripMinX || x > stripMaxX) h->StartRoutine(h->Hide(5, false));
    }
    float x = S->transform->position().x;
    // One glide at a time: a new one each frame would stack and speed up.
    if ((x < stripMinX || x > stripMaxX) && S->active && !S->moveingBack) {
        S->MoveBack();
        S->isDraging = false;
    }
}

// Acts when focus returns: a release made while the app was away may not have been seen, so a drag
// still open is ended as if the finger had been lifted.
void SceneControllerScaner::OnAppFocus(bool focus) {
    if (!focus || drugObjects.empty()) return;
    if (drugObjects.front()->isDraging) drugObjects.front()->OnInputUp();
}

} // namespace Airplane
