#include "content/icecream/StandAloneContent.h"

#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/PanelBuilders.h"
#include "content/art/Art.h"
#include "content/icecream/IceCreamContent.h"
#include "content/kit/SoundContent.h"
#include "content/road/RoadContent.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/SceneSetups.h"
#include "kit/animation/AnimationController.h"
#include "missions/icecream/CarController1.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/ResponsiveCamera.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kVanPink{1.0f, 0.71f, 0.84f, 1};

// The stand-alone car: the van's look without a garage entry, its signal on the roof.
void BuildStandAloneCar(SceneObject& root) {
    CarLook look = icecream::Spec().car;
    look.tuning = false;
    CarParts parts = BeginCar(root, look);
    SceneObject& signal = Child(*parts.shell, "Signal", {0, 1.6f, 0});
    auto& animator = signal.AddComponent<host::SpriteAnimator>();
    animator.states = {{"idle", 1, true}, {"signal", 0.6f, false}};
    animator.transitions = {{"", "signal", "signal", {}, false}, {"signal", "idle", "", {}, true}};
    FinishCar(root, look, parts);

    auto& car = AddCar<IceCream::CarController1>(root, parts);
    car.signalAnimator = animator;
    if (SceneObject* particle = host::assets().LoadTemplate("Icecream/PartyParticle"))
        car.partyParticle = particle->transform();
    car.denceMusic = sound::Clip("DanceMusic");
}

struct Face {
    const char* name;
    host::Vector2 at;
    Color tint;
    void (*press)(IceCream::CarController1&);
};
// "Passenger" asks the car's road for a customer; the road takes no taker, the car's touch
// does the rest.
const Face kFaces[] = {
    {"Passenger",
     {0.1f, 0.14f},
     kVanPink,
     [](IceCream::CarController1& c) {
         if (IndefeniteController* road = c.indefeniteController.get())
             road->AddCharecter(0, nullptr, nullptr);
     }},
    {"Horn", {0.22f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, [](IceCream::CarController1& c) { c.Signal(); }},
    {"Dance", {0.34f, 0.14f}, {0.85f, 0.3f, 0.75f, 1}, [](IceCream::CarController1& c) { c.Music(); }},
    {"Close", {0.9f, 0.14f}, {0.6f, 0.6f, 0.6f, 1}, [](IceCream::CarController1& c) { c.closeConsole(); }},
};

// The car's own buttons on a screen canvas: a customer, the signal, the party and the close.
// Their handlers are bound in the scene (BindNavButtons): a copy of the set-up starts with
// empty click lists.
SceneObject& AddNavButtons(SceneObject& root) {
    SceneObject& canvas = Child(root, "NavCanvas");
    auto& screen = canvas.AddComponent<host::Canvas>();
    screen.sortingOrder = 10;
    // Screen-sized from the start, so the faces land at their anchors; the car pins it to the
    // screen when it starts.
    screen.Fit();
    SceneObject& nav = Child(canvas, "UINavButtons");
    auto& rect = nav.AddComponent<host::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    for (const Face& f : kFaces) {
        SceneObject& face = AddButtonFace(nav, f.name, f.at, f.tint);
        KeepOnScreen(face);
        face.AddComponent<host::Button>();
    }
    return nav;
}

void BindNavButtons(IceCream::CarController1& car) {
    host::Transform* nav = car.UINavButtons.get();
    if (!nav) return;
    host::Ref<IceCream::CarController1> self(car);
    for (const Face& f : kFaces)
        if (host::Transform* face = nav->FindChild(f.name))
            if (auto* button = face->object().GetComponent<host::Button>())
                button->onClick.Add([self, press = f.press] {
                    if (auto* c = self.get()) press(*c);
                });
}

// The stand-alone set-up: the active car, its counter, its dancers (hidden, under one parent),
// its buttons and the badge.
void BuildStandAloneVehicle(SceneObject& root) {
    SceneSetups& setups = AddSetups(root);
    SceneObject* carTpl = host::assets().LoadTemplate("Icecream/StandAloneCar");
    SceneObject* carObject =
        carTpl ? &host::Instantiate(*carTpl, {0, 3, 0}, host::Quaternion::Identity(), &root.transform())
               : nullptr;
    auto* car = carObject ? carObject->GetComponent<IceCream::CarController1>() : nullptr;
    if (carObject) {
        carObject->name = "Icecream";
        setups.car = car;
    }
    SceneObject* consoleTpl = host::assets().LoadTemplate("Icecream/Console");
    SceneObject* console = consoleTpl ? &host::Instantiate(*consoleTpl, &root.transform()) : nullptr;
    if (console) console->name = "Console";
    SceneObject& dancers = Child(root, "Dancers");
    std::vector<host::Ref<host::Transform>> dancerList;
    if (SceneObject* dancerTpl = host::assets().LoadTemplate("Icecream/Dancer"))
        for (int i = 0; i < 3; ++i) {
            SceneObject& d = host::Instantiate(*dancerTpl, &dancers.transform());
            d.transform().SetLocalPosition({1.2f * float(i), 0, 0});
            d.SetActive(false);
            dancerList.emplace_back(d.transform());
        }
    SceneObject& nav = AddNavButtons(root);
    SceneObject& badgeCanvas = Child(root, "BackConsole");
    badgeCanvas.AddComponent<host::Canvas>().sortingOrder = 21;
    badgeCanvas.AddComponent<art::CanvasScaler>(); // sized as the back button it covers
    SceneObject& badge = Child(badgeCanvas, "backconsole");
    auto& badgeRect = badge.AddComponent<host::RectTransform>();
    badgeRect.anchorMin = badgeRect.anchorMax = {0, 1};
    badgeRect.sizeDelta = {40, 40};
    auto& image = badge.AddComponent<host::Image>();
    image.color = kVanPink;
    image.raycastTarget = false; // a badge, not a button
    badge.SetActive(false);
    if (!car) return;
    car->UINavButtons = nav.transform();
    car->charecters = dancerList;
    car->backconsole = badgeRect;
    if (console) {
        car->charecterIcescrem = console->transform();
        if (host::Transform* row = console->transform().FindChild("Icecream"))
            for (host::Transform* choice : row->children())
                if (choice->childCount() > 0)
                    if (auto* r = choice->GetChild(0)->object().GetComponent<host::SpriteRenderer>())
                        car->iceCream.push_back(r->sprite);
    }
}

} // namespace

