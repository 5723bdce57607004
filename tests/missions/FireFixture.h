/*
 * Puts a fire-truck scene together in code, from named templates up to a truck that has its road,
 * panel and close-up stage. SetUp only registers builders; MakeTruck then makes whichever of road,
 * panel and stage is missing, instantiates the truck, hands it the scene and activates it.
 * BuildTruck fills the truck's fields with transforms of the other templates, and MakeCloseUp
 * later reads those fields together with the stage, so it needs MakeTruck first. The stage's
 * buttons call the panel, which the tests share with the helpers through the protected members.
 */
#pragma once
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/controls/IControllProvider.h"
#include "driving/taking/TakeIteam.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireControlls.h"
#include "missions/fire/FirePutOutBehavior.h"
#include "missions/fire/FireScenery.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/support/VehicleRoadFixture.h"

namespace missiontest {

// A fire truck made here (the scene's own comes with the fire content) on an endless road,
// with its panel on the main camera and the close-up's stage, tool panel and back button:
// 3 fireman templates "Fireman" for the seats "2", "1", "0" under "Friends", the figures
// "Giraff" and "Fireman", a hose and an extinguisher with emitters, a sparkle and the
// flasher "Mig". The road's burning house is "Chaercters/FireTest/House" (4 flames).
class FireTest : public vroomtest::VehicleRoadTest {
protected:
    // Sets how many fireman templates SetUp registers and BuildTruck loads. The seats are listed
    // by name in BuildTruck, so a change here has to be matched there.
    static constexpr int kFiremen = 3;
    static constexpr int kRoadFlames = 4;
    // Goes into Spec() and the road house's template name. The other template names spell out
    // "FireTest/" themselves and do not follow a change here.
    static inline const std::string kGame = "FireTest";

    // Non-owning pointers into scene objects. A null `home` means no stage has been stored yet,
    // which is what MakeTruck tests.
    struct Stage {
        host::Transform* root = nullptr;           // "FireStage", moved to the camera by the close-up
        host::Transform* home = nullptr;           // the stage (hidden)
        host::Transform* homePoint = nullptr;      // "HomePoint", its children the figures' spots
        host::Transform* toolPanel = nullptr;      // hidden; child 0 the hose, child 1 the extinguisher
        host::RectTransform* backButton = nullptr; // hidden
    };

    // What a call mission's one-shot callback got.
    struct Reports {
        // Reports in the order they arrived; nothing here clears them. The callback captures
        // `this`, so a Reports object has to stay alive and in place for as long as someone may
        // call it.
        std::vector<TakeIteam> items;
        IControllProvider::TriggerCallback Callback() {
            return [this](TakeIteam iteam) { items.push_back(std::move(iteam)); };
        }
    };

    // The truck's parts are registered before "FireTest/Car", so they can be loaded by name
    // whenever BuildTruck runs.
    void SetUp() override {
        VehicleRoadTest::SetUp();
        auto& assets = host().assets();
        // Registers "FireTest/Fireman 0" to "FireTest/Fireman 2" with the same builder, one
        // separate template for each entry of the truck's `friend_` list.
        for (int k = 0; k < kFiremen; ++k)
            assets.RegisterTemplate("FireTest/Fireman " + std::to_string(k), BuildFireman);
        assets.RegisterTemplate("FireTest/Giraff",
                                [](host::SceneObject& root) { BuildFigure(root, "Giraff"); });
        assets.RegisterTemplate("FireTest/Figure",
                                [](host::SceneObject& root) { BuildFigure(root, "Fireman"); });
        assets.RegisterTemplate("FireTest/Hose", [](host::SceneObject& root) { BuildTool(root, "Hose"); });
        assets.RegisterTemplate("FireTest/Extinguisher",
                                [](host::SceneObject& root) { BuildTool(root, "Extinguisher"); });
        assets.RegisterTemplate("FireTest/Sparkle", [](host::SceneObject& root) {
            content::Sprite(root, "sparkle", {0.6f, 0.6f}, {1, 1, 0.6f, 1}, host::SpriteShape::Circle, 12);
        });
        assets.RegisterTemplate("FireTest/Car", BuildTruck);
        // The last part of the name has to match the "House" entry in Spec().charecters, and the
        // middle part its `game`.
        assets.RegisterTemplate("Chaercters/" + kGame + "/House",
                                [](host::SceneObject& root) { BuildHouse(root, kRoadFlames); });
    }

    // Built once on the first call and then shared by reference, so it must hold nothing that
    // belongs to a single test.
    static const content::VehicleSceneSpec& Spec() {
        static const content::VehicleSceneSpec spec = [] {
            content::VehicleSceneSpec s;
            s.game = kGame;
            s.map = GameName::Fire;
            s.charecters = {{"House", {0.8f, 0.5f, 0.3f, 1}}};
            s.station = false;
            return s;
        }();
        return spec;
    }

