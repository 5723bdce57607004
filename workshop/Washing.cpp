/*
 * Runs a visit to the car wash, from parking the car on the stage to handing it back.
 * WashingController decides whether a car may enter and passes it to AddCarToWash, which saves the
 * pose in CarSet and soon after builds the tools in SeviceInit. Icon clicks reach
 * SelectInstrument, and OnFrame updates the picked tool. BackToCar starts the way out, which
 * restores the saved pose first and turns driving on a physics step later.
 */
#include "workshop/Washing.h"

#include <sstream>

#include "driving/car/CarBaseController.h"
#include "driving/coins/Wallet.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "driving/scene/SceneController.h"
#include "kit/animation/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/sound/AudioManager.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Ui.h"
#include "progression/WinterManager.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"
#include "workshop/DurtController.h"
#include "workshop/wash/Brush.h"
#include "workshop/wash/Dryer.h"
#include "workshop/wash/Hose.h"
#include "workshop/wash/Shine.h"
#include "workshop/wash/Soup.h"
#include "workshop/wash/Sprey.h"
#include "workshop/wash/WashTool.h"
#include "workshop/wash/WashingCostTab.h"
#include "workshop/wash/WashingGiraff.h"

using host::Vector3;

namespace {
struct WashEntryState {
    bool inWashingField = false;
};

ResponsiveCamera::CameraAspect* AspectOf(CameraFollowController* follow) {
    return follow ? follow->object().GetComponent<ResponsiveCamera::CameraAspect>() : nullptr;
}

void Deactivate(host::Ref<host::Transform>& t) {
    if (t) t->object().SetActive(false);
}
} // namespace

// --- WashingController ---------------------------------------------------------------------

bool& WashingController::inWashingField() {
    return host::Host::Current().State<WashEntryState>().inWashingField;
}

void WashingController::WashGame() {
    if (SceneController::stoped()) return;
    WashGame(false);
}

// The refusals come before the first change: winter is paused and the car sent to the station only
// once no test has failed. The bool argument isn't read; it only tells the two overloads apart.
bool WashingController::WashGame(bool) {
    CarBaseController* c = car.get();
    host::Log::Info(std::string("inProcess :") + (c && c->inProcess() ? "True" : "False"));
    if (!c || !spreyController) return false;
    if (c->inProcess() || SceneController::stoped()) return false;
    if (c->JumpBehaviour() && c->JumpBehaviour()->injumpAniamtion) return false;
    if (WinterManager* winter = WinterManager::Instance()) winter->Pause(true);
    spreyController->AddCarToWash(c->transform(), scale, height, zoom, nullptr, bodyHide, false);
    inWashingField() = true;
    return true;
}

void WashingController::WashGameMulti(std::vector<host::Ref<host::Transform>> group,
                                      std::function<void()> onStart) {
    CarBaseController* c = car.get();
    if (!c || !spreyController || c->inProcess()) return;
    // Runs while the car still stands in its old place, and is skipped when the car is missing or
    // busy.
    if (onStart) onStart();
    spreyController->AddCarToWash(std::move(group), scale, height, zoom, nullptr, bodyHide, false);
}

// --- SpreyController -----------------------------------------------------------------------

WashVisit::WashVisit() = default;
// The unique pointers can't be copied, and the tools are tied to the station that built them, so
// the copy starts empty until its own SeviceInit runs.
WashVisit::WashVisit(const WashVisit&) {}
WashVisit::~WashVisit() = default;

void SpreyController::OnCreate() {
    if (host::RectTransform* back = backButton.get()) {
        host::Ref<SpreyController> self(this);
        BackButtonController::PrepareStandIn(*back, [self] {
            if (self) self->BackToCar();
        });
    }
}

void SpreyController::OnDestroy() {
    StopAllRoutines();
    DropTools();
}

