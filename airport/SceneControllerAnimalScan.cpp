/*
 * Runs the metal scan as a chain of animation callbacks. SetCharecter takes a passenger and points
 * the hint at the button; AnimalScan starts a turn, which grows the scanner, sweeps the light and
 * ends in StuffInBuggage laying out two items. OnFrame drives the dragging, and an accepted drop
 * lands in ConditionAction, which clears the items and either starts the next turn after a pause
 * or closes the scan and calls done. scanerItem is true while a turn runs, and level counts the
 * turns whose items have been laid out.
 */
#include "airport/SceneControllerAnimalScan.h"

#include <utility>

#include "airport/CharecterController.h"
#include "kit/airport/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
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
constexpr int kTurns = 3;
// The name that marks a turn's metal item; the box takes only that one.
const std::string kMetal = "1";
} // namespace

float SceneControllerAnimalScan::Draw() {
    return randomValue ? randomValue() : host::Random::Value();
}

void SceneControllerAnimalScan::AimHintAtButton() {
    auto* h = howToPlayController.get();
    if (!h) return;
    if (h->transform().childCount() > 0) h->hand = h->transform().GetChild(0);
    h->SetSameTarget(scanerButtonTransform.get());
    // SetSameTarget has armed its own loop already; this second one runs beside it.
    h->runInit(6);
}

void SceneControllerAnimalScan::SetCharecter(AirportCharecter& charecter) {
    correntCharecter = charecter;
    if (auto* h = howToPlayController.get()) h->handshow = true;
    AimHintAtButton();
    charecter.transform().SetParent(scanerRender.get());
    if (auto* a = charecter.airportAnimalCharecter.get()) a->showAllStuff(true);
    charecter.transform().SetLocalPosition({});
    AnalyticsGameEmpty::instant().AirportMetalStart();
}

// Switches the button between its two looks: ready enables it and shows child 0, busy disables it
// and shows child 1. Missing children or components are skipped one by one.
void SceneControllerAnimalScan::ButtonLook(bool ready) {
    auto* b = scanerButtonTransform.get();
    if (!b) return;
    if (auto* r = b->object().GetComponent<host::SpriteRenderer>()) r->SetEnabled(ready);
    if (auto* button = b->object().GetComponent<SceneButton>()) button->SetEnabled(ready);
    if (b->childCount() > 0) b->GetChild(0)->object().SetActive(ready);
    if (b->childCount() > 1) b->GetChild(1)->object().SetActive(!ready);
}

void SceneControllerAnimalScan::AnimalScan() {
    // Three turns use the six belongings; a fourth would read past them. Without a passenger
    // there is nothing to scan.
    if (level >= kTurns || !correntCharecter) return;
    animalScanarest();
}

void SceneControllerAnimalScan::animalScanarest() {
    // A second call during a running turn ends here; ConditionAction clears the flag once the
    // items are gone.
    if (scanerItem) return;
    if (auto* f = camraFollow.get()) f->delta = {0, 2, 0};
    scanerItem = true;
    ButtonLook(false);

    for (auto& p : places)
        if (p) p->object().SetActive(false);
    // StuffInBuggage uses places 0 and 1 in list order, so these swaps decide where the two items
    // appear. With places A, B, C and draws 0.8, 0.2, 0.3 the order becomes B, A, C and then C, A,
    // B.
    for (std::size_t k = 0; k < places.size(); ++k)
        if (Draw() < 0.5f) std::swap(places[k], places[0]);

    if (level == 0) {
        if (auto* f = camraFollow.get()) f->position = f->position + Vector3{4, -0.5f, 0};
        if (scnaer) scnaer->SetLocalScale({0, 0, 0});
    }
    // Runs once the scanner has grown, or at once when there is none. Places are scaled up only
    // from the second turn on, since it is ConditionAction that shrinks them between turns.
    auto grown = [this] {
        if (level > 0)
            for (auto& p : places)
                if (p) Toolkit().ScaleMove(*this, *p, Vector3::one(), 1);
        for (auto& p : places)
            if (p) p->object().SetActive(true);
        auto afterSweep = [this] {
            if (correntCharecter) StuffInBuggage(*correntCharecter);
            if (scannerHolder) scannerHolder->SetActive(false);
            if (questionSign && !questionSign->activeSelf()) questionSign->SetActive(true);
        };
        Transform* light = scanerLight && scanerLight->childCount() > 0 ? scanerLight->GetChild(0) : nullptr;
        if (!light) {
            afterSweep();
            return;
        }
        // The sweep has two halves, width to 0 and then to 1.5. The light may be destroyed between
        // them, so the reference is tested again and the turn goes on without the second half.
        Ref<Transform> beam(light);
        Toolkit().ScaleMove(*this, *light, {0, light->localScale().y, 0}, 2, [this, beam, afterSweep] {
            if (!beam) {
                afterSweep();
                return;
            }
            Toolkit().ScaleMove(*this, *beam, {1.5f, beam->localScale().y, 0}, 2, afterSweep);
        });
    };
    if (scnaer)
        Toolkit().ScaleMove(*this, *scnaer, Vector3::one(), 2, grown);
    else
        grown();
}

