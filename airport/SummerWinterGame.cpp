/*
 * Runs the packing game turn by turn. GetSet draws three items through Set and spawns a draggable
 * piece for each, and OnFrame steps those pieces. A drop that ConditionThis accepts leads to
 * ConditionAction, which retires the whole turn and calls GetSet again once the packed item has
 * shrunk. The pool only ever gets smaller, so in the end a turn comes up short and End starts the
 * fade to the airport.
 */
#include "airport/SummerWinterGame.h"

#include <charconv>
#include <string>
#include <utility>

#include "kit/airport/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "services/AnalyticsGameEmpty.h"

using host::Ref;
using host::Transform;
using host::Vector3;

namespace {
Airplane::Animation::AnimationController Toolkit() {
    return {};
}
constexpr int kTurn = 3;
constexpr int kAirportScene = 16;
} // namespace

void SummerWinterGame::OnStart() {
    GetSet();
}

void SummerWinterGame::OnFrame() {
    // Must come before the updates: ConditionAction fills this list while a piece is still running
    // its callback, and by now that call has returned.
    retired_.clear();
    // A copy: a drop inside a step may end the turn and clear the list.
    std::vector<std::shared_ptr<DragObj>> turn = dragObjs;
    // The active flag is read just before each step, because a drop can switch off pieces this
    // copy still holds.
    for (auto& d : turn)
        if (d && d->active) d->Update();
}

std::vector<SpriteIteam> SummerWinterGame::Set() {
    std::vector<SpriteIteam> turn;
    for (auto it = sprites.begin(); it != sprites.end() && turn.size() < 2;) {
        if (it->winter != GameTypeWinter) {
            turn.push_back(*it);
            // erase returns the following element, so this branch must not advance the iterator as
            // well.
            it = sprites.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites.begin(); it != sprites.end(); ++it)
        if (it->winter == GameTypeWinter) {
            turn.push_back(*it);
            sprites.erase(it);
            break;
        }
    const int n = int(turn.size());
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 0; i < n; ++i)
            std::swap(turn[std::size_t(i)], turn[std::size_t(host::Random::Range(0, n))]);
    return turn;
}

void SummerWinterGame::GetSet() {
    std::vector<SpriteIteam> turn = Set();
    // Two items of the other season and none of this one make 2, below 3, so the game ends even
    // with items left over.
    if (int(turn.size()) < kTurn) {
        End();
        return;
    }
    if (!drugablePrefab || int(places.size()) < kTurn) {
        // Nothing to show the turn with: leave for the airport rather than stall here.
        host::Log::Error("SummerWinterGame: needs an item template and three spots");
        End();
        return;
    }
    DragObj::Places target;
    // One place object is shared by all the pieces of the turn.
    target.push_back(std::make_shared<Airplane::PlaceObject>(point.get()));
    for (int i = 0; i < kTurn; ++i) {
        Transform* spot = places[std::size_t(i)].get();
        if (!spot) continue;
        host::SceneObject& o =
            host::Instantiate(drugablePrefab->object(), spot->position(), host::Quaternion::Identity());
        const SpriteIteam& item = turn[std::size_t(i)];
        o.name.assign(1, item.winter ? '0' : '1'); // the drop rule reads the season from it
        o.GetComponent<host::SpriteRenderer>()->sprite = item.sprite;
        auto piece = std::make_shared<DragObj>(
            o.transform(), o.transform().position(),
            [this](Transform& place, Transform& t) { return ConditionThis(place, t); }, target, this,
            [this](Transform& place, Transform& t) { ConditionAction(place, t); });
        piece->gridSize = 5;
        dragObjs.push_back(std::move(piece));
    }
}

// The fade starts with the picture frozen at once; the shrinking spots play on behind it.
void SummerWinterGame::End() {
    for (auto& spot : places)
        if (spot) Toolkit().ScaleMove(*this, *spot, Vector3{0, 0, 0}, 1);
    // Held in a member so that the controller outlives this call.
    change_ = std::make_shared<SceneChangeController>();
    change_->MakeSceenChangeFade(host::Camera::main(), kAirportScene, this, {});
    change_->loadScene = true;
    AnalyticsGameEmpty::instant().AirportPrologGameEnd();
}

bool SummerWinterGame::ConditionThis(Transform&, Transform& item) {
    const std::string& name = item.object().name;
    int season = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), season);
    // The whole name must be a number: "1" passes, while "1a" and an empty name are refused.
    if (ec != std::errc() || end != name.data() + name.size()) return false;
    // GetSet names winter items "0", so a winter world accepts "0" and a summer world "1".
    return GameTypeWinter ? season == 0 : season == 1;
}

void SummerWinterGame::ConditionAction(Transform&, Transform& item) {
    for (auto& d : dragObjs) {
        if (!d || !d->transform || d->transform.get() == &item) continue;
        d->active = false;
        Toolkit().ScaleMove(*this, *d->transform, Vector3{0, 0, 0}, 1);
        host::Destroy(d->transform->object(), 0.1f);
    }
    // Copying the shared pointers first keeps the calling piece alive when dragObjs is cleared.
    retired_.insert(retired_.end(), dragObjs.begin(), dragObjs.end());
    dragObjs.clear();

    // Sent before the increment, so the first packed item reports 0.
    AnalyticsGameEmpty::instant().AirportPartMoved(index);
    ++index;

    // The callback runs later, so it tests this reference before using the component.
    Ref<SummerWinterGame> self(this);
    Toolkit().ScaleMove(*this, item, Vector3{0, 0, 0}, 2, [self] {
        if (self) self->GetSet();
    });

    if (effect) {
        host::SceneObject& puff =
            host::Instantiate(effect->object(), item.position(), host::Quaternion::Identity());
        host::Destroy(puff, 3);
    }
}
