#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/progression/ProgressionContent.h"
#include "driving/modes/GameModeApplyer.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "progression/GameModeScene.h"
#include "progression/MapController.h"
#include "progression/MapPresenter.h"
#include "progression/MapRouter.h"
#include "tests/support/HostFixture.h"

namespace vroomtest {

// The template name of the mode an entry holds ("A", "Bonus", ...), "none" for no entry.
inline std::string ModeName(GameModeScene* entry) {
    if (!entry || !entry->gameMode) return "none";
    return entry->gameMode->object().name;
}

// A fresh host in the taxi's scene (number 5) with a main camera, the map content and three
// regular mode templates "Test/A", "Test/B", "Test/C" plus "Test/Bonus" and "Test/Final".
class ProgressionTest : public HostTest {
protected:
    static constexpr int kTaxiScene = 5;

    void SetUp() override {
        HostTest::SetUp();
        content::InstallProgression(host());
        for (const char* name : {"A", "B", "C", "Bonus", "Final"})
            host().assets().RegisterTemplate(std::string("Test/") + name, [](host::SceneObject& root) {
                root.AddComponent<GameModeApplyer>();
            });
        host().scenes().Register(kTaxiScene, "Taxi", [](host::Scene&) {});
        host().scenes().Load(kTaxiScene);
        camera = &AddMainCamera(5, {3, 2, -10});
    }

    static content::progression::RouteModes TestRoute() {
        return {{"Test/A", "Test/B", "Test/C"}, "Test/Bonus", "Test/Final"};
    }

    // Authors the taxi's map with the test route, then lets `adjust` change the template.
    void AuthorMap(int checkpoints = 5, content::progression::RouteModes modes = TestRoute(),
                   std::function<void(host::SceneObject&)> adjust = nullptr) {
        host().assets().RegisterTemplate("Map/Taxi", [=](host::SceneObject& root) {
            content::progression::BuildMap(root, modes, checkpoints);
            if (adjust) adjust(root);
        });
    }

    // The presenter of the taxi scene, started.
    MapPresenter& Presenter(GameName game = GameName::Taxi) {
        auto& o = host::SceneObject::Create("MapPresenter");
        auto& p = o.AddComponent<MapPresenter>();
        p.gameName = game;
        Step();
        return p;
    }

    host::Camera* camera = nullptr;
};

} // namespace vroomtest
