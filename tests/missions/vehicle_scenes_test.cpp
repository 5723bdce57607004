#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/controls/ControllButton.h"
#include "platform/core/Host.h"
#include "platform/ui/Ui.h"
#include "tests/support/HostFixture.h"

using host::SceneObject;

namespace {

// The shipped vehicle scenes, each opened by its number as the menu opens it.
// How many wash and tuning buttons its bar has: the boat, plane, train and monster truck are
// washed but not tuned, the construction vehicles tuned but not washed.
struct SceneBar {
    int scene;
    int wash;
    int tuning;
};

class VehicleScenesTest : public vroomtest::HostTest, public testing::WithParamInterface<SceneBar> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host().scenes().Load(GetParam().scene);
        Step();
    }
};

// No visible button does nothing: every bar button a vehicle shows reacts to a click or a
// hold; the hidden ones wait for a mode to show them.
TEST_P(VehicleScenesTest, EveryShownBarButtonHasSomethingToDo) {
    auto bars = host::FindComponents<ControlButtonsController>(true);
    ASSERT_EQ(bars.size(), 1u);
    int shown = 0, wash = 0, tuning = 0;
    for (const auto& ref : bars[0]->controllButtons) {
        ControllButton* button = ref.get();
        ASSERT_TRUE(button);
        SceneObject& face = button->object();
        // The wash and the garage are always there for the vehicles that have them.
        if (button->controllButtonType == ControllButtonType::Tuning) {
            ++tuning;
            EXPECT_TRUE(face.activeSelf()) << face.name;
        }
        if (button->controllButtonType == ControllButtonType::Wash) {
            ++wash;
            EXPECT_TRUE(face.activeSelf()) << face.name;
        }
        if (!face.activeSelf()) continue;
        ++shown;
        auto* hold = face.GetComponent<host::EventTrigger>();
        bool acts = (button->ClickButton() && !button->ClickButton()->onClick.Empty()) ||
                    (hold && !hold->pointerDown.Empty() && !hold->pointerUp.Empty());
        EXPECT_TRUE(acts) << face.name;
    }
    EXPECT_GE(shown, 3); // the police car's bar: speed, catch and siren
    EXPECT_EQ(wash, content::kWashButton ? GetParam().wash : 0);
    EXPECT_EQ(tuning, content::kTuningButton ? GetParam().tuning : 0);
}

std::vector<SceneBar> Bars() {
    std::vector<SceneBar> bars;
    for (int scene : {2, 3, 4, 5, 6, 8})
        bars.push_back({scene, 1, 1});
    for (int scene : {9, 10, 11, 12})
        bars.push_back({scene, 1, 0});
    for (int scene = 19; scene <= 30; ++scene)
        bars.push_back({scene, 0, 1});
    return bars;
}

INSTANTIATE_TEST_SUITE_P(Scenes, VehicleScenesTest, testing::ValuesIn(Bars()),
                         [](const testing::TestParamInfo<SceneBar>& info) {
                             return "scene" + std::to_string(info.param.scene);
                         });

} // namespace
