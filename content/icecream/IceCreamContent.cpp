#include "content/icecream/IceCreamContent.h"

#include <memory>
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
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/ScreenResponceIteam.h"

using host::Color;
using host::SceneObject;
using host::Vector2;

namespace content {

namespace {

const Color kVanPink{1.0f, 0.71f, 0.84f, 1};

const char* const kFlavours[] = {"strawberry", "chocolate", "mint", "lolly"};
const Vector2 kIceCreamSize{1.6f, 2.4f};

// The first drawn child of every choice, in choice order: what the van's customers may want,
// so that every wish has its answer in the row.
std::vector<host::Sprite> ChoiceSprites(host::Transform& console) {
    std::vector<host::Sprite> sprites;
    if (host::Transform* row = console.FindChild("Icecream"))
        for (host::Transform* choice : row->children())
            if (choice->childCount() > 0)
                if (auto* r = choice->GetChild(0)->object().GetComponent<host::SpriteRenderer>())
                    sprites.push_back(r->sprite);
    return sprites;
}

// The console, in its own units before it is fitted to the view: the backdrop is 16 x 9, so
// at 16:9 it fills the screen. The choices stand in a row in the upper half, clear of the
// van's roof and the road at the frozen camera; the customer and the cloud are below-left.
constexpr float kBackW = 16, kBackH = 9;
constexpr int kChoices = int(std::size(kFlavours));

std::shared_ptr<host::SkeletonData> SunSkeleton() {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "counter sun";
    // "Sun" sways while it waits; "sun rotate" is one happy turn.
    data->animations = {{"Sun", 2.0f}, {"sun rotate", 1.0f}};
    data->bones = {"root", "face"};
    data->boneTree = {{"root", "", {0, 0}, 0}, {"face", "root", {0, 0}, 0}};
    data->attachments.push_back({"face", art::Drawn("counter sun", "icecream_sun", {1.6f, 1.6f}), {0, 0}, 0});
    data->keys["Sun"] = {{"face", 0, -6, {}}, {"face", 1.0f, 6, {}}, {"face", 2.0f, -6, {}}};
    data->keys["sun rotate"] = {{"face", 0, 0, {}}, {"face", 0.5f, -180, {}}, {"face", 1.0f, -360, {}}};
    return data;
}

host::SpriteRenderer& Drawing(SceneObject& o, const std::string& name, std::string_view drawing, Vector2 size,
                              int order) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(name, drawing, size);
    r.sortingOrder = order;
    return r;
}

} // namespace

namespace icecream {

void BuildConsole(SceneObject& root) {
    root.SetActive(false); // shown when the counter opens
    // Child 0: the backdrop the console is fitted to the view by, holding the sun.
    SceneObject& back = Child(root, "Backdrop");
    auto& backdrop = Drawing(back, "counter", "icecream_counter", {kBackW, kBackH}, 20);
    root.AddComponent<ScreenResponceIteam>().targetSpriterRenderer = backdrop;
    SceneObject& sun = Child(back, "Sun", {-5.1f, 3.4f, 0});
    auto& skeleton = sun.AddComponent<host::Skeleton>();
    skeleton.data = SunSkeleton();
    skeleton.startingAnimation = "Sun";
    skeleton.startingLoop = true;
    skeleton.sortingOrder = 21;

    // The customer's picture is as tall as it stands with its balloon, so it is drawn smaller.
    SceneObject& place = Child(root, "CharecterPoition", {-4.5f, -3.47f, 0});
    place.transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    SceneObject& picture = Child(place, "Picture");
    picture.AddComponent<host::SpriteRenderer>().sortingOrder = 22;
    picture.SetActive(false);

    SceneObject& cloud = Child(root, "Cloud", {-1.7f, -1.6f, 0});
    Drawing(cloud, "wish cloud", "icecream_cloud", {2.4f, 2.1f}, 22);
    SceneObject& wanted = Child(cloud, "Wanted", {0, 0.1f, 0});
    wanted.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    wanted.AddComponent<host::SpriteRenderer>().sortingOrder = 23;
    wanted.SetActive(false);
    SceneObject& waiting = Child(cloud, "Waiting", {0, 0.1f, 0});
    Drawing(waiting, "wait sign", "icecream_waiting", {1.2f, 1.2f}, 23);
    waiting.SetActive(false);

    // On the shelf, above the hidden van's roof; the opening spaces them 4.5 units apart from
    // the first, so the first stands left of the middle and the row fits a 4:3 screen.
    SceneObject& row = Child(root, "Icecream", {0, 2.7f, 0});
    for (int k = 0; k < kChoices; ++k) {
        SceneObject& choice = Child(row, "Choice " + std::to_string(k), {-3.0f + 2.5f * float(k), 0, 0});
        art::Paint(choice, "choice plate", {1.7f, 1.7f}, Color{1, 0.85f, 0.93f, 1}, 21,
                   host::SpriteShape::Circle);
        auto& box = choice.AddComponent<host::BoxCollider>();
        box.size = {1.7f, 1.8f};
        box.isTrigger = true;
        SceneObject& cream = Child(choice, "IceCream", {0, 0.1f, 0});
        cream.transform().SetLocalScale({0.72f, 0.72f, 0.72f});
        auto& r = cream.AddComponent<host::SpriteRenderer>();
        r.sprite = art::Drawn(std::string("ice cream ") + kFlavours[k],
                              std::string("icecream_") + kFlavours[k], kIceCreamSize);
        r.sortingOrder = 22;
    }
}

} // namespace icecream