void SpreyController::DropTools() {
    // Every visit's sponge makes a pool of its own; the spare clones of the last one would
    // otherwise stay in the scene for good, a few more with every visit.
    if (soupInstrument && soupInstrument->objectPool())
        for (auto& [name, spare] : soupInstrument->objectPool()->DeactiveIteams)
            for (auto& clone : spare)
                if (clone) host::Destroy(clone->object());
    // soupInstrument points into instruments, so it is cleared before the list frees the sponge.
    // shine goes last because the dryer was given a raw pointer to it.
    soupInstrument = nullptr;
    instruments.clear();
    shine.reset();
}

// Takes one car in. The switcher must exist before CarSet, which calls it without a null test, and
// SetAnimals comes after CarSet because it places the scenery by the camera's new position.
void SpreyController::AddCarToWash(host::Transform& target, float scale, float height, float zoom,
                                   host::Sprite sprite, bool hide, bool) {
    if (WinterManager* winter = WinterManager::Instance()) winter->moveWithCamera = false;
    // Stars pay for the tools: the road game's wallet, which the template cannot name.
    if (starLockManager && !starLockManager->wallet)
        if (auto* wallet = host::FindComponent<Wallet>()) starLockManager->wallet = *wallet;
    target.object().SetActive(true);
    for (auto& icon : instrumentIcons)
        if (icon) icon->SetLocalScale(Vector3::zero());
    // -1 means no tool is picked; OnFrame and SelectInstrument both test for it. The icons just
    // shrunk to nothing grow again at the end of SeviceInit.
    currnetInstrument = -1;
    car = target;
    carController = target.object().GetComponent<CarBaseController>();
    if (!carController) return;
    ++visit_;
    drivingSwitcher = std::make_unique<CarDrivingSwitcher>(*carController, cameraFollow.get(),
                                                           std::vector<host::Ref<host::Transform>>{}, *this);
    // The height is measured from the floor: a floor at y = -2 and a height of 1.5 park the car at
    // y = -0.5.
    CarSet(scale, (floor ? floor->position().y : 0) + height, zoom, std::move(sprite), hide);
    if (auto& engine = carController->engineControlls; engine && engine->_engine) {
        engine->NitroOff();
        engine->SuperNitroOff();
    }
    Invoke("SeviceInit", 0.1f, [this] { SeviceInit(); });
    ShowBackButton(true);
    SetAnimals();
    AnalyticsGameEmpty::instant().WashingStart();
}

// Takes in a group. The controller is looked for on the first transform and then up through its
// parents, and its own transform becomes the car; if none is found, no visit starts.
void SpreyController::AddCarToWash(std::vector<host::Ref<host::Transform>> group, float scale, float height,
                                   float zoom, host::Sprite sprite, bool hide, bool) {
    if (group.empty() || !group.front()) return;
    for (auto& icon : instrumentIcons)
        if (icon) icon->SetLocalScale(Vector3::zero());
    currnetInstrument = -1;
    host::Transform* first = group.front().get();
    CarBaseController* controller = first->object().GetComponent<CarBaseController>();
    for (host::Transform* t = first->parent(); !controller && t; t = t->parent())
        controller = t->object().GetComponent<CarBaseController>();
    if (!controller) return;
    ++visit_;
    carController = *controller;
    drivingSwitcher = std::make_unique<CarDrivingSwitcher>(*controller, cameraFollow.get(), group, *this);
    car = controller->transform();
    if (host::Body* body = controller->rigidbody()) body->SetType(host::BodyType::Static);
    CarSet(scale, height, zoom, std::move(sprite), hide);
    host::Ref<SpreyController> self(this);
    Animation::AnimationController().WaitFor(
        *this,
        [self] {
            if (self) self->SeviceInit();
        },
        0.1f);
    host::Log::Info("CarSet");
    ShowBackButton(true);
    SetAnimals();
    AnalyticsGameEmpty::instant().WashingStart();
}

