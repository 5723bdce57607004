#pragma once
#include <functional>
#include <vector>

#include "content/Content.h"
#include "content/shell/ShellContent.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "progression/GiftsManager.h"
#include "shell/GeneralTransformManager.h"
#include "shell/ScreenScroll.h"
#include "tests/support/HostFixture.h"

namespace shelltest {

// The authored content installed, analytics recorded, and helpers to drive the main menu with
// taps and swipes at screen points.
class ShellTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        stepLimit = Frames{1200};
        analytics = RecordProductAnalytics();
        content::Install(host());
        // Today's gift has been given: the daily show stays out of the menu's way.
        host::settings().SetInt("Last_Played_Day_Of_Year", 366);
    }

    // The menu scene with the given games on the ring, the root registry already there (as
    // after the splash), stepped until the carousel takes input.
    void OpenMenu(const std::vector<int>& games = content::shell::CarouselScenes()) {
        host().scenes().Register(1, "Main Menu",
                                 [games](host::Scene& s) { content::shell::BuildMenu(s, games); });
        GeneralTransformManager::Reserve();
        Step();
        host().scenes().Load(1);
        StepUntil([&] { return Carousel() && Carousel()->start && Carousel()->isActive; });
    }

    ScreenScroll* Carousel() { return host::FindComponent<ScreenScroll>(); }

    host::Vector2 ScreenOfItem(int i) { return ScreenOf(Carousel()->scrollItems[i].transform->position()); }
    int Centred() { return Carousel()->GetIndex(Carousel()->currentIndex); }

    // Lets a ring step and its tweens finish.
    void Settle() { StepSeconds(0.6f); }

    bool Sent(const std::string& event) const {
        for (auto& e : analytics->events)
            if (e.name == event) return true;
        return false;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
};

} // namespace shelltest
