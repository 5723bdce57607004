#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/controls/ControllButton.h"
#include "platform/core/Host.h"
#include "platform/ui/Ui.h"
#include "tests/support/HostFixture.h"

using host::SceneObject;

namespace {

// The shipped vehicle scenes, each opened by its number as the menu opens it.
class VehicleScenesTest : public vroomtest::HostTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host().scenes().Load(GetParam());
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
        // Every car goes to the wash and to the tuning garage.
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
    EXPECT_EQ(wash, content::kWashButton ? 1 : 0);
    EXPECT_EQ(tuning, content::kTuningButton ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, VehicleScenesTest, testing::Values(2, 3, 4, 5, 6, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "scene" + std::to_string(info.param);
                         });

} // namespace