void SpreyController::CarSet(float scale, float height, float, host::Sprite sprite, bool hide) {
    if (!car || !carController) return;
    isPlayingjoySound = false;
    carHide = hide;
    auto* aspect = AspectOf(cameraFollow.get());
    // Taken before the car and camera move, because BackToCarFromIE restores them from this
    // snapshot. Calling CarSet twice in one visit would save the stage pose instead, and the car
    // would be handed back there.
    carState = TransfromState(car->rotation(), car->position(), car->localScale(),
                              cameraFollow ? cameraFollow->transform().position() : Vector3::zero(),
                              aspect ? aspect->viewSize() : 0, -1);
    std::ostringstream gg;
    gg << "GG " << car->position().y;
    host::Log::Info(gg.str());
    drivingSwitcher->EnableCarDriving(false, hide);
    if (cameraFollow && cameraWashingPoint)
        cameraFollow->transform().SetPosition(cameraWashingPoint->position());
    if (aspect) {
        aspect->zoomFactor = 0.8f;
        aspect->ForceUpdate();
    }
    durtController = carController->durtController();
    // Only a lone car is moved to the stage and scaled; when cars is filled they keep their places
    // here, and BackToCarFromIE makes the same distinction.
    if (cars.empty()) {
        car->SetPosition({carPoint ? carPoint->position().x : car->position().x, height, 0});
        if (carPoint) car->SetRotation(carPoint->rotation());
        car->SetLocalScale({scale, scale, scale});
    }
    if (sprite) {
        if (auto* s = carController->spriteRenderer()) s->sprite = sprite;
        if (auto* mesh = carController->renderer()) mesh->SetEnabled(false);
    }
    CreateWindows();
}

// Puts an active copy of windowsPrefab on the car. An earlier copy is destroyed first, and
// IECarEnableing finds this one by the name windows when the visit ends.
void SpreyController::CreateWindows() {
    if (!car) return;
    if (host::Transform* old = car->FindChild("windows")) host::Destroy(old->object());
    host::Transform* prefab = car->FindChild("windowsPrefab");
    if (!prefab) return;
    host::SceneObject& copy =
        host::Instantiate(prefab->object(), prefab->position(), host::Quaternion::Identity());
    copy.transform().SetParent(car.get(), false);
    copy.transform().SetLocalScale(prefab->localScale());
    copy.transform().SetLocalPosition(prefab->localPosition());
    // World z is set to -1 only after the local position is copied, which would otherwise
    // overwrite it; x and y stay as copied.
    Vector3 at = copy.transform().position();
    copy.transform().SetPosition({at.x, at.y, -1});
    copy.transform().SetRotation(host::Quaternion::Identity());
    copy.name = "windows";
    copy.SetActive(true);
}

void SpreyController::SetAnimals() {
    host::Camera* camera = host::Camera::main();
    if (!camera) return;
    host::Rect safe = host::Screen::safeArea();
    if (safe.width <= 0 || safe.height <= 0)
        safe = host::Rect(0, 0, float(host::Screen::width()), float(host::Screen::height()));
    const float top = float(host::Screen::height());
    Vector3 left = camera->ScreenToWorldPoint({safe.x, top, 0});
    Vector3 right = camera->ScreenToWorldPoint({safe.x + safe.width, top, 0});
    // The position goes 0.6 of the sprite's width inside the edge: with the edge at x = -8 and a
    // width of 2 it is -6.8, so a centred sprite clears the edge by 0.2. The giraff mirrors this
    // on the right.
    if (auto* f = fox.get()) {
        Vector3 p = f->transform().position();
        f->transform().SetPosition({left.x + 0.6f * f->bounds().size.x, p.y, 0});
    }
    if (auto* g = giraff.get()) {
        Vector3 p = g->transform().position();
        g->transform().SetPosition({right.x - 0.6f * g->bounds().size.x, p.y, p.z});
    }
    if (auto* l = lights.get()) {
        Vector3 p = l->transform().position();
        l->transform().SetPosition({p.x, right.y, p.z});
    }
    // Needs the lights in their new place, so it runs last. The icons go halfway between the top
    // of the car's body and the lights: 1 and 5 give y = 3.
    if (carController && carController->fakeBody && lights) {
        float y = (carController->fakeBody->bounds().max().y + lights->transform().position().y) / 2;
        for (auto& icon : instrumentIcons)
            if (icon) icon->SetPosition({icon->position().x, y, icon->position().z});
    }
}

