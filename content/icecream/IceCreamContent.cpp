#include "content/icecream/IceCreamContent.h"

#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "kit/utility/LoadTransform.h"
#include "missions/icecream/CarController.h"
#include "missions/icecream/CharIcecream.h"
#include "missions/icecream/IcecreamControlls.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/ScreenResponceIteam.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kVanPink{1.0f, 0.71f, 0.84f, 1};
const Color kSkin{1, 0.85f, 0.7f, 1};

// The flavours a customer may want, one per choice.
struct Flavour {
    const char* name;
    Color tint;
};
const Flavour kFlavours[] = {{"strawberry", {1.0f, 0.55f, 0.7f, 1}},
                             {"vanilla", {1.0f, 0.95f, 0.75f, 1}},
                             {"chocolate", {0.5f, 0.3f, 0.18f, 1}},
                             {"mint", {0.6f, 0.95f, 0.75f, 1}}};

std::shared_ptr<host::SkeletonData> SkeletonOf(const std::string& name,
                                               std::vector<host::SkeletonAnimation> animations) {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = name;
    data->animations = std::move(animations);
    data->bones = {"root"};
    return data;
}

// The first drawn child of every choice, in choice order: what the van's customers may want.
std::vector<host::Sprite> ChoiceSprites(host::Transform& console) {
    std::vector<host::Sprite> sprites;
    if (host::Transform* row = console.FindChild("Icecream"))
        for (host::Transform* choice : row->children())
            if (choice->childCount() > 0)
                if (auto* r = choice->GetChild(0)->object().GetComponent<host::SpriteRenderer>())
                    sprites.push_back(r->sprite);
    return sprites;
}

// Hidden until a party shows it.
void BuildDancer(SceneObject& root) {
    root.SetActive(false);
    Sprite(root, "icecream dancer", {0.7f, 1.4f}, kVanPink, host::SpriteShape::Box, 8);
    Sprite(Child(root, "Head", {0, 1.0f, 0}), "icecream dancer head", {0.6f, 0.6f}, kSkin,
           host::SpriteShape::Circle, 9);
}

void BuildPartyParticle(SceneObject& root) {
    Sprite(root, "icecream star", {0.4f, 0.4f}, Color{1, 0.8f, 0.9f, 1}, host::SpriteShape::Circle, 12);
}

// The van: its signal on the roof and the van's fields that need no other template.
void BuildVan(SceneObject& root) {
    const CarLook& look = icecream::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    // On the drawing's cone.
    SceneObject& signal = Child(shell, "Signal", {0, 1.6f, 0});
    auto& animator = signal.AddComponent<host::SpriteAnimator>();
    animator.states = {{"idle", 1, true}, {"signal", 0.6f, false}};
    animator.transitions = {{"", "signal", "signal", {}, false}, {"signal", "idle", "", {}, true}};
    FinishCar(root, look, parts);

    auto& car = AddCar<IceCream::CarController>(root, parts);
    car.signalAnimator = animator;
    if (SceneObject* particle = host::assets().LoadTemplate("Icecream/PartyParticle"))
        car.partyParticle = particle->transform();
    car.denceMusic = sound::Clip("DanceMusic");
}

// The badge shown in the back button's place while the counter is open.
host::RectTransform& AddBackConsole(SceneObject& root) {
    SceneObject& canvasObject = Child(root, "BackConsole");
    auto& canvas = canvasObject.AddComponent<host::Canvas>();
    canvas.sortingOrder = 21;
    canvasObject.AddComponent<art::CanvasScaler>();
    SceneObject& badge = Child(canvasObject, "backconsole");
    auto& rt = badge.AddComponent<host::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = {40, 40};
    auto& image = badge.AddComponent<host::Image>();
    image.color = kVanPink;
    image.raycastTarget = false; // a badge, not a button
    badge.SetActive(false);
    return rt;
}

// The van's set-up: the parked van, its counter, the badge and the loaders of its dancers.
void BuildVehicle(SceneObject& root) {
    SceneObject* van = AddVehicleSetup(root, icecream::Spec());
    auto* car = van ? van->GetComponent<IceCream::CarController>() : nullptr;
    SceneObject* consoleTpl = host::assets().LoadTemplate("Icecream/Console");
    SceneObject* console = consoleTpl ? &host::Instantiate(*consoleTpl, &root.transform()) : nullptr;
    if (console) console->name = "Console";
    host::RectTransform& badge = AddBackConsole(root);
    SceneObject& party = Child(root, "Party");
    particles::AddPartyCelebration(party);
    for (int i = 0; i < 3; ++i) {
        SceneObject& slot = Child(party, "Dancer " + std::to_string(i), {1.2f * float(i), 0, 0});
        auto& loader = slot.AddComponent<LoadTransform>();
        loader.loadUrl = "Icecream/Dancer";
        if (car) loader.loadin.emplace_back(car);
    }
    if (!car) return;
    car->backconsole = badge;
    if (console) {
        car->charecterIcescrem = console->transform();
        car->iceCream = ChoiceSprites(console->transform());
    }
}

} // namespace

