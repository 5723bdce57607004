/*
 * Runs one garage visit from entry to hand-back. CarTuningRuntime::SetCar turns a car away or
 * passes it to CarSet, which records its look and pose, puts it on the stage and switches driving
 * off. OnFrame then ticks the open tab, while Back steps from a tab to the main menu and from
 * there to BackToCar, which restores what CarSet changed. Init has to run before the first visit,
 * because ready() refuses a garage without menus. Two flags guard the steps: inProcess_ during the
 * return to the menu, leaving_ once the car is handed back.
 */
#include "workshop/CarTuning.h"

#include "driving/car/CarBaseController.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "driving/scene/SceneController.h"
#include "kit/animation/AnimationController.h"
#include "kit/drag/SimpleDrug.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "progression/WinterManager.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/ColorChange.h"
#include "workshop/tuning/MainTab.h"
#include "workshop/tuning/Stickers.h"
#include "workshop/tuning/WheelChange.h"
#include "workshop/wash/WashTool.h"

using host::Vector3;

namespace {
// Passes a null camera through as null, so callers need to test only the result.
ResponsiveCamera::CameraAspect* AspectOf(CameraFollowController* follow) {
    return follow ? follow->object().GetComponent<ResponsiveCamera::CameraAspect>() : nullptr;
}
} // namespace

CarTuning::CarTuning() = default;

// The three button picture lists are left out on purpose: Init fills them, and a copied, non-empty
// colorItems would make Init return at once. A new authored field has to be added here by hand or
// the clone loses it.
CarTuning::CarTuning(const CarTuning& o)
    : host::Component(o), lights(o.lights), leftSide(o.leftSide), rightSide(o.rightSide),
      buttonPrefab(o.buttonPrefab), menuItems(o.menuItems), buttonsParent(o.buttonsParent),
      selectedMenu(o.selectedMenu), carObject(o.carObject), cameraFollow(o.cameraFollow),
      carElementPoint(o.carElementPoint), carPoint(o.carPoint), carHide(o.carHide), backButton(o.backButton),
      stikerPrefab(o.stikerPrefab), indefeniteController(o.indefeniteController),
      colorChangeMaskPrefab(o.colorChangeMaskPrefab), Action(o.Action), floor(o.floor),
      lockPrefab(o.lockPrefab) {}

CarTuning::~CarTuning() = default;

// Init fills `tabs` with three entries or leaves it empty, so the size test tells whether it got
// through.
bool CarTuning::ready() const {
    return mainTab && stickers && tabs.size() == 3 && floor && carPoint && carElementPoint && backButton;
}

void CarTuning::OnCreate() {
    host::RectTransform* back = backButton.get();
    if (!back) return;
    // The callback holds a Ref rather than `this`, so a press after the garage is destroyed does
    // nothing.
    host::Ref<CarTuning> self(this);
    BackButtonController::PrepareStandIn(*back, [self] {
        if (self) self->Back();
    });
}

void CarTuning::Init() {
    // The early returns below happen before anything is filled in, so a call that came too soon
    // can be repeated once the data is set.
    if (mainTab || !colorItems.empty()) return;
    if (!carObject) {
        host::Log::Info("CarTuning: no tuning data; the garage builds no menus");
        return;
    }
    if (!buttonPrefab || !buttonsParent) {
        host::Log::Info("CarTuning: the garage has no menu button or menu place; it builds no menus");
        return;
    }
    // Each list keeps the order of the tuning data, so picture n belongs to entry n.
    for (const CarColor& c : carObject->carColors)
        colorItems.push_back(c.colorButtonSprite);
    if (carObject->wheelsObject)
        for (const Wheel& w : carObject->wheelsObject->wheels)
            wheelItems.push_back(w.wheelButtonSprite);
    if (carObject->stikerObject)
        for (const Stiker& s : carObject->stikerObject->stikers)
            stikerItems.push_back(s.stikerButton);

    host::Transform& parent = *buttonsParent;
    SceneButton& button = *buttonPrefab;
    // The order of the tabs matters: BackToCar looks for the wheel tab at index 1, and MainTab
    // gets the pages in this same order.
    tabs.push_back(std::make_unique<ColorChange>(colorChangeMaskPrefab.get(), lockPrefab.get(), colorItems,
                                                 parent, button, *this));
    tabs.push_back(std::make_unique<WheelChange>(wheelItems, lockPrefab.get(), parent, button, *this));
    auto stickerTab = std::make_unique<Stickers>(stikerItems, lockPrefab.get(), parent, button, *this, *this);
    // Taken before the move empties stickerTab. `tabs` remains the owner, so this pointer is good
    // only until `tabs` is cleared.
    stickers = stickerTab.get();
    tabs.push_back(std::move(stickerTab));
    std::vector<host::Ref<TuningTab>> pages;
    for (auto& tab : tabs)
        pages.emplace_back(tab.get());
    mainTab = std::make_unique<MainTab>(menuItems, lockPrefab.get(), parent, button, *this, std::move(pages));
}