void InstallStandAloneIceCream(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Icecream/StandAloneCar", BuildStandAloneCar);
    assets.RegisterTemplate("Icecream/StandAloneVehicle", BuildStandAloneVehicle);
}

void BuildStandAloneScene(host::Scene&) {
    const VehicleSceneSpec& spec = icecream::Spec();
    SceneObject& main = SceneObject::Create("MainCamera");
    CameraFollowController& follower = AddFollowCamera(main);
    auto& camera = *main.GetComponent<host::Camera>();
    AddNightMode(camera, spec.sky, spec.nightSky);
    main.GetComponent<ResponsiveCamera::CameraAspect>()->SetViewSize(spec.viewSize);

    // The initializer switches the road on once the car is wired.
    IndefeniteController& road = AddVehicleRoad(SceneObject::Create("Road"), spec, false);

    // No runner and no panel: the car's own buttons drive the scene.
    SceneObject& initializerObject = SceneObject::Create("GameInitializer");
    auto& initializer = initializerObject.AddComponent<GameInitializer>();
    initializer.sceneResurce = "Icecream/StandAloneVehicle";
    initializer.sceneData.CameraFollower = follower;
    initializer.sceneData.indefeniteController = road;
    initializer.sceneData.camera = camera;
    // The set-up arrives a few frames later; then its buttons get their handlers.
    Animation::AnimationController().WaitWhile(
        initializer, [] { return !host::FindComponent<IceCream::CarController1>(); },
        [] {
            if (auto* car = host::FindComponent<IceCream::CarController1>()) BindNavButtons(*car);
        });

    SceneObject::Create("Back_1").tag = "SceneType";
}

} // namespace content