host::Sprite SceneControllerAnimalScan::StuffSprite(const AirportCharecter& charecter, int index) const {
    auto* belongings = charecter.airportAnimalCharecter.get();
    // A belonging past the end matches nothing: the item shows no picture.
    if (!belongings || index < 0 || index >= int(belongings->allStuff.size())) return {};
    const host::Sprite& wanted = belongings->allStuff[std::size_t(index)];
    if (!wanted) return {};
    for (const host::Sprite& s : stuff)
        if (s && s->name == wanted->name) return s;
    return {};
}

void SceneControllerAnimalScan::StuffInBuggage(AirportCharecter& charecter) {
    if (!prefab) {
        host::Log::Error("metal scan: no item template");
        return;
    }
    drugObjects.clear();
    for (int k = 0; k < 2 && k < int(places.size()); ++k) {
        Transform* place = places[std::size_t(k)].get();
        if (!place) continue;
        host::SceneObject& item =
            host::Instantiate(prefab->object(), place->position(), host::Quaternion::Identity());
        // metals is indexed by slot, not by turn, so the same two flags serve every turn. Item k
        // is renamed when its flag is set, and the drop condition below tests that name.
        if (k < int(metals.size()) && metals[std::size_t(k)]) item.name = kMetal;
        // Two belongings per turn: level 0 shows indexes 0 and 1, level 1 shows 2 and 3, level 2
        // shows 4 and 5.
        if (auto* r = item.GetComponent<host::SpriteRenderer>())
            r->sprite = StuffSprite(charecter, k + 2 * level);
        DragebleObject::Places into;
        if (box) into.push_back(std::make_shared<PlaceObject>(*box));
        drugObjects.push_back(std::make_shared<DrugObjects>(
            item.transform(), item.transform().position(),
            [](Transform&, Transform& piece) { return piece.object().name == kMetal; }, std::move(into), this,
            [this](Transform& a, Transform& b) { ConditionAction(a, b); }, 30, 20));
    }
    if (auto* h = howToPlayController.get()) {
        h->handshow = true;
        // The hint shows the move the box accepts: the metal item into it.
        h->target1 = nullptr;
        for (auto& d : drugObjects)
            if (d->transform && d->transform->object().name == kMetal) h->target1 = d->transform;
        h->target2 = box;
        h->fixedDistance = false;
        h->runInit(6);
    }
    // Counted when the items are laid out, not when one is dropped, so ConditionAction already
    // sees 3 at the end of the third turn.
    ++level;
}

void SceneControllerAnimalScan::ConditionAction(Transform&, Transform& piece) {
    // Read before the item goes.
    auto* r = piece.object().GetComponent<host::SpriteRenderer>();
    const std::string found = r && r->sprite ? r->sprite->name : std::string();

    for (auto& d : drugObjects)
        if (d->transform) host::Destroy(d->transform->object());
    drugObjects.clear();
    // Must be false before AnimalScan runs again, or animalScanarest would return at once.
    scanerItem = false;
    AimHintAtButton();
    if (correntCharecter)
        if (auto* a = correntCharecter->airportAnimalCharecter.get()) a->FindAndDestroy(found);

    // After the last turn the button keeps its busy look, and done is called when the scanner has
    // shrunk, or directly if there is no scanner.
    if (level >= kTurns) {
        auto finish = [this] {
            if (done) done();
            AnalyticsGameEmpty::instant().AirportMetalCompleted();
        };
        if (scnaer)
            Toolkit().ScaleMove(*this, *scnaer, Vector3::zero(), 1, finish);
        else
            finish();
        return;
    }
    ButtonLook(true);
    if (scnaer) Toolkit().ScaleMove(*this, *scnaer, Vector3::zero(), 1);
    // Each place shrinks with its own delay between 0.1 and 0.3; a draw of 0.5 gives 0.2.
    for (auto& p : places)
        if (p) Toolkit().ScaleMove(*this, *p, Vector3::zero(), 1, nullptr, 0.1f + 0.2f * Draw());
    Toolkit().WaitFor(
        *this, [this] { AnimalScan(); }, 0.5f);
}

// The two indexes are checked separately: a bad station still lets the passenger be placed, and a
// bad passenger still leaves the camera moved. correntCharecter is not set here, so this call
// alone does not let AnimalScan start a turn.
void SceneControllerAnimalScan::Scan(int correntCharecterIndex, int index) {
    auto* conductor = host::FindComponent<CharecterController>();
    if (!conductor) return;
    if (index >= 0 && index < int(conductor->scenesPositions.size()))
        if (auto* station = conductor->scenesPositions[std::size_t(index)].get()) {
            const Vector3 p = station->position();
            if (auto* cam = host::Camera::main()) cam->transform().SetPosition({p.x, p.y, -10});
            if (auto* f = camraFollow.get()) {
                f->target = nullptr;
                f->PositionSet(p);
            }
        }
    if (auto* h = howToPlayController.get()) h->SetSameTarget(scanerButtonTransform.get());
    if (correntCharecterIndex < 0 || correntCharecterIndex >= int(conductor->charecters.size())) return;
    if (auto* c = conductor->charecters[std::size_t(correntCharecterIndex)].get()) {
        c->transform().SetParent(scanerRender.get());
        c->transform().SetLocalPosition({});
    }
}

void SceneControllerAnimalScan::OnFrame() {
    // A drop may end the turn and clear the list.
    std::vector<std::shared_ptr<DrugObjects>> items = drugObjects;
    for (auto& d : items)
        d->Update();
}

} // namespace Airplane