void CarTuning::CarSet(CarBaseController& car, float height, float, float scale, host::SpriteMask*,
                       DurtController*) {
    // Paused for the whole visit; BackToCar lifts the pause.
    if (WinterManager* winter = WinterManager::Instance()) winter->Pause(true);
    leaving_ = false;
    // Made before the camera and the car are moved, because BackToCar puts both back from this
    // design's startTransformState.
    carDesing = std::make_shared<CarDesign>(car);
    // Made on the first visit only and kept for later ones, so it holds the first car's look.
    if (!defaultDesing) defaultDesing = std::make_shared<CarDesign>(car);

    CameraFollowController* follow = cameraFollow.get();
    if (follow && carElementPoint) follow->transform().SetPosition(carElementPoint->position());
    if (auto* aspect = AspectOf(follow)) {
        aspect->SetViewSize(10);
        aspect->zoomFactor = 0.8f;
        aspect->ForceUpdate();
    }

    drivingSwitcher =
        std::make_unique<CarDrivingSwitcher>(car, follow, std::vector<host::Ref<host::Transform>>{}, *this);

    // Stickers already on the car become draggable again, each with its own SimpleDrug, which
    // stays in stikerDrug until the hand-back.
    if (host::SceneObject* holder = TransformUtility::Find("Stikers", &car.transform()))
        for (host::Transform* child : holder->transform().children()) {
            auto drug = std::make_unique<SimpleDrug>(*child);
            if (auto* renderer = child->object().GetComponent<host::SpriteRenderer>(); renderer && stickers)
                stickers->SetUpSticerDurging(*renderer, child->object(), *drug);
            child->object().SetActive(true);
            stikerDrug.push_back(std::move(drug));
        }

    drivingSwitcher->EnableCarDriving(false, carHide);

    host::Transform& t = car.transform();
    // The height is added to the floor's own: a floor at y = -3 and a height of 1.5 put the car at
    // y = -1.5.
    if (floor) t.SetPosition(floor->position() + Vector3::up() * height);
    if (carPoint) t.SetRotation(carPoint->rotation());
    t.SetLocalScale({scale, scale, scale});

    ShowBackButton(true);
    // The tabs get the car before the main menu opens, so that none can be entered without one.
    for (auto& tab : tabs)
        tab->SetCar(car, carDesing, carObject);
    SetAnimals();
    if (mainTab) mainTab->ToMainMenu(false);
    AnalyticsGameEmpty::instant().TuningStart();
}

// Fits the stage to the screen: the walls move only sideways to the left and right edges, the
// lights only up or down to the top edge. It reads the camera as it stands, so CarSet calls it
// after the view size is set.
void CarTuning::SetAnimals() {
    host::Camera* camera = host::Camera::main();
    if (!camera) return;
    // The full screen, not its safe area: the walls reach the screen's very edges.
    const float top = float(host::Screen::height());
    Vector3 left = camera->ScreenToWorldPoint({0, top, 0});
    Vector3 right = camera->ScreenToWorldPoint({float(host::Screen::width()), top, 0});
    if (auto* l = leftSide.get()) {
        Vector3 p = l->transform().position();
        l->transform().SetPosition({left.x, p.y, p.z});
    }
    if (auto* r = rightSide.get()) {
        Vector3 p = r->transform().position();
        r->transform().SetPosition({right.x, p.y, p.z});
    }
    if (auto* l = lights.get()) {
        Vector3 p = l->transform().position();
        l->transform().SetPosition({p.x, right.y, p.z});
    }
}

void CarTuning::ShowBackButton(bool show) {
    BackButtonController::StandIn(backButton.get(), show);
}

// Goes one level up: from an open tab to the main menu, or from the main menu out of the garage.
// Presses are ignored during the half second after leaving a tab, after the hand-back, and when
// the car is gone.
void CarTuning::Back() {
    if (inProcess_ || leaving_ || !carDesing || !carDesing->car) return;
    TuningTab* open = mainTab ? mainTab->currentTab() : nullptr;
    if (!open) {
        BackToCar();
        return;
    }
    // Set before the menu changes, so a quick second press can't act on the half-finished step.
    inProcess_ = true;
    host::Ref<CarTuning> self(this);
    Animation::AnimationController().WaitFor(
        *this,
        [self] {
            if (self) self->inProcess_ = false;
        },
        0.5f);
    // A sticker still held by the finger is hidden instead of being left where the drag stopped.
    for (auto& drug : stikerDrug)
        if (drug->isDruging() && drug->transform) drug->transform->object().SetActive(false);
    // A drag from the tab would never see its release once the tab stops being ticked.
    open->CancelDrug();
    mainTab->ToMainMenu(true);
    if (stickers) stickers->RemoveSelection();
}

