/*
 * Runs the cabin: three rounds in which tray items are dragged to passengers (drinks, food,
 * sleep), then the party, and a course in which belts are closed. SetCloud lays out a round by
 * giving a cloud, a drop place, a circle and a tray piece the same sprite, with its name as the
 * link between them. OnFrame drives the pieces, a matching drop ends in ConditionAction, and the
 * third drop lays out the next round. SetCloud raises level last, so during play it is the number
 * of rounds laid out. The belt course runs from SetRemen through a press to IERemen, and its third
 * belt leads into SetCloud.
 */
#include "airport/SceneControllerAirplane.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "airport/SceneControllerParty.h"
#include "kit/airport/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/SceneButton.h"

using host::Ref;
using host::Transform;
using host::Vector3;

namespace Airplane {

namespace {
Animation::AnimationController Toolkit() {
    return {};
}
Vector3 All(float v) {
    return {v, v, v};
}
} // namespace

// Looks up each part once and keeps it. SetCloud and ConditionAction both call this first, so a
// part that was not found is searched for again. Without a sceneTransform both stay empty and the
// tray steps are skipped.
void SceneControllerAirplane::FindTray() {
    if (!sceneTransform) return;
    if (!circles) circles = sceneTransform->FindChild("Circles");
    if (!pl) pl = sceneTransform->FindChild("Places");
}

void SceneControllerAirplane::OnStart() {
    if (auto* h = howToPlayController.get()) {
        h->howtosamePos = false;
        h->target1 = nullptr;
        h->target2 = nullptr;
        // Routines first: stopping them after the hide would cancel it and leave the hand
        // marked as showing, which refuses every later hint.
        h->StopWait();
        h->Sethide(true);
        h->runInit(6);
    }
    // Must be 0 before SetCloud, which uses level as the index of the drop place.
    level = 0;
    AnalyticsGameEmpty::instant().AirportLiquidStart();
    SetCloud(drinks);
}

// Works on the caller's list itself, so the shuffle below changes the stored drinks or eat list.
void SceneControllerAirplane::SetCloud(std::vector<host::Sprite>& sprites) {
    if (auto* h = howToPlayController.get()) {
        h->StopWait();
        h->Sethide(true);
        h->fixedDistance = false;
    }
    // The tray unfolds only in the first round: it is flattened to a height of 0.2 and then grows
    // to full size.
    if (level == 0 && padnos) {
        Vector3 s = padnos->localScale();
        padnos->SetLocalScale({s.x, 0.2f, s.z});
        Toolkit().ScaleMove(*this, *padnos, Vector3{2.3f, 2.3f, 2}, 1);
    }
    // The sleep round keeps its order, because sleepZ[k] is shown in the cloud of the passenger
    // whose place is named after sprites[k].
    if (!isSleep) {
        const int n = int(sprites.size());
        for (int i = 0; i < n; ++i)
            std::swap(sprites[std::size_t(i)], sprites[std::size_t(host::Random::Range(0, n))]);
    }

    // Places of the previous round must go, or pieces and hints of this round would be matched
    // against them too.
    currentPlaces.clear();
    for (std::size_t k = 0; k < animals.size(); ++k) {
        Transform* animal = animals[k].get();
        if (!animal || k >= sprites.size() || !sprites[k]) continue;
        if (Transform* cloud = animal->FindChild("Cloud")) {
            cloud->SetLocalScale(All(0.01f));
            // Clouds open one after another: the delays are 0, 0.5 and 1 for the first three
            // passengers.
            Toolkit().ScaleMove(*this, *cloud, All(1.5f), 1, nullptr, float(k) * 0.5f);
            if (cloud->childCount() > 0)
                if (auto* r = cloud->GetChild(0)->object().GetComponent<host::SpriteRenderer>())
                    r->sprite = isSleep && k < sleepZ.size() ? sleepZ[k] : sprites[k];
        }
        Transform* places = animal->FindChild("Place");
        // Each round has its own drop place under "Place": level 0 needs at least one child, level
        // 2 at least three. A passenger without one is logged and gets no place in this round.
        if (!places || places->childCount() <= level) {
            host::Log::Error("cabin: passenger " + animal->object().name + " has no drop place " +
                             std::to_string(level));
            continue;
        }
        Transform* place = places->GetChild(level);
        // The name is the whole matching rule: ConditionThis compares it with the name given to
        // the tray item below.
        place->object().name = sprites[k]->name;
        currentPlaces.push_back(std::make_shared<PlaceObject>(*place));
    }

    FindTray();
    // Measured before the circles are scaled up below. It stays 0 when there is no circle or no
    // renderer.
    float c = 0;
    if (circles && circles->childCount() > 0)
        if (auto* r = circles->GetChild(0)->object().GetComponent<host::SpriteRenderer>())
            c = std::max(r->bounds().size.x, r->bounds().size.y);

    const int slots = pl ? pl->childCount() : 0;
    for (int j = 0; j < slots && j < int(sprites.size()); ++j) {
        const host::Sprite& sprite = sprites[std::size_t(j)];
        Transform* slot = pl->GetChild(j);
        Transform* circle = circles && j < circles->childCount() ? circles->GetChild(j) : nullptr;
        if (!prefab || !sprite) continue;
        if (circle) {
            Toolkit().ScaleMove(*this, *circle, Vector3::one(), 1);
            // Named after the item so that ConditionAction can find the circle to shrink.
            circle->object().name = sprite->name;
        }
        host::SceneObject& clone =
            host::Instantiate(prefab->object(), slot->position(), host::Quaternion::Identity());
        clone.name = sprite->name;
        auto* r = clone.GetComponent<host::SpriteRenderer>();
        if (r) r->sprite = sprite;
        // Read before the clone is shrunk to 0.01; measured afterwards, the side would be tiny and
        // the final scale far too large.
        const host::Bounds b = r ? r->bounds() : host::Bounds{};
        const float side = std::max(b.size.x, b.size.y);
        clone.transform().SetLocalScale(All(0.01f));
        if (auto* box = clone.GetComponent<host::BoxCollider>()) box->size = sprite->size;
        // Fits the drawing to 60 percent of the circle: with c = 2 and a side of 4 at scale 1, the
        // scale is 0.6 * 2 / 4 = 0.3 and the item ends up 1.2 wide. A side of 0 skips the
        // division.
        float to = side > 0 ? 0.6f * c / side : 0;
        // A circle measured at nothing (it shrank when its item was given) keeps the drawing's own size.
        if (to == 0) to = 1;
        Toolkit().ScaleMove(*this, clone.transform(), All(to), 0.5f, nullptr, float(j + 1) * 0.1f);
        // Built after the passenger loop, so currentPlaces already holds every place of this round
        // when it is passed on.
        auto piece = std::make_shared<DrugObjects>(
            clone.transform(), slot->position(),
            [this](Transform& a, Transform& b) { return ConditionThis(a, b); }, currentPlaces, this,
            [this](Transform& a, Transform& b) { ConditionAction(a, b); }, 0, 20);
        piece->gridSize = 3;
        drugObjects.push_back(piece);
    }

    ShowHint();
    // Raised only now, because the loop above uses the old value as an index. ConditionAction
    // therefore sees 1 during the first round.
    ++level;
}

bool SceneControllerAirplane::ConditionThis(Transform& place, Transform& item) {
    return place.object().name == item.object().name;
}

void SceneControllerAirplane::ConditionAction(Transform& place, Transform& item) {
    FindTray();
    if (circles)
        if (Transform* circle = circles->FindChild(item.object().name))
            Toolkit().ScaleMove(*this, *circle, Vector3::zero(), 1);
    // Climbs from the drop place through its "Place" parent to the passenger, whose cloud then
    // closes.
    if (Transform* places = place.parent())
        if (Transform* animal = places->parent())
            if (Transform* cloud = animal->FindChild("Cloud"))
                Toolkit().ScaleMove(*this, *cloud, Vector3::zero(), 1);

    // Taken off the list before the item is destroyed, so later frames and ShowHint do not reach a
    // piece whose item is gone.
    std::erase_if(drugObjects,
                  [&](const std::shared_ptr<DrugObjects>& d) { return d->transform.get() == &item; });
    // In the sleep round the item is kept in the scene after the drop.
    if (!isSleep) host::Destroy(item.object());

    // Counts matching drops: the third makes number 3, which resets it and ends the round.
    if (++number > 2) {
        number = 0;
        // SetCloud has already raised level, so 1 means the drinks are finished, 2 the food and 3
        // the sleep round.
        if (level == 1) {
            AnalyticsGameEmpty::instant().AirportLiquidCompleted();
            AnalyticsGameEmpty::instant().AirportFoodStart();
            SetCloud(eat);
        } else if (level == 2) {
            AnalyticsGameEmpty::instant().AirportFoodCompleted();
            AnalyticsGameEmpty::instant().AirportSleepMaskStart();
            // Set before SetCloud, which reads it to skip the shuffle and to choose the cloud
            // pictures.
            isSleep = true;
            SetCloud(sleep);
        } else if (level == 3) {
            AnalyticsGameEmpty::instant().AirportSleepMaskCompleted();
            Ref<SceneControllerParty> party = sceneControllerParty;
            Toolkit().WaitFor(
                *this,
                [party] {
                    if (party) party->StartParty();
                },
                2);
        }
    }
    // Aims the hint at an item still on the tray, since the previous one may have pointed at the
    // item just given. With an empty list ShowHint returns at once.
    ShowHint();
}

// One tray item drawn at random, shown to the place it fits.
void SceneControllerAirplane::ShowHint() {
    auto* h = howToPlayController.get();
    // The empty list has to be ruled out before an index is drawn from its size.
    if (!h || drugObjects.empty()) return;
    const auto& piece = drugObjects[std::size_t(host::Random::Range(0, drugObjects.size()))];
    Transform* item = piece->transform.get();
    if (!item) return;
    for (auto& p : currentPlaces)
        if (Transform* place = p ? p->Transform() : nullptr)
            if (ConditionThis(*place, *item)) AimHint(*item, *place);
}

// SetTarget's one restarted loop, with the forced hide after the stop so the hand does not
// stay marked as showing.
void SceneControllerAirplane::AimHint(Transform& item, Transform& place) {
    // Used without a test: ShowHint, the caller, has already made sure the controller is there.
    auto* h = howToPlayController.get();
    h->StopWait();
    h->target1 = item;
    h->target2 = place;
    h->Sethide(true);
    h->runInit(6);
}

// --- the belt course ----------------------------------------------------------------------

void SceneControllerAirplane::SetRemen() {
    for (std::size_t k = 0; k < animals.size(); ++k) {
        // Reference and index are copied into the delayed callback, which runs after this loop has
        // ended; the passenger is tested again there. The delays are 0.5, 0.6, 0.7 and so on.
        Ref<Transform> animal = animals[k];
        const int index = int(k);
        Toolkit().WaitFor(
            *this,
            [this, animal, index] {
                if (!animal) return;
                if (Transform* cloud = animal->FindChild("Cloud")) {
                    Toolkit().ScaleMove(*this, *cloud, All(2), 1);
                    if (cloud->childCount() > 0) {
                        Transform* picture = cloud->GetChild(0);
                        picture->SetLocalScale(All(0.84f));
                        if (auto* r = picture->object().GetComponent<host::SpriteRenderer>())
                            r->sprite = remenSprite;
                    }
                }
                if (Transform* remen = animal->FindChild("Remen")) remen->object().SetActive(true);
                host::SceneObject& o = animal->object();
                // The box makes the passenger pressable and also marks an open belt: GetRementScan
                // looks for it, and IERemen removes it once the belt is closed.
                auto& box = o.AddComponent<host::BoxCollider>();
                if (auto* r = o.GetComponent<host::SpriteRenderer>(); r && r->sprite)
                    box.size = r->sprite->size;
                o.AddComponent<SceneButton>().myPressEvent.Add(*this,
                                                               [this, index] { OnRemenPressed(index); });
            },
            0.5f + 0.1f * float(k));
    }
    GetRementScan();
}

void SceneControllerAirplane::GetRementScan() {
    if (auto* h = howToPlayController.get()) {
        // Takes the first passenger that still has a box, so belts are hinted in list order.
        for (auto& animal : animals)
            if (animal && animal->object().GetComponent<host::BoxCollider>()) {
                Transform* target = animal->FindChild("Remen");
                if (!target) break;
                h->target1 = target;
                h->target2 = target;
                // The resting scale is stored with the target, because this hint changes the
                // belt's scale while it plays.
                h->scalebleTargetScale = target->localScale();
                h->scenario = "6"; // bounces the belt; a press gives it its scale back
                h->howtosamePos = true;
                break;
            }
    }
    click = 0;
    Ref<HowToPlayController> hint = howToPlayController;
    Toolkit().WaitFor(
        *this,
        [this, hint] {
            if (!hint || click != 0) return;
            hint->StartPlay();
            // The bouncing belt is the hint here, so the hand's object is switched off after
            // StartPlay.
            if (hint->hand) hint->hand->object().SetActive(false);
        },
        4);
}

void SceneControllerAirplane::OnRemenPressed(int k) {
    ++click;
    if (auto* h = howToPlayController.get()) h->ClearTargets();
    GetRementScan();
    // While a close-up is open, showed is true and presses on other passengers open nothing.
    if (showed || k >= int(animals.size()) || !animals[std::size_t(k)]) return;
    Transform& animal = *animals[std::size_t(k)];
    if (auto* b = animal.object().GetComponent<SceneButton>()) b->turnOff = true;
    showed = true;
    if (Transform* cloud = animal.FindChild("Cloud")) cloud->SetLocalScale(Vector3::zero());
    Transform* closeUp = k < int(animalRemens.size()) ? animalRemens[std::size_t(k)].get() : nullptr;
    if (!closeUp) {
        host::Log::Error("cabin: passenger " + animal.object().name + " has no belt close-up");
        return;
    }
    closeUp->object().SetActive(true);
    closeUp->SetLocalScale(All(0.8f));
    // The close-up is activated before its routine starts. A close-up without a "Remen" child
    // gives an empty reference, which IERemen tests for.
    StartRoutine(IERemen(k, closeUp->FindChild("Remen")));
}

host::Routine SceneControllerAirplane::IERemen(int k, Ref<Transform> remen) {
    // The two children are the belt halves: child 0 is dragged and child 1 stays put until the
    // belt closes.
    if (!remen || remen->childCount() < 2) co_return;
    Ref<Transform> half0 = remen->GetChild(0), half1 = remen->GetChild(1);
    if (auto* h = howToPlayController.get()) {
        h->scenario = "0213";
        h->howtosamePos = false;
        h->SetTarget(half0.get(), half1.get());
    }
    // The resting place, used three ways: as the lower limit of the drag, as the zero for its
    // length, and as the place to return to on an early release.
    const Vector3 start = half0->position();
    float offset = 0;
    bool held = false;
    for (;;) {
        co_await host::NextFrame{};
        // Tested after every wait, because the close-up may be destroyed between frames.
        if (!half0 || !half1) co_return;
        host::Camera* cam = host::Camera::main();
        if (!cam) continue;
        const float x = cam->ScreenToWorldPoint(host::Input::mousePosition()).x;
        if (host::Input::GetMouseButtonDown(0)) {
            // Keeps the distance between grip and half, so the half does not jump to the pointer.
            // With the half at 2 and the press at 2.3 the offset is -0.3; a pointer at 3.4 puts
            // the half at 3.1, which is 1.1 from the start and closes the belt.
            offset = half0->position().x - x;
            held = true;
        }
        if (held && host::Input::GetMouseButton(0))
            half0->SetPosition({std::clamp(x + offset, start.x, start.x + 1.3f), start.y, start.z});
        // Only a drag closes the belt: a pointer resting elsewhere is not one.
        if (held && std::fabs(x + offset - start.x) > 1) break;
        // Comes after the closing test, so a release in the same frame as a long enough drag still
        // closes the belt. A shorter drag goes back to the start.
        if (host::Input::GetMouseButtonUp(0)) {
            held = false;
            half0->SetPosition(start);
        }
    }

    // The halves finish by moving 1 unit each in opposite directions, toward one another.
    Toolkit().MoveTo(*this, *half0, half0->position() + Vector3{1, 0, 0}, 5);
    Toolkit().MoveTo(*this, *half1, half1->position() - Vector3{1, 0, 0}, 5);
    // OnRemenPressed has already checked k against the size of this list.
    Ref<Transform> animal = animals[std::size_t(k)];
    if (Transform* own = animal ? animal->FindChild("Remen") : nullptr) {
        own->object().SetActive(true);
        if (own->childCount() > 0) {
            Transform* buckle = own->GetChild(0);
            Toolkit().MoveTo(*this, *buckle, buckle->position() + Vector3{0.5f, 0, 0}, 5);
        }
    }
    Toolkit().WaitFor(
        *this,
        [this, animal] {
            if (animal) {
                // Without button and box this passenger can no longer be pressed or picked as the
                // next hint.
                if (auto* b = animal->object().GetComponent<SceneButton>()) host::Destroy(*b);
                if (auto* box = animal->object().GetComponent<host::BoxCollider>()) host::Destroy(*box);
            }
            // Lets the next belt be opened. The new hint is sought 0.1 later rather than in this
            // same step, because GetRementScan chooses by the box that was just destroyed.
            showed = false;
            Toolkit().WaitFor(
                *this, [this] { GetRementScan(); }, 0.1f);
        },
        1);
    // The close-up is the parent of the belt. It is hidden after a delay of 1, so the closing move
    // can be seen.
    Ref<Transform> closeUp = remen->parent();
    Toolkit().WaitFor(
        *this,
        [closeUp] {
            if (closeUp) closeUp->object().SetActive(false);
        },
        1);
    if (auto* h = howToPlayController.get()) h->Sethide(false);
    // The equality makes the third closed belt the only one that starts the drinks, after a
    // further delay of 2.
    if (++remens == 3)
        Toolkit().WaitFor(
            *this, [this] { SetCloud(drinks); }, 2);
}

void SceneControllerAirplane::OnFrame() {
    // A copy: a drop handled inside a step takes its item off the list.
    auto pieces = drugObjects;
    // The copied list shares ownership, so a piece that ConditionAction erases during its own
    // Update stays alive until the loop is done.
    for (auto& piece : pieces)
        piece->Update();
}

void SceneControllerAirplane::OnAppFocus(bool focus) {
    // Acts on the return of focus: the button may have been released while the application was in
    // the background, so a piece still marked as dragged is let go as on a normal release.
    if (!focus) return;
    // Copied for the same reason as in OnFrame, since letting go can count as a drop and shorten
    // the list.
    auto pieces = drugObjects;
    for (auto& piece : pieces)
        if (piece->isDraging) piece->OnInputUp();
}

} // namespace Airplane