// The parts dereferenced below are tested first, so a station lacking one returns before any tool
// is built or dropped. The icon count must be exactly five, because the code below uses the fixed
// indexes 0 to 4.
void SpreyController::SeviceInit() {
    if (!car || instrumentIcons.size() != 5) {
        host::Log::Error("SpreyController: a wash needs a car and five tool icons");
        return;
    }
    for (auto& icon : instrumentIcons)
        if (!icon) return;
    if (!soup || !mask || !bubble || !spreyTransform || !water || !brush || !brushMask || !shlang ||
        !drayer) {
        host::Log::Error("SpreyController: the wash template lacks a tool");
        return;
    }
    host::Ref<SpreyController> self(this);
    for (int k = 0; k < 5; ++k) {
        host::SceneObject& icon = instrumentIcons[std::size_t(k)]->object();
        icon.SetActive(true);
        if (!icon.GetComponent<host::BoxCollider>()) icon.AddComponent<host::BoxCollider>();
        // The icons outlive the visit, so the button of the last one is removed; otherwise each
        // visit would add a handler and one click would pick the tool several times.
        if (auto* old = icon.GetComponent<SceneButton>()) host::Destroy(*old);
        icon.AddComponent<SceneButton>().OnClick.Add([self, k] {
            if (self) self->SelectInstrument(k);
        });
    }

    // The old set goes only now: its routines were stopped at the last hand-back.
    DropTools();
    auto* sound = dynamic_cast<GameSoundController*>(gameSoundController.get());
    HowToPlay* hint = howToPlay.get();
    host::Transform& target = *car;
    auto icon = [this](int k) -> host::Transform& { return *instrumentIcons[std::size_t(k)]; };
    auto none = [] {};
    auto sponge =
        std::make_unique<Soup>(*soup, *mask, *bubble, *this, none, target, icon(0), hint, audioClip, sound);
    // Kept before the move, after which sponge is empty. The pool taken from it is handed to every
    // tool below, so they share the same bubbles.
    soupInstrument = sponge.get();
    std::shared_ptr<Instrument::BubblePool> pool = sponge->objectPool();
    instruments.push_back(std::move(sponge));
    // The order of these calls is the icon order: a click on icon k picks instruments[k], and
    // ShineTrigger reads index 2 as the brush.
    instruments.push_back(std::make_unique<Sprey>(*spreyTransform, *water, *this, none, target, icon(1), hint,
                                                  sound, nullptr, pool));
    host::Transform* costTab = washingCostTab ? &washingCostTab->transform() : nullptr;
    instruments.push_back(std::make_unique<Brush>(*brush, *this, none, target, *brushMask, paritcle.get(),
                                                  icon(2), hint, sound, costTab, pool));
    instruments.push_back(std::make_unique<Hose>(*shlang, *this, none, target, icon(3), *water, hint, sound,
                                                 washingGiraff.get(), nullptr, pool));
    // Built before the dryer, which takes a pointer to it. It isn't in instruments, so no icon
    // picks it; ShineTrigger starts it.
    shine = std::make_unique<Shine>(
        *this, *drayer, target, icon(0),
        [self] {
            if (self) self->PlayJoy();
        },
        hint, sound, shineTransform.get(), nullptr, pool);
    instruments.push_back(std::make_unique<Dryer>(
        *this, *drayer, target, icon(4),
        [self] {
            if (self) self->ShineTrigger();
        },
        hint, sound, shine.get(), nullptr, pool));

    Animation::AnimationController toolkit;
    for (int k = 0; k < 5; ++k) {
        Instrument& tool = *instruments[std::size_t(k)];
        tool.cars = cars;
        if (tool.instument) tool.instument->object().SetActive(false);
        host::Transform& i = icon(k);
        i.SetLocalScale(Vector3::zero());
        toolkit.ScaleMove(*this, i, Vector3::one(), 1.1f, nullptr, 0.2f * float(k));
    }
}