void CarTuning::BackToCar() {
    if (leaving_ || !carDesing) return;
    // Set first, so a Back or BackToCar call made from within the hand-back, for instance by
    // Action, returns at once.
    leaving_ = true;
    Instrument::inProcess() = false;
    Instrument::inAnimation() = false;
    // Has to come before the WaitFor below, or it would cancel the delayed release of the car as
    // well.
    StopAllRoutines();
    inProcess_ = false; // its clearing step was one of the routines
    // A wheel change cut short would leave the wheels shrunk and the body tilted for good.
    if (tabs.size() > 1)
        if (auto* wheels = dynamic_cast<WheelChange*>(tabs[1].get())) wheels->ForceEnd();

    // This shared copy keeps the design, and `saved` inside it, alive for the delayed step even if
    // CarSet replaces carDesing.
    std::shared_ptr<CarDesign> design = carDesing;
    const TransfromState& saved = design->startTransformState;
    // The car may have been destroyed during the visit; the camera, the button and the menus are
    // still put back then.
    if (host::Transform* car = design->car.get()) {
        car->SetPosition(saved.position);
        car->SetRotation(saved.rotation);
        car->SetLocalScale(saved.scale);
    }
    if (CameraFollowController* follow = cameraFollow.get()) {
        follow->transform().SetPosition(saved.cameraPosition);
        if (auto* aspect = AspectOf(follow)) {
            // The driving view gets its own size back, not the garage's.
            aspect->SetViewSize(saved.height);
            aspect->zoomFactor = 0.85f;
            aspect->ForceUpdate();
        }
    }
    // Driving resumes only after the road pose and the camera are back, so the car doesn't start
    // from the stage.
    if (drivingSwitcher) drivingSwitcher->EnableCarDriving(true, carHide);
    if (host::Transform* car = design->car.get())
        if (host::SceneObject* m = TransformUtility::Find("Mask", car))
            if (auto* mask = m->GetComponent<host::SpriteMask>()) mask->SetEnabled(true);
    ShowBackButton(false);

    // Only this visit's design lets its car go: a new visit may have begun meanwhile.
    Animation::AnimationController().WaitFor(
        *this,
        [design] {
            if (host::Transform* car = design->car.get())
                if (host::SceneObject* area = TransformUtility::Find("Collider", car))
                    if (auto* polygon = area->GetComponent<host::PolygonCollider>())
                        polygon->SetEnabled(true);
            design->car = nullptr;
        },
        0.1f);

    if (stickers) {
        stickers->HideStickers();
        stickers->SaveStickers();
    }
    // Each drag is deactivated while it still exists, since clear() destroys them.
    for (auto& drug : stikerDrug)
        drug->Deactivate();
    stikerDrug.clear();
    if (Action) {
        // A copy is run so that the callback may replace or empty Action without destroying the
        // function being executed.
        std::function<void()> action = Action;
        action();
    }
    if (WinterManager* winter = WinterManager::Instance()) winter->Pause(false);
    AnalyticsGameEmpty::instant().TuningEnd();
}

void CarTuning::OnFrame() {
    if (!mainTab) return;
    // With the main menu showing there is no current tab, so nothing is ticked.
    if (TuningTab* open = mainTab->currentTab()) open->Update();
    // A test aid: the last tuned car gets the first car's look back.
    if (host::Input::GetKeyDown("G") && carDesing && defaultDesing) {
        carDesing->SetCurrentState(defaultDesing->startState.wheels, defaultDesing->startState.carBody);
        if (stickers) stickers->Clear();
    }
}

void CarTuning::OnDestroy() {
    StopAllRoutines();
    for (auto& drug : stikerDrug)
        drug->Deactivate();
    stikerDrug.clear();
    // The main tab goes first because it refers to the pages in `tabs`; `stickers` is nulled
    // before its owner is cleared, so it never dangles.
    mainTab.reset();
    stickers = nullptr;
    tabs.clear();
}

// The refusals all come before the first change to the car, which is what lets a false result
// leave it untouched. A new check belongs above the SetActive call.
bool CarTuningRuntime::SetCar(CarBaseController& car) {
    if (car.inProcess()) {
        host::Log::Info("CarTuningRuntime: the car is busy; no tuning now");
        return false;
    }
    if (car.JumpBehaviour() && car.JumpBehaviour()->injumpAniamtion) {
        host::Log::Info("CarTuningRuntime: the car is jumping; no tuning now");
        return false;
    }
    if (SceneController::stoped()) {
        host::Log::Info("CarTuningRuntime: the road game is stopped; no tuning now");
        return false;
    }
    // Taken again from the garage or the wash, the car would save the stage as its road pose.
    if (car.InGarage) {
        host::Log::Info("CarTuningRuntime: the car is in a garage already");
        return false;
    }
    // The garage is the one the car itself refers to.
    CarTuning* garage = car.tuning.get();
    if (!garage || !garage->ready()) {
        host::Log::Info("CarTuningRuntime: no tuning garage in this scene; the car drives on");
        return false;
    }
    car.object().SetActive(true);
    host::Renderer* elements = car.elementMask();
    if (elements) elements->object().SetActive(true);
    // The cast gives null when the renderer is missing or is no sprite mask; CarSet doesn't use
    // that argument.
    garage->CarSet(car, height, zoom, scale, dynamic_cast<host::SpriteMask*>(elements), car.durtController());
    return true;
}