namespace {

// Each customer holds a balloon high on its string, drawn in its root picture: so the box the
// stand-alone car gives a customer reaches over the car's roof, where a tap finds it.
struct Customer {
    const char* name;
    const char* drawing;
    bool happy;  // an animator with "Heppy": the serve cheers, sparkles and clears its box
    bool figure; // its own figure (CharIcecream) stands at the counter in place of its picture
};
const Customer kCustomers[] = {
    {"Girl", "icecream_customer_girl", true, true},
    {"Boy", "icecream_customer_boy", true, false},
    {"Bear", "icecream_customer_bear", false, true},
    {"Bunny", "icecream_customer_bunny", false, false},
};
// Twice as tall as the customer with its balloon: the drawing's lower half is empty, so the
// feet stand at the origin, on the road.
const Vector2 kCustomerSize{1.9f, 11.4f};
constexpr float kPersonHeight = 11.4f / 2 * 0.4f; // the child below the balloon's string

} // namespace

namespace icecream {

void BuildCustomer(SceneObject& root, Color, std::size_t index) {
    const Customer& who = kCustomers[index % std::size(kCustomers)];
    root.tag = "Charecter";
    Drawing(root, std::string("customer ") + who.name, who.drawing, kCustomerSize, 8);
    // The van's stop and the stand-alone car's touch: the child itself, not the balloon.
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {kCustomerSize.x * 0.8f, kPersonHeight};
    box.offset = {0, kPersonHeight / 2};
    box.isTrigger = true;
    if (who.happy) {
        auto& animator = root.AddComponent<host::SpriteAnimator>();
        animator.states = {{"Wait", 1, true}, {"Heppy", 1.2f, false}};
        animator.defaultState = "Wait";
        animator.transitions = {{"", "Heppy", "Heppy", {}, false}};
    }
    if (who.figure) {
        // Shown at the counter at scale 1 and order 23; its sparkle draws over it.
        SceneObject& figure = Child(root, "Figure");
        Drawing(figure, std::string("counter ") + who.name, who.drawing, kCustomerSize, 23);
        SceneObject& sparkle = Child(figure, "Sparkle", {0.5f, -0.3f, 0});
        art::Paint(sparkle, "sparkle", {0.35f, 0.35f}, Color{1, 0.93f, 0.3f, 1}, 24,
                   host::SpriteShape::Circle);
        figure.SetActive(false);
        root.AddComponent<CharIcecream>().humanIcecream = figure.transform();
    }
}

} // namespace icecream

