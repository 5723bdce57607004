/*
 * Runs the train's own side of its trips: seating passengers, passing through track sections and
 * keeping a spare copy of itself. An item reported by the taker arrives in OnTaken, and a
 * passenger goes on to the Seating routine, which removes the figure from the road and shows a
 * hidden one of the same name. Hidden figures are the free seats, so CountFree reads the figures
 * themselves and avilableCharecters merely stores a result.
 */
#include "missions/train/TrainCarController.h"

#include "driving/controls/IControlls.h"
#include "missions/train/TrainTaker.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace {
// The train's waiting copy lives under this hidden holder beside the train, so it runs no
// step until a swap brings it out.
const char* const kCopies = "Train copies";
} // namespace

void TrainCarController::ConfigSettings() {
    config = CarConfig(10, 10);
}

void TrainCarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    // The base step comes first because the taker is built from the base's engine controls, jump
    // behaviour and clutch.
    auto taker =
        std::make_shared<TrainTaker>(*this, transform(), engineControlls, _jumpbehavior, clutch, true);
    taker->carBaseController = this;
    taker->turnoffOnPlace = false;
    taker->OnTake.Add(*this, [this](TakeIteam iteam) { OnTaken(std::move(iteam)); });
    takeBehaviour = taker;
    AddProcessBehavour(taker);
}

void TrainCarController::OnStart() {
    wheels = allwheels;
    GetClone();
    avilableCharecters = CountFree();
    if (host::Camera* camera = host::Camera::main())
        if (auto* panel = camera->object().GetComponent<IControlls>()) controlls = panel;
}

void TrainCarController::OnTaken(TakeIteam iteam) {
    // The passenger's transform is read before the item is moved into OnTriggerCall.
    if (iteam.itemType == RoadItemType::charecter) GetCharecter(iteam.transform.get());
    OnTriggerCall(std::move(iteam));
}

// Both triggers hang under their section, which is remembered at "In". An "Exit" counts only with
// that same parent: after "In" of one section, the "Exit" of another changes nothing, and the
// panel stays hidden. A further "In" is ignored while uiShow is set.
void TrainCarController::OnTriggerExit(host::Collider& other) {
    host::SceneObject& trigger = other.object();
    if (trigger.tag != "Place") return;
    host::Transform* section = trigger.transform().parent();
    if (trigger.name == "In" && !uiShow) {
        cave = section;
        if (IControlls* panel = controlls.get()) panel->HideControlls();
        uiShow = true;
        if (engineControlls) engineControlls->NitroOn();
    } else if (trigger.name == "Exit" && section && section == cave.get()) {
        if (IControlls* panel = controlls.get()) panel->ShowControlls();
        inCave = false;
        uiShow = false;
        if (engineControlls) engineControlls->NitroOff();
        cave = nullptr;
    }
}

void TrainCarController::GetClone() {
    // One waiting copy at a time: a second one would never be used.
    if (trainControllerClone) return;
    host::Transform* parent = transform().parent();
    host::Transform* holder = parent ? parent->FindChild(kCopies) : nullptr;
    if (!holder) {
        host::SceneObject& made = host::SceneObject::Create(kCopies, parent);
        made.SetActive(false);
        holder = &made.transform();
    }
    host::SceneObject& copy = host::Instantiate(object(), holder);
    copy.name = object().name;
    // Stays hidden once it leaves the holder, until the swap shows it.
    copy.SetActive(false);
    trainControllerClone = copy;
}

void TrainCarController::SimulateParticle() {
    if (auto* puff = particleSystem.get()) puff->Emit(20);
}

void TrainCarController::GetCharecter(host::Transform* charecter) {
    StartRoutine(Seating(host::Ref<host::Transform>(charecter)));
}

host::Routine TrainCarController::Seating(host::Ref<host::Transform> charecter) {
    // The shared pointer keeps the taker alive across the waits. If the passenger disappears
    // during the first second nobody is seated, but the taker is still released at the end.
    std::shared_ptr<TakeBehaviour> taker = takeBehaviour;
    if (taker) taker->TurnOff();
    co_await host::WaitSeconds{1};
    GetCharecterFromRoad(charecter.get());
    co_await host::NextFrame{};
    avilableCharecters = CountFree();
    for (std::size_t i = 0; i < charecters.size(); ++i) {
        if (taker) taker->TurnOn();
        if (engineControlls) engineControlls->NitroOff();
    }
    co_await host::WaitSeconds{1};
    if (taker) {
        taker->TurnOn();
        taker->isTaking = false;
    }
}

void TrainCarController::GetCharecterFromRoad(host::Transform* charecter) {
    if (!charecter) return;
    const std::string& name = charecter->object().name;
    // A passenger whose figure already sits takes the next hidden one of that name, so a
    // repeated name still gets a seat instead of vanishing.
    host::Transform* seat = nullptr;
    // Of two figures with the wanted name, the first shown and the second hidden, the second is
    // taken. If both are shown, the first stands in: the road passenger is still removed, but the
    // number of free seats stays the same. Without a matching name the passenger stays on the
    // road.
    for (auto& figure : charecters) {
        host::Transform* f = figure.get();
        if (!f || f->object().name != name) continue;
        if (!f->object().activeSelf()) {
            seat = f;
            break;
        }
        if (!seat) seat = f;
    }
    if (!seat) {
        host::Log::Info("Train: no seat for " + name);
        return;
    }
    host::Destroy(charecter->object());
    seat->object().SetActive(true);
}

host::Routine TrainCarController::MoveRect(host::Ref<host::RectTransform> rect, host::Vector2 to) {
    while (host::RectTransform* r = rect.get()) {
        host::Vector2 at = r->anchoredPosition();
        // Each frame covers a share of the remaining way, 3 times the frame time: at 0.02 seconds
        // that is 6%. Such steps only creep up on the goal, so the routine ends within 0.1 of it.
        // A destroyed rect ends it as well.
        if (host::Vector2::Distance(to, at) <= 0.1f) co_return;
        float k = host::Mathf::Clamp01(3 * host::Time::deltaTime());
        r->SetAnchoredPosition(at + (to - at) * k);
        co_await host::NextFrame{};
    }
}

int TrainCarController::CountFree() const {
    int free = 0;
    for (auto& figure : charecters)
        if (figure && !figure->object().activeSelf()) ++free;
    return free;
}