namespace icecream {

void BuildConsole(SceneObject& root) {
    root.SetActive(false);
    // Child 0: the backdrop the console is fitted to the view by, holding the sun.
    SceneObject& backdrop = Child(root, "Backdrop");
    auto& backdropSprite = Sprite(backdrop, "icecream counter", {24, 13.5f}, Color{0.75f, 0.9f, 1, 1},
                                  host::SpriteShape::Box, 20);
    root.AddComponent<ScreenResponceIteam>().targetSpriterRenderer = backdropSprite;
    SceneObject& sun = Child(backdrop, "Sun", {-9, 5, 0});
    Sprite(sun, "icecream sun", {2, 2}, Color{1, 0.85f, 0.2f, 1}, host::SpriteShape::Circle, 21);
    auto& sunSkeleton = sun.AddComponent<host::Skeleton>();
    sunSkeleton.data = SkeletonOf("sun", {{"Sun", 2.0f}, {"sun rotate", 1.0f}});
    sunSkeleton.startingAnimation = "Sun";
    sunSkeleton.startingLoop = true;

    SceneObject& place = Child(root, "CharecterPoition", {-5, -3, 0});
    Sprite(Child(place, "Picture"), "icecream customer", {1, 2}, kSkin, host::SpriteShape::Box, 22);

    SceneObject& cloud = Child(root, "Cloud", {-1, -1.5f, 0});
    Sprite(cloud, "icecream cloud", {3, 2}, Color::white(), host::SpriteShape::Circle, 22);
    Sprite(Child(cloud, "Wanted"), "icecream wanted", {1, 1.4f}, Color::white(), host::SpriteShape::Box, 23);
    Sprite(Child(cloud, "Waiting"), "icecream waiting", {0.8f, 0.8f}, Color{0.6f, 0.6f, 0.6f, 1},
           host::SpriteShape::Circle, 23);

    // The choices stand in the upper half, clear of the car and the road at the counter.
    SceneObject& row = Child(root, "Icecream", {0, 3, 0});
    for (std::size_t k = 0; k < std::size(kFlavours); ++k) {
        const Flavour& f = kFlavours[k];
        SceneObject& choice = Child(row, std::string("Choice ") + f.name, {-6.75f + 4.5f * float(k), 0, 0});
        Sprite(choice, "icecream choice", {3, 3}, Color{1, 1, 1, 0.9f}, host::SpriteShape::Circle, 22);
        auto& box = choice.AddComponent<host::BoxCollider>();
        box.size = {3, 3};
        Sprite(Child(choice, "Cone"), std::string("icecream ") + f.name, {1, 1.4f}, f.tint,
               host::SpriteShape::Box, 23);
    }
}

void BuildCustomer(SceneObject& root, Color tint, std::size_t index) {
    Sprite(root, "icecream customer", {0.8f, 1.6f}, tint, host::SpriteShape::Box, 8);
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {0.8f, 1.6f};
    box.offset = {0, 0.8f};
    box.isTrigger = true;
    root.tag = "Charecter";
    Sprite(Child(root, "Head", {0, 1.9f, 0}), "icecream customer head", {0.7f, 0.7f}, kSkin,
           host::SpriteShape::Circle, 9);
    // Every way a serve can go meets the road: happy, with its own figure, plain.
    switch (index % 3) {
    case 0: {
        auto& animator = root.AddComponent<host::SpriteAnimator>();
        animator.states = {{"wait", 1, true}, {"Heppy", 1, false}};
        animator.transitions = {{"", "Heppy", "Heppy", {}, false}, {"Heppy", "wait", "", {}, true}};
        break;
    }
    case 1: {
        SceneObject& figure = Child(root, "Figure");
        Sprite(figure, "icecream customer figure", {1, 2}, tint, host::SpriteShape::Box, 8);
        Sprite(Child(figure, "Face", {0, 0.6f, 0}), "icecream figure face", {0.6f, 0.6f}, kSkin,
               host::SpriteShape::Circle, 9);
        figure.SetActive(false);
        root.AddComponent<CharIcecream>().humanIcecream = figure.transform();
        break;
    }
    default:
        break;
    }
}

const PanelSpec<IceCream::IcecreamControlls>& Panel() {
    using P = IceCream::IcecreamControlls;
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        "IcecreamCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.MotorTurn(on); }),
            CallButton<P>(),
            {T::Action, "Passenger", {0.1f, 0.14f}, kVanPink, [](P& p) { p.Addcharecter(); }},
            {T::Horn, "Horn", {0.22f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, [](P& p) { p.Horn(); }},
            {T::Dance, "Dance", {0.34f, 0.14f}, {0.85f, 0.3f, 0.75f, 1}, [](P& p) { p.Music(); }},
            WashButton<P>(),
            TuningButton<P>(),
            NightButton<P>(),
            JumpButton<P>(),
        }};
    return panel;
}

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Icecream";
        s.map = GameName::Icecream;
        s.car.engine = "icecream engine";
        s.car.picture = [] { return art::Drawn("ice cream body", art::Vehicle(4).drawing, {6.2f, 3.2f}); };
        s.car.colliderSize = {6.2f, 3.4f};
        s.car.colliderY = 2.1f;
        s.car.bodyY = 2.2f;
        s.car.tuningName = "Icecream";
        s.buildCar = BuildVan;
        s.buildVehicle = BuildVehicle;
        s.carName = "Icecream";
        s.charecters = {{"Girl", {0.9f, 0.5f, 0.7f, 1}},
                        {"Boy", {0.3f, 0.5f, 0.9f, 1}},
                        {"Grandpa", {0.3f, 0.45f, 0.8f, 1}}};
        s.buildCharecter = BuildCustomer;
        s.addPanel = [](SceneObject& main) { AddVehiclePanel(main, Panel()); };
        s.sky = Color{0.65f, 0.85f, 0.98f, 1};
        s.puzzle = kVanPink;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

} // namespace icecream

void InstallIceCream(host::Host& host) {
    auto& assets = host.assets();
    // The van's set-up copies these.
    assets.RegisterTemplate("Icecream/PartyParticle", BuildPartyParticle);
    assets.RegisterTemplate("Icecream/Dancer", BuildDancer);
    assets.RegisterTemplate("Icecream/Console", icecream::BuildConsole);
    InstallVehicle(host, icecream::Spec());
}

} // namespace content
