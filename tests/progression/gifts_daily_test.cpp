#include <gtest/gtest.h>

#include "platform/core/Host.h"
#include "progression/gifts/GiftPresenter.h"
#include "tests/support/HostFixture.h"

namespace {

// A menu scene that gets a daily presenter, and the scene "Gift" it may open.
class DailyGiftTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().scenes().Register(1, "Menu", [](host::Scene&) {});
        host().scenes().Register(2, "Gift", [this](host::Scene&) { ++giftScenes; });
        host().scenes().Load(1);
        Step();
    }
    // Creates a presenter on `day` and steps until a load would have finished.
    bool Presenter(int day) {
        GiftPresenter::today() = [day] { return day; };
        auto& o = host::SceneObject::Create("Presenter");
        auto& p = o.AddComponent<GiftPresenter>();
        p.showGiftsEvent.Add([this] { ++raised; });
        presenter = o;
        Step(30);
        return presenter->GetComponent<GiftPresenter>() != nullptr;
    }

    int giftScenes = 0, raised = 0;
    host::Ref<host::SceneObject> presenter;
};

TEST_F(DailyGiftTest, OpensTheGiftSceneOncePerDayOfTheYear) {
    struct Case {
        int stored; // -1: nothing stored
        int today;
        bool opens;
    };
    const Case cases[] = {{-1, 40, true}, {40, 40, false}, {365, 1, false}, {10, 11, true}};
    for (const auto& c : cases) {
        if (c.stored < 0)
            host::settings().DeleteKey("Last_Played_Day_Of_Year");
        else
            host::settings().SetInt("Last_Played_Day_Of_Year", c.stored);
        giftScenes = raised = 0;
        bool kept = Presenter(c.today);
        EXPECT_EQ(kept, c.opens) << c.stored << " " << c.today; // a day served removes the presenter
        EXPECT_EQ(giftScenes, c.opens ? 1 : 0) << c.stored << " " << c.today;
        EXPECT_EQ(raised, c.opens ? 1 : 0) << c.stored << " " << c.today;
        EXPECT_EQ(host::settings().GetInt("Last_Played_Day_Of_Year", -1), c.opens ? c.today : c.stored);
        host::Destroy(*presenter);
        Step();
    }
}

} // namespace
