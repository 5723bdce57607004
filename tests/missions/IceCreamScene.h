#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "content/icecream/IceCreamContent.h"
#include "driving/scene/SceneData.h"
#include "driving/taking/TakeIteam.h"
#include "missions/icecream/CarController.h"
#include "missions/icecream/IceCreamConsole.h"
#include "missions/icecream/IceCreamMarket.h"
#include "missions/icecream/IcecreamControlls.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/support/VehicleRoadFixture.h"

namespace missiontest {

// The ice-cream van on its endless road with its control panel on the main camera, wired as
// the scene set-up does (its counter, the wanted pictures and the badge beside it), controls
// shown.
class IceCreamTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallIceCream(host());
    }

    void BuildScene() {
        BuildRoad(content::icecream::Spec());
        panel = &content::AddVehiclePanel(*camera, content::icecream::Panel());
        car = &PlaceVan();
        panel->ShowControlls();
        Step(1);
    }

    IceCream::IceCreamMarket& market() { return *car->iceCreamMarket; }
    const IceCream::ConsoleParts& console() { return market().console(); }
    bool Driving() const { return car->motor(); }

    // Asks the road for a customer for the van's taker.
    void OrderCustomer() { road->AddCharecter(0, car->takeBehaviour); }
    // Steps until the choices answer taps.
    ::testing::AssertionResult WaitOpen() {
        return StepUntil([&] { return car->iceCreamMarket && market().choicesOpen(); });
    }

    // The choice whose ice cream is (or is not) the one the cloud shows; none without one.
    std::optional<std::size_t> RightChoice() { return FindChoice(true); }
    std::optional<std::size_t> WrongChoice() { return FindChoice(false); }
    void TapChoice(std::size_t k) { TapWorld(console().choices.at(k)->position()); }

    // Every report to the van's take callback from now on.
    std::vector<TakeIteam>& Reports() {
        car->AddTriggerCallBack([this](TakeIteam iteam) { reports.push_back(iteam); });
        return reports;
    }

    IceCream::IcecreamControlls* panel = nullptr;
    IceCream::CarController* car = nullptr;
    std::vector<TakeIteam> reports;

private:
    // As the van's set-up does: a counter copy, its choices' pictures and the badge, before
    // the car builds its behaviours (its creation step runs once it is out of the holder).
    IceCream::CarController& PlaceVan() {
        float y = RoadY(0).value_or(0);
        host::SceneObject& holder = host::SceneObject::Create("Parked");
        holder.SetActive(false);
        host::SceneObject& made =
            host::Instantiate(*host().assets().LoadTemplate("Icecream/Car"), {0, y + 0.3f, 0},
                              host::Quaternion::Identity(), &holder.transform());
        auto& van = *made.GetComponent<IceCream::CarController>();
        host::SceneObject& counter = host::Instantiate(*host().assets().LoadTemplate("Icecream/Console"));
        counter.name = "Console";
        van.charecterIcescrem = counter.transform();
        for (const auto& choice : IceCream::FindConsole(&counter.transform()).choices)
            if (choice && choice->childCount() > 0)
                if (auto* r = choice->GetChild(0)->object().GetComponent<host::SpriteRenderer>())
                    van.iceCream.push_back(r->sprite);
        host::SceneObject& canvas = host::SceneObject::Create("BackConsole");
        canvas.AddComponent<host::Canvas>();
        host::SceneObject& badge = host::SceneObject::Create("backconsole", &canvas.transform());
        auto& rect = badge.AddComponent<host::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        badge.SetActive(false);
        van.backconsole = rect;
        made.transform().SetParent(nullptr);
        host::Destroy(holder);
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        data.InitControlls();
        data.indefeniteController = road;
        van.InitScene(data, {});
        return van;
    }

    std::optional<std::size_t> FindChoice(bool right) {
        const IceCream::ConsoleParts& c = console();
        auto* wanted = c.wanted ? c.wanted->object().GetComponent<host::SpriteRenderer>() : nullptr;
        if (!wanted) return std::nullopt;
        for (std::size_t k = 0; k < c.choices.size(); ++k)
            if (c.choices[k] && IceCream::IsRight(*c.choices[k], wanted->sprite) == right) return k;
        return std::nullopt;
    }
};

} // namespace missiontest