    // Also shared between tests. This works because the button actions capture nothing and are
    // given the panel they act on as an argument.
    static const content::PanelSpec<FireControlls>& Panel() {
        using P = FireControlls;
        using T = ControllButtonType;
        static const content::PanelSpec<P> panel{
            "FireCanvas",
            {
                content::SpeedButton<P>([](P& p, bool on) { p.MotorTurn(on); }),
                content::CallButton<P>(),
                content::JumpButton<P>(),
                {T::Action, "House", {0.1f, 0.14f}, {0.9f, 0.3f, 0.2f, 1}, [](P& p) { p.AddCharecter(); }},
                {T::Action, "Fireman", {0.22f, 0.14f}, {0.9f, 0.6f, 0.2f, 1}, [](P& p) { p.GetFreind(); }},
                {T::Horn, "Light", {0.34f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, [](P& p) { p.LightOff(); }},
                {T::Wash, "Wash", {0.58f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.Wash(); }},
                content::TuningButton<P>(),
                content::NightButton<P>(),
            }};
        return panel;
    }

    // The road, the panel, the stage and the truck, wired as the scene set-up does (the
    // truck is handed the scene before its first activation), controls shown.
    CarController& MakeTruck() {
        // Each part is made only when it is missing, so a test may prepare its own first. A second
        // call reuses all three and makes another truck, and `truck` then points to the newer one.
        if (!road) BuildRoad(Spec());
        if (!panel) panel = &content::AddVehiclePanel(*camera, Panel());
        // Comes after the panel because MakeStage fills the panel's fields only if a panel exists.
        // A stage stored earlier is kept as it is and is not wired here.
        if (!stage.home) stage = MakeStage();
        // Without a road height at x = 0 the ground counts as 0. The truck starts 0.3 above it, so
        // a road at 1.2 puts it at 1.5.
        float y = RoadY(0).value_or(0);
        host::SceneObject& made = host::Instantiate(*host().assets().LoadTemplate("FireTest/Car"),
                                                    {0, y + 0.3f, 0}, host::Quaternion::Identity());
        truck = made.GetComponent<CarController>();
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        data.InitControlls();
        data.indefeniteController = road;
        // Has to stay ahead of SetActive(true). BuildTruck leaves the template's root inactive to
        // make room for this call.
        truck->InitScene(data, {});
        made.SetActive(true);
        panel->ShowControlls();
        Step(1);
        return *truck;
    }

    // A burning house at `at`: a root sprite with a trigger box, `flames` flame children
    // (a sprite and a skeleton each) and a last child "Smoke" without a renderer.
    host::Transform& MakeHouse(int flames, host::Vector3 at = {}) {
        // Uses the builder directly, not the road's template, so a test can choose the number of
        // flames. With 0 flames only "Smoke" is left as a child.
        host::SceneObject& root = host::SceneObject::Create("House");
        BuildHouse(root, flames);
        root.transform().SetPosition(at);
        return root.transform();
    }

    // The close-up's stage, tool panel and back button, handed to the panel when there is one.
    Stage MakeStage() {
        // Builds two separate trees, "FireStage" for the world and "FireUI" for the canvas. The
        // result is only returned; the caller has to store it in `stage` for the other helpers to
        // find it.
        Stage s;
        host::SceneObject& root = host::SceneObject::Create("FireStage");
        host::SceneObject& home = content::Child(root, "Stage");
        content::Sprite(home, "stage backdrop", {30, 16}, {0.55f, 0.8f, 0.6f, 1}, host::SpriteShape::Box, 1);
        host::SceneObject& point = content::Child(home, "HomePoint", {0, -1, 0});
        // Puts the spots at x = -4.5, -1.5, 1.5 and 4.5, all 3 below "HomePoint".
        for (int i = 0; i < 4; ++i)
            content::Child(point, "Spot " + std::to_string(i), {-4.5f + 3 * float(i), -3, 0});
        home.SetActive(false);

        host::SceneObject& ui = host::SceneObject::Create("FireUI");
        ui.AddComponent<host::Canvas>().sortingOrder = 30; // over the bar
        host::SceneObject& tools = content::Child(ui, "Tools");
        Stretch(tools);
        // The hose is added before the extinguisher because PressToolButton picks them by child
        // index. The handlers look at `panel` when clicked, so they also work with a panel made
        // after the stage.
        UiButton(tools, "Hose", {0.4f, 0.15f}).onClick.Add([this] {
            if (panel) panel->FireSp();
        });
        UiButton(tools, "Extinguisher", {0.6f, 0.15f}).onClick.Add([this] {
            if (panel) panel->FireSpare();
        });
        tools.SetActive(false);
        host::SceneObject& back = content::Child(ui, "FireBack");
        Stretch(back);
        host::Button& backButton = UiButton(back, "Back", {0.05f, 0.9f});
        backButton.onClick.Add([this] {
            if (panel) panel->ClearHomeFire();
        });
        // The holder is what gets switched off, while `s.backButton` is the rect of the button
        // inside it. The button therefore shows only once its holder is active.
        back.SetActive(false);

        s.root = &root.transform();
        s.home = &home.transform();
        s.homePoint = &point.transform();
        s.toolPanel = &tools.transform();
        s.backButton = backButton.object().GetComponent<host::RectTransform>();
        if (panel) {
            panel->home = s.home;
            panel->homeUI = s.toolPanel;
            panel->fireBackButton = s.backButton;
        }
        return s;
    }

    // The close-up as the truck builds it, on the fixture's parts.
    std::shared_ptr<FirePutOutBehavior> MakeCloseUp() {
        // Dereferences `truck` unchecked, so MakeTruck has to come first. Each call returns a new
        // close-up that uses the truck's own sounds, figures and tool templates.
        CarController& t = *truck;
        auto closeUp = std::make_shared<FirePutOutBehavior>(
            t, t, t.fireSounds.homeFire, t.fireSounds.extinguisher, t.fireSlangPrefab.get(),
            t.fireSprayPrefab.get(), stage.home, stage.toolPanel, stage.backButton, t.charecters,
            t.prefabShine.get(), follow);
        return closeUp;
    }

    // Taps tool button k (0 the hose, 1 the extinguisher), where a finger would.
    void PressToolButton(int k) { TapUi(stage.toolPanel->GetChild(k)->object()); }
    // Puts a finger down at a world point and keeps it there (Release() lifts it).
    void HoldFinger(host::Vector3 world) { PressWorld(world); }

    // Null until MakeTruck runs, unless a test sets it.
    CarController* truck = nullptr;
    FireControlls* panel = nullptr;
    Stage stage;

private:
    // Anchors in opposite corners with no extra size make the rect fill its parent. The holders
    // need this so that the anchors of the buttons inside them are fractions of the whole canvas.
    static void Stretch(host::SceneObject& o) {
        auto& rect = o.AddComponent<host::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        rect.SetAnchoredPosition({0, 0});
    }

    // Equal anchors pin the button to one point, so `sizeDelta` is its full size. On a 1000 by 800
    // canvas the anchor {0.4, 0.15} lies at (400, 120), and the button stays 120 by 120 whatever
    // the canvas size.
    static host::Button& UiButton(host::SceneObject& parent, const std::string& name, host::Vector2 anchor) {
        host::SceneObject& face = content::Child(parent, name);
        auto& rect = face.AddComponent<host::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = {120, 120};
        rect.SetAnchoredPosition({0, 0});
        face.AddComponent<host::Image>();
        return face.AddComponent<host::Button>();
    }

    // Makes skeleton data with just animation names and a single bone, enough to look animations
    // up by name. Each call returns fresh data, so no two flames share theirs.
    static std::shared_ptr<host::SkeletonData> Animations(const std::string& name,
                                                          const std::vector<std::string>& names) {
        auto data = std::make_shared<host::SkeletonData>();
        data->name = name;
        for (const auto& n : names)
            data->animations.push_back({n, 1});
        data->bones = {"root"};
        return data;
    }

    static void BuildFireman(host::SceneObject& root) {
        // Gives all three templates the same object name, although they are registered under
        // numbered ones.
        root.name = "Fireman";
        content::Sprite(root, "fireman", {0.6f, 1.4f}, {0.9f, 0.2f, 0.1f, 1}, host::SpriteShape::Box, 8);
        auto& skeleton = root.AddComponent<host::Skeleton>();
        skeleton.data = Animations("fireman", {"driving normal", "Firefighting 1",
                                               "Firefighting going backward", "Firefighting going forward"});
        auto& figure = root.AddComponent<Firemen>();
        figure.skeleton = skeleton;
    }

    // A close-up figure: a first child drawn below it and the hand holding the tool.
    static void BuildFigure(host::SceneObject& root, const std::string& name) {
        root.name = name;
        content::Sprite(root, name, {1.2f, 2.4f}, {0.95f, 0.8f, 0.3f, 1}, host::SpriteShape::Box, 50);
        // Added before "Hand" so that it is child 0. Its order 49 lies just under the figure's 50,
        // and the tools use 53 to be drawn over both.
        host::SceneObject& shadow = content::Child(root, "Shadow", {0, -1.2f, 0});
        content::Sprite(shadow, name + " shadow", {1.4f, 0.3f}, {0, 0, 0, 0.4f}, host::SpriteShape::Circle,
                        49);
        content::Child(root, "Hand", {0.6f, 0.4f, 0});
    }

    static void BuildTool(host::SceneObject& root, const std::string& name) {
        root.name = name;
        content::Sprite(root, name, {0.8f, 0.3f}, {0.3f, 0.3f, 0.35f, 1}, host::SpriteShape::Box, 53);
        host::SceneObject& nozzle = content::Child(root, "Spray", {0.5f, 0, 0});
        auto& particles = nozzle.AddComponent<host::ParticleSystem>();
        // A looping emitter goes on until it is stopped, so the spray does not run out while a
        // tool is held.
        particles.loop = true;
        particles.startSpeed = 1;
    }

    static void BuildHouse(host::SceneObject& root, int flames) {
        content::Sprite(root, "house", {4, 5}, {0.8f, 0.5f, 0.3f, 1}, host::SpriteShape::Box, 3);
        auto& box = root.AddComponent<host::BoxCollider>();
        box.size = {4, 5};
        // Lifts the box by half its height, so it reaches from the root's y up to 5 above it and 2
        // to each side. As a trigger it reports the truck without blocking it.
        box.offset = {0, 2.5f};
        box.isTrigger = true;
        // Flames step 0.8 to the right and alternate between two heights: (-1.2, 1), (-0.4, 2.2),
        // (0.4, 1), (1.2, 2.2) for four of them.
        for (int i = 0; i < flames; ++i) {
            host::SceneObject& flame = content::Child(root, "Flame " + std::to_string(i),
                                                      {-1.2f + 0.8f * float(i), 1 + 1.2f * float(i % 2), 0});
            content::Sprite(flame, "flame", {1, 1.4f}, {1, 0.45f, 0.1f, 1}, host::SpriteShape::Circle, 4);
            flame.AddComponent<host::Skeleton>().data =
                Animations("flame", {"Fire 0", "Fire 1", "Fire 2", "Fire 3", "Fire 4"});
        }
        // Added after the flames, so the child count is always the number of flames plus one, and
        // a flame's index is its child index.
        content::Child(root, "Smoke", {0, 5, 0});
        root.AddComponent<FireSetting>();
    }

    static void BuildTruck(host::SceneObject& root) {
        content::CarLook look;
        look.engine = "fire engine";
        look.picture = [] { return host::MakeSprite("fire body", {7, 3.5f}, {0.85f, 0.14f, 0.11f, 1}); };
        look.tuning = false;
        content::CarParts parts = content::BeginCar(root, look);
        host::SceneObject& friends = content::Child(root, "Friends", {-1.5f, 2.6f, 0});
        // Seats are created in descending order, so child 0 is seat "2". The child count is read
        // before the new seat is added, which gives x = 0, -0.8 and -1.6 and leaves seat "0"
        // furthest back.
        for (const char* seat : {"2", "1", "0"}) {
            host::SceneObject& s =
                content::Child(friends, seat, {-0.8f * float(friends.transform().childCount()), 0, 0});
            s.SetActive(false);
        }
        host::SceneObject& mig = content::Child(root, "Mig", {1, 3.9f, 0});
        host::SceneObject& blue = content::Child(mig, "Blue");
        content::Sprite(blue, "mig light", {0.5f, 0.3f}, {0.2f, 0.4f, 1, 1}, host::SpriteShape::Box, 9);
        // Only the light inside is switched off; "Mig" itself, which the truck gets as its
        // flasher, is not.
        blue.SetActive(false);
        content::FinishCar(root, look, parts);

        auto& truck = content::AddCar<CarController>(root, parts);
        truck._flasher = mig;
        truck.friendsTransform = friends.transform();
        auto& assets = host::assets();
        // Entry k comes from template k, so this list runs 0, 1, 2 while the seats' child order
        // runs 2, 1, 0.
        for (int k = 0; k < kFiremen; ++k)
            truck.friend_.emplace_back(
                assets.LoadTemplate("FireTest/Fireman " + std::to_string(k))->transform());
        // These are the templates' own transforms, not copies in the scene, so a test that changes
        // one changes what is later instantiated from it. The giraffe comes first, and MakeCloseUp
        // passes the list on in this order.
        truck.charecters = {assets.LoadTemplate("FireTest/Giraff")->transform(),
                            assets.LoadTemplate("FireTest/Figure")->transform()};
        truck.fireSlangPrefab = assets.LoadTemplate("FireTest/Hose")->transform();
        truck.fireSprayPrefab = assets.LoadTemplate("FireTest/Extinguisher")->transform();
        truck.prefabShine = assets.LoadTemplate("FireTest/Sparkle")->transform();
        truck.fireSounds = {host::MakeClip("homeFire", 2), host::MakeClip("extinguisher", 2)};
        // Handed the scene before its first activation, as a parked car is.
        root.SetActive(false);
    }
};

} // namespace missiontest
