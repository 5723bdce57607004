#pragma once
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneData.h"
#include "driving/spawning/ScoreController.h"
#include "missions/boat/BoatController.h"
#include "missions/boat/BoatControlls.h"
#include "missions/boat/UnderwaterController.h"
#include "missions/boat/WaveController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/support/VehicleRoadFixture.h"
#include "workshop/Washing.h"

namespace missiontest {

// Boats made here (the scene's own come with the boat content) on a flat endless road, with
// the boat panel, the wash entry, a disabled scene runner and the underwater part on the main
// camera, and a disabled score controller. Each boat "Boat <i>" under "Cars" has the captain
// "Captain" under "Body", the hidden diver "Diver" (a body with gravity 1, its first child
// "Bubbles" an emitter), the spray "Spray" and the splash template "BoatTest/Splash"; a dirty
// one has a dirt layer. The underwater part has its aquarium far off the road, `point` at its
// centre, `spawnPoint` 8 above, and a hidden `ui` with "Bubbles" and the back button "Back".
class BoatTest : public vroomtest::VehicleRoadTest {
protected:
    static inline const std::string kGame = "BoatTest";
    static constexpr float kForce = 20;

    void SetUp() override {
        VehicleRoadTest::SetUp();
        auto& assets = host().assets();
        content::InstallVehicle(host(), Spec()); // the dirty boat "BoatTest/Car" and its dirt
        assets.RegisterTemplate("BoatTest/CleanCar", [](host::SceneObject& root) { BuildBoat(root, false); });
        assets.RegisterTemplate("BoatTest/Splash", [](host::SceneObject& root) {
            root.AddComponent<host::ParticleSystem>(); // a burst: not looping
        });
        assets.RegisterTemplate("BoatTest/Wave", [](host::SceneObject& root) {
            content::Sprite(root, "wave", {1.6f, 0.6f}, {0.9f, 0.95f, 1, 1}, host::SpriteShape::Box, 6);
            root.AddComponent<WaveController>();
        });
    }

    static const content::VehicleSceneSpec& Spec() {
        static const content::VehicleSceneSpec spec = [] {
            content::VehicleSceneSpec s;
            s.game = kGame;
            s.map = GameName::Boat;
            s.car = Look(true);
            s.buildCar = [](host::SceneObject& root) { BuildBoat(root, true); };
            s.roadPieces = {"Road/Station"}; // flat
            s.station = false;
            return s;
        }();
        return spec;
    }

    static const content::PanelSpec<BoatControlls>& Panel() {
        using P = BoatControlls;
        using T = ControllButtonType;
        static const content::PanelSpec<P> panel{
            "BoatCanvas",
            {
                content::SpeedButton<P>([](P& p, bool on) { p.MotorTurn(on); }),
                content::CallButton<P>(),
                content::JumpButton<P>(),
                {T::Action, "Dive", {0.1f, 0.14f}, {0.2f, 0.5f, 0.9f, 1}, [](P& p) { p.AquaDrowing(); }},
                {T::Action, "Waves", {0.22f, 0.14f}, {0.3f, 0.7f, 0.9f, 1}, [](P& p) { p.CallWawes(); }},
                {T::Help, "Change", {0.34f, 0.14f}, {0.9f, 0.6f, 0.2f, 1}, [](P& p) { p.ChangeBoat(); }},
                {T::Wash, "Wash", {0.58f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.BoatWashing(); }},
                content::NightButton<P>(),
            }};
        return panel;
    }

    // The road, the camera's parts and `dirty.size()` parked boats (boat i dirty when
    // dirty[i]), each handed the scene in scene order as the scene set-up does, so the panel
    // gets SetCar(all boats) and SetCar(boat i) for each and the runner's car is the last one.
    // Controls shown.
    std::vector<BoatController*> MakeBoats(const std::vector<bool>& dirty) {
        if (!road) BuildRoad(Spec());
        if (!panel) MakePanel();
        host::SceneObject& parent = host::SceneObject::Create("Cars");
        const float y = RoadY(0).value_or(0) + 0.3f;
        boats.clear();
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            host::SceneObject* made =
                content::AddParkedCar(parent.transform(), dirty[i] ? "BoatTest/Car" : "BoatTest/CleanCar",
                                      "Boat " + std::to_string(i));
            made->transform().SetPosition({0, y, 0});
            boats.push_back(made->GetComponent<BoatController>());
        }
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        data.InitControlls();
        data.indefeniteController = road;
        data.sceneController = runner;
        data.washingController = washing;
        for (BoatController* b : boats)
            data.cars.emplace_back(b);
        for (BoatController* b : boats)
            b->InitScene(data, {});
        panel->ShowControlls();
        Step(1);
        return boats;
    }
    std::vector<BoatController*> MakeBoats(int n, bool dirt = true) {
        return MakeBoats(std::vector<bool>(std::size_t(n), dirt));
    }

    // The visible bar button `name`, or none.
    host::SceneObject* Face(const std::string& name) const {
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->object().name == name && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }

