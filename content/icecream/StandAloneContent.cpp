#include "content/icecream/StandAloneContent.h"

#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/PanelBuilders.h"
#include "content/icecream/IceCreamContent.h"
#include "content/kit/SoundContent.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/scene/SceneSetups.h"
#include "missions/icecream/CarController1.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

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

// The car's own buttons on a screen canvas: a customer, the signal, the party and the close.
SceneObject& AddNavButtons(SceneObject& root, IceCream::CarController1* car) {
    SceneObject& canvas = Child(root, "NavCanvas");
    canvas.AddComponent<host::Canvas>().sortingOrder = 10;
    SceneObject& nav = Child(canvas, "UINavButtons");
    auto& rect = nav.AddComponent<host::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    host::Ref<IceCream::CarController1> self(car);
    struct Face {
        const char* name;
        host::Vector2 at;
        Color tint;
        void (*press)(IceCream::CarController1&);
    };
    // "Passenger" asks the scene's road, which the scene wires.
    const Face faces[] = {
        {"Passenger", {0.1f, 0.14f}, kVanPink, nullptr},
        {"Horn", {0.22f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, [](IceCream::CarController1& c) { c.Signal(); }},
        {"Dance", {0.34f, 0.14f}, {0.85f, 0.3f, 0.75f, 1}, [](IceCream::CarController1& c) { c.Music(); }},
        {"Close",
         {0.9f, 0.14f},
         {0.6f, 0.6f, 0.6f, 1},
         [](IceCream::CarController1& c) { c.closeConsole(); }},
    };
    for (const Face& f : faces) {
        SceneObject& face = AddButtonFace(nav, f.name, f.at, f.tint);
        auto& button = face.AddComponent<host::Button>();
        if (auto press = f.press)
            button.onClick.Add([self, press] {
                if (auto* c = self.get()) press(*c);
            });
    }
    return nav;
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
    SceneObject& nav = AddNavButtons(root, car);
    SceneObject& badgeCanvas = Child(root, "BackConsole");
    badgeCanvas.AddComponent<host::Canvas>().sortingOrder = 21;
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

void BuildStandAloneScene(host::Scene&) {}

} // namespace content