// Called back by the dryer. The shine needs the sponge used and, if Brush counts any windows, the
// brush as well: with 2 windows an unused brush holds it back, with 0 the brush doesn't matter.
void SpreyController::ShineTrigger() {
    if (!soupInstrument || !shine || instruments.size() < 3) return;
    const int windows = Brush::windowsCount();
    const bool brushUsed = instruments[2]->used;
    if (soupInstrument->used && ((windows >= 1 && brushUsed) || windows == 0)) {
        shine->Start();
        shine->Show();
    }
}

void SpreyController::SelectInstrument(int index) {
    if (Instrument::inAnimation()) return;
    if (index < 0 || index >= int(instruments.size())) return;
    if (currnetInstrument >= 0 && currnetInstrument < int(instruments.size()) && currnetInstrument != index)
        instruments[std::size_t(currnetInstrument)]->Hide();
    Instrument& tool = *instruments[std::size_t(index)];
    tool.Start();
    // A refused pick leaves the tool at work selected, so it is still ticked.
    if (!tool.blocked || currnetInstrument < 0) currnetInstrument = index;
    tool.Show();
}

// Updates the picked tool, then now and then pops a bubble. The timer runs only while the car
// holds bubbles and is reset before one is chosen, so a refused bubble costs a new wait of 1 to 5
// seconds.
void SpreyController::OnFrame() {
    if (currnetInstrument >= 0 && currnetInstrument < int(instruments.size())) {
        Instrument& tool = *instruments[std::size_t(currnetInstrument)];
        if (tool.active) tool.Update();
    }
    CarBaseController* c = carController.get();
    host::Transform* holder = c ? c->bubbles.get() : nullptr;
    if (!holder || holder->childCount() == 0 || !soupInstrument) return;
    randomTime -= host::Time::deltaTime();
    if (randomTime > 0) return;
    randomTime = host::Random::Range(1.0f, 5.0f);
    host::Transform* picked = holder->GetChild(host::Random::Range(0, holder->childCount()));
    if (!picked || !Instrument::TakeBubbleForPop(picked->object())) return;
    host::Ref<host::Transform> popped(*picked);
    // Held weakly because DropTools may release the pool before the animation ends; the callback
    // then does nothing, as it does for a bubble that is gone or already inactive.
    std::weak_ptr<Instrument::BubblePool> pool = soupInstrument->objectPool();
    Animation::AnimationController().ScaleMove(
        *this, *picked, picked->localScale() * 1.3f, 2, [popped, pool] {
            if (!popped || !popped->object().activeSelf()) return;
            auto* pooled = popped->object().GetComponent<EmptyMono>();
            if (auto p = pool.lock(); p && pooled) p->Destroy("Bubbles", host::Ref<EmptyMono>(*pooled), 0);
        });
}

// Both the shine and BackToCar ask for this sound, but it plays once per visit. The flag is set
// only when it did play, so a failed try can be repeated; CarSet clears it.
void SpreyController::PlayJoy() {
    if (isPlayingjoySound) return;
    AudioManager* audio = AudioManager::instance().get();
    if (audio && audio->PlayByIndex(3)) isPlayingjoySound = true;
}

void SpreyController::ShowBackButton(bool show) {
    BackButtonController::StandIn(backButton.get(), show);
}

void SpreyController::BackToCar() {
    if (leaving_ || !car) return;
    // Stays set until the end of IECarEnableing, so a second press can't start another hand-back
    // and restore the pose twice.
    leaving_ = true;
    StartRoutine(IEBackToCar());
    PlayJoy();
    AnalyticsGameEmpty::instant().WashingEnd();
}

host::Routine SpreyController::IEBackToCar() {
    co_await host::WaitSeconds{0.3f};
    BackToCarFromIE();
}