namespace {

// Hidden until a party shows it.
void BuildDancer(SceneObject& root) {
    root.SetActive(false);
    Drawing(root, "ice cream dancer", "icecream_dancer", {1.0f, 1.6f}, 8);
}

void BuildPartyParticle(SceneObject& root) {
    art::Paint(root, "party star", {0.4f, 0.4f}, Color{1, 0.6f, 0.85f, 1}, 12, host::SpriteShape::Circle);
}

// The van: its horn's signal on "Body", its ice creams and party parts.
void BuildVan(SceneObject& root) {
    const CarLook& look = icecream::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& signal = Child(*parts.shell, "Signal", {-1.0f, 1.15f, 0}); // the cone on the roof
    auto& animator = signal.AddComponent<host::SpriteAnimator>();
    animator.states = {{"idle", 1, true}, {"signal", 0.6f, false}};
    animator.defaultState = "idle";
    animator.transitions = {{"idle", "signal", "signal", {}, false}, {"signal", "idle", "", {}, true}};
    FinishCar(root, look, parts);

    auto& car = AddCar<IceCream::CarController>(root, parts);
    car.signalAnimator = animator;
    if (SceneObject* particle = host::assets().LoadTemplate("Icecream/PartyParticle"))
        car.partyParticle = particle->transform();
    car.denceMusic = sound::Clip("DanceMusic");
}

// A screen canvas built into a set-up: only a root canvas is pinned to the screen and drawn,
// so each copy leaves its parent when it is made.
class ScreenRoot : public host::Component {
public:
    void OnCreate() override { transform().SetParent(nullptr); }
};

// The badge over the back button's corner while the counter is open: a picture only, since
// nothing is tapped there. Laid out like the shell's back button, so RectSizeing's numbers
// put it right over it.
host::RectTransform& BuildBackconsole(SceneObject& root) {
    SceneObject& canvasObject = Child(root, "BackconsoleCanvas");
    canvasObject.AddComponent<ScreenRoot>();
    auto& canvas = canvasObject.AddComponent<host::Canvas>();
    canvas.sortingOrder = 21;
    const float reference = canvasObject.AddComponent<art::CanvasScaler>().referenceHeight;
    canvas.scaleFactor = float(host::Screen::height()) / reference;
    canvas.Fit();
    SceneObject& badge = Child(canvasObject, "backconsole");
    auto& rect = badge.AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    auto& image = badge.AddComponent<host::Image>();
    image.sprite = art::Drawn("ice cream badge", "icecream_badge", {1, 1});
    image.raycastTarget = false;
    badge.SetActive(false);
    return rect;
}

// The van with its counter, its badge and the loaders that bring its three dancers. The van
// waits inactive and kinematic until the puzzle hands it over.
void BuildVehicle(SceneObject& root) {
    SceneObject* van = AddVehicleSetup(root, icecream::Spec());
    auto* car = van ? van->GetComponent<IceCream::CarController>() : nullptr;
    host::RectTransform& badge = BuildBackconsole(root);
    SceneObject* console = nullptr;
    if (SceneObject* tpl = host::assets().LoadTemplate("Icecream/Console"))
        console = &host::Instantiate(*tpl, {0, 0, 0}, host::Quaternion::Identity(), &root.transform());
    if (console) console->name = "Console";
    if (car) {
        car->backconsole = badge;
        if (console) {
            car->charecterIcescrem = console->transform();
            car->iceCream = ChoiceSprites(console->transform());
        }
    }
    AddPartyDancers(root, car, "Icecream/Dancer");
}

} // namespace

namespace icecream {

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
        s.car.engine = "ice cream engine";
        s.car.picture = [] { return art::Drawn("ice cream body", art::Vehicle(4).drawing, {6.4f, 3.2f}); };
        s.car.colliderSize = {6.2f, 3.4f};
        s.car.colliderY = 2.1f;
        s.car.bodyY = 2.2f;
        s.car.dirt = "ice_cream";
        s.car.tuningName = "Icecream";
        s.car.dirtArea = {{8, 94}, {8, 30}, {152, 30}, {176, 42}, {193, 64}, {193, 94}}; // box and cab
        s.car.windows = {{156, 46, 30, 17}};
        s.car.shine = {{22, 50}, {70, 8}, {120, 76}, {182, 80}};
        s.buildCar = BuildVan;
        s.buildVehicle = BuildVehicle;
        s.carName = "Icecream";
        for (const Customer& who : kCustomers)
            s.charecters.push_back({who.name, kVanPink});
        s.buildCharecter = BuildCustomer;
        s.addPanel = [](SceneObject& main) { AddVehiclePanel(main, Panel()); };
        s.sky = Color{0.6f, 0.85f, 0.98f, 1};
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