    BoatControlls* panel = nullptr;
    SceneController* runner = nullptr;
    WashingController* washing = nullptr;
    ScoreController* score = nullptr;
    UnderwaterController* underwater = nullptr;
    host::Button* bubblesButton = nullptr;
    host::Button* backButton = nullptr;
    std::vector<BoatController*> boats;

private:
    static content::CarLook Look(bool dirt) {
        content::CarLook look;
        look.engine = "boat engine";
        look.picture = [] { return host::MakeSprite("boat body", {6.4f, 3.2f}, {0.95f, 0.5f, 0.15f, 1}); };
        look.colliderSize = {6.4f, 2.2f};
        look.colliderY = 1.2f;
        look.bodyY = 1.8f;
        look.wheels = false;
        look.tuning = false;
        if (dirt) {
            look.dirt = "boat";
            look.dirtArea = {{10, 60}, {190, 60}, {170, 95}, {30, 95}};
        }
        return look;
    }

    static void BuildBoat(host::SceneObject& root, bool dirt) {
        const content::CarLook look = Look(dirt);
        content::CarParts parts = content::BeginCar(root, look);
        host::SceneObject& captain = content::Child(*parts.shell, "Captain", {0.4f, 0.6f, 0});
        content::Sprite(captain, "captain", {0.8f, 1}, {0.2f, 0.3f, 0.7f, 1}, host::SpriteShape::Box, 4);
        host::SceneObject& diver = content::Child(root, "Diver", {0.4f, 2.4f, 0});
        content::Sprite(diver, "diver", {1.2f, 1.6f}, {1, 0.85f, 0.1f, 1}, host::SpriteShape::Box, 6);
        diver.AddComponent<host::Body>().SetGravityScale(1);
        host::SceneObject& bubbles = content::Child(diver, "Bubbles", {0.5f, 0.6f, 0});
        bubbles.transform().SetSiblingIndex(0);
        bubbles.AddComponent<host::ParticleSystem>();
        diver.SetActive(false);
        host::SceneObject& spray = content::Child(root, "Spray", {0, 0.2f, 0});
        spray.AddComponent<host::ParticleSystem>(); // emitted by count, not looping
        content::FinishCar(root, look, parts);

        auto& boat = content::AddCar<BoatController>(root, parts);
        boat.force = kForce;
        boat.charecterInBoat = captain.transform();
        boat.charecterWithAcua = diver.transform();
        boat.particleSystem = *spray.GetComponent<host::ParticleSystem>();
        boat.waterParticle =
            *host::assets().LoadTemplate("BoatTest/Splash")->GetComponent<host::ParticleSystem>();
    }

    void MakePanel() {
        panel = &content::AddVehiclePanel(*camera, Panel());
        washing = &camera->AddComponent<WashingController>();
        runner = &camera->AddComponent<SceneController>();
        runner->SetEnabled(false); // holds the driven car; runs no level
        host::SceneObject& scoreObject = host::SceneObject::Create("Score");
        score = &scoreObject.AddComponent<ScoreController>();
        score->SetEnabled(false);
        score->indefeniteController = road;
        score->cameraFollow = follow;
        panel->buttons = {host::MakeSprite("boat 0 icon"), host::MakeSprite("boat 1 icon"),
                          host::MakeSprite("boat 2 icon")};
        if (host::SceneObject* change = Face("Change")) panel->button = change->GetComponent<host::Image>();
        panel->wavePrefab = *host::assets().LoadTemplate("BoatTest/Wave")->GetComponent<WaveController>();
        MakeUnderwater();
        panel->underwaterController = underwater;
    }

    void MakeUnderwater() {
        underwater = &camera->AddComponent<UnderwaterController>();
        host::SceneObject& aquarium = host::SceneObject::Create("Aquarium");
        aquarium.transform().SetPosition({-300, -200, 0});
        content::Sprite(aquarium, "aquarium", {20, 12}, {0.1f, 0.3f, 0.6f, 1}, host::SpriteShape::Box, 1);
        host::SceneObject& point = content::Child(aquarium, "Point");
        host::SceneObject& spawn = content::Child(aquarium, "SpawnPoint", {0, 8, 0});
        aquarium.SetActive(false);

        host::SceneObject& ui = host::SceneObject::Create("UnderwaterUI");
        ui.AddComponent<host::Canvas>().sortingOrder = 30; // over the bar
        auto& rect = ui.AddComponent<host::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        bubblesButton = &UiButton(ui, "Bubbles", {0.85f, 0.15f});
        backButton = &UiButton(ui, "Back", {0.05f, 0.9f});
        // The bubbles are held, the back button is clicked.
        host::Ref<UnderwaterController> self(*underwater);
        auto& hold = bubblesButton->object().AddComponent<host::EventTrigger>();
        hold.pointerDown.Add([self](const host::PointerEvent&) {
            if (self) self->Bubbles(true);
        });
        hold.pointerUp.Add([self](const host::PointerEvent&) {
            if (self) self->Bubbles(false);
        });
        backButton->onClick.Add([self] {
            if (self) self->BackToBolt();
        });
        ui.SetActive(false);

        underwater->aquarium = aquarium.transform();
        underwater->point = point.transform();
        underwater->spawnPoint = spawn.transform();
        underwater->ui = ui.transform();
        underwater->backButton = backButton->object().GetComponent<host::RectTransform>();
    }

    static host::Button& UiButton(host::SceneObject& parent, const std::string& name, host::Vector2 anchor) {
        host::SceneObject& face = content::Child(parent, name);
        auto& rect = face.AddComponent<host::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = {120, 120};
        rect.SetAnchoredPosition({0, 0});
        face.AddComponent<host::Image>();
        return face.AddComponent<host::Button>();
    }
};

} // namespace missiontest