// Resets the tools, stops what is still running and puts the car and camera back. IECarEnableing
// is started last, because StopAllRoutines would stop it too.
void SpreyController::BackToCarFromIE() {
    for (auto& tool : instruments) {
        tool->active = tool->blocked = tool->drug = tool->isMoving = tool->used = false;
        Deactivate(tool->instument);
        tool->ForceHide();
    }
    // The sparkles run on hosts of their own: they must not finish into a later visit.
    if (shine) {
        shine->active = false;
        shine->ForceHide();
    }
    // These flags are shared by the tools and outlive the visit: an inAnimation left true would
    // make SelectInstrument drop the clicks of the next one.
    Instrument::inProcess() = false;
    Instrument::inAnimation() = false;
    StopAllRoutines();
    CancelInvoke();
    if (auto* sound = dynamic_cast<GameSoundController*>(gameSoundController.get())) sound->ClearLoop();
    if (car) {
        if (cars.empty()) {
            car->SetPosition(carState.position);
            car->SetRotation(carState.rotation);
            car->SetLocalScale(carState.scale);
            Vector3 e = carState.rotation.EulerAngles();
            std::ostringstream log;
            log << "CarState : (" << e.x << ", " << e.y << ", " << e.z << ")";
            host::Log::Info(log.str());
        } else {
            // The group keeps its shape: offsets from the first car are taken before any is moved.
            // With cars at x = 2 and 5 and a saved x of 10, they end at 10 and 13. An empty entry
            // still adds an offset, so the indexes match.
            std::vector<Vector3> offsets;
            Vector3 first = cars.front() ? cars.front()->position() : Vector3::zero();
            for (auto& c : cars)
                offsets.push_back(c ? c->position() - first : Vector3::zero());
            std::ostringstream log;
            log << "Back_To_Car " << carState.position.y;
            host::Log::Info(log.str());
            for (std::size_t i = 0; i < cars.size(); ++i)
                if (cars[i]) cars[i]->SetPosition(carState.position + offsets[i]);
        }
    }
    if (cameraFollow) cameraFollow->transform().SetPosition(carState.cameraPosition);
    if (auto* aspect = AspectOf(cameraFollow.get())) aspect->SetViewSize(carState.height);
    StartRoutine(IECarEnableing());
}

// Waits for a physics step so that the car is back in its old pose before driving is switched on
// again, then removes what the wash left on it.
host::Routine SpreyController::IECarEnableing() {
    co_await host::NextPhysicsStep{};
    if (drivingSwitcher) drivingSwitcher->EnableCarDriving(true, carHide);
    carHide = false;
    if (host::Transform* target = car.get()) {
        std::vector<host::Transform*> holders;
        TransformUtility::FindAll("Water", target, holders);
        for (host::Transform* holder : holders)
            for (host::Transform* drop : holder->children())
                host::Destroy(drop->object(), 0.1f);
        if (host::SceneObject* m = TransformUtility::Find("Mask", target))
            if (auto* spriteMask = m->GetComponent<host::SpriteMask>()) spriteMask->SetEnabled(true);
        if (host::Transform* windows = target->FindChild("windows")) host::Destroy(windows->object());
    }
    ShowBackButton(false);
    // Only this visit's car is let go: a new visit may have begun meanwhile.
    host::Ref<SpreyController> self(this);
    // A copy of the reference, because car may point to another vehicle when the callback runs 0.1
    // s later. The collider of the released car is enabled either way, but car is cleared only if
    // no new visit has begun.
    host::Ref<host::Transform> released = car;
    const int visit = visit_;
    Animation::AnimationController().WaitFor(
        *this,
        [self, released, visit] {
            if (host::Transform* t = released.get())
                if (host::SceneObject* area = TransformUtility::Find("Collider", t))
                    if (auto* polygon = area->GetComponent<host::PolygonCollider>()) {
                        polygon->SetEnabled(true);
                        host::Log::Info(area->name + "Collider");
                    }
            if (self && self->visit_ == visit) self->car = nullptr;
        },
        0.1f);
    if (WinterManager* winter = WinterManager::Instance()) winter->Pause(false);
    // Cleared before action runs, so a callback that brings in another car doesn't leave its back
    // button refused.
    leaving_ = false;
    if (action) action();
}
