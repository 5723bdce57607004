// A whole tuning visit on the shipped taxi, by the player's fingers only: the Tuning button, a new
// colour, new tyres, a sticker on the body, and back on the road with the new look on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/MainTab.h"
#include "workshop/tuning/Stickers.h"
#include "workshop/tuning/WheelChange.h"

using host::Vector2;
using host::Vector3;

namespace {

// Fixture for both kinds of test below: the TEST_F names its scene itself, while the TEST_P takes
// it from the int parameter. GetParam() works only inside a TEST_P, so the helpers take what they
// need as arguments.
class TuningVisitTest : public vroomtest::HostTest, public ::testing::WithParamInterface<int> {
protected:
    // The setting is written before the scene loads, so the scene already finds it at start-up.
    // The waits build on each other: the first proves that the car and the garage exist, which
    // lets the second dereference Garage() without a check.
    void Open(int scene) {
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(scene), 1);
        host().scenes().Load(scene);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy() && Garage(); }));
        ASSERT_TRUE(StepUntil([this] { return Garage()->ready() && Garage()->cameraFollow; }));
        StepSeconds(1);
    }

    // Looked up afresh on every call and null until a SceneController is found, so StepUntil can
    // poll it during loading.
    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    // Templates are passed over, so the result is a garage that really stands in the scene, or
    // null.
    static CarTuning* Garage() {
        for (auto* g : host::FindComponents<CarTuning>())
            if (!g->object().IsTemplate()) return g;
        return nullptr;
    }
    // The button type alone is not enough: activeInHierarchy also rules out a button whose parent
    // is hidden. Null means that no Tuning button is on show.
    static host::SceneObject* TuningFace() {
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->controllButtonType == ControllButtonType::Tuning && b->object().activeInHierarchy())
                return &b->object();
        return nullptr;
    }
    // True while the garage holds a design with a car in it. The tests wait on this for both
    // arrival and departure. It dereferences Garage() directly, so Open must have succeeded first.
    bool Visiting() const { return Garage()->carDesing && Garage()->carDesing->car; }

    // The tab's buttons have popped in and the garage takes presses.
    static bool Shown(const TuningTab& tab) {
        // An empty tab must be refused here, because the loop below would have nothing to object
        // to and would report it as shown.
        if (Garage()->inProcess() || tab.items.empty()) return false;
        for (std::size_t i = 0; i < tab.items.size(); ++i)
            if (std::fabs(tab.items[i]->transform->localScale().x - tab.menuSizes[i].x) > 0.01f) return false;
        return true;
    }
    ::testing::AssertionResult OpenTab(std::size_t k) {
        MainTab& main = *Garage()->mainTab;
        // Waiting for the main menu first lets a test call this straight after Back(), which steps
        // only one frame.
        if (!StepUntil([&] { return main.currentTab() == nullptr && Shown(main); }, Seconds{2}))
            return ::testing::AssertionFailure() << "the main menu does not show";
        TapWorld(main.items[k]->transform->position());
        TuningTab& tab = *Garage()->tabs[k];
        if (!StepUntil([&] { return main.currentTab() == &tab && Shown(tab); }, Seconds{2}))
            return ::testing::AssertionFailure() << "tab " << k << " does not open";
        return ::testing::AssertionSuccess();
    }
    // One press goes up one level: from a tab to the main menu, or from the main menu out of the
    // garage. Callers wait for the outcome themselves.
    void Back() {
        TapUi(Garage()->backButton->object());
        Step();
    }

    // The picture's colour at a world point, as the main camera shows it now.
    static host::Color32 Seen(const host::Texture& frame, Vector3 world) {
        // The point is projected with the camera as it stands now, so the frame must have been
        // rendered since the last step; otherwise the pixel belongs to another place.
        Vector3 p = host::Camera::main()->WorldToScreenPoint(world);
        return frame->GetPixel(int(p.x), int(p.y));
    }
    // Sum of the channel differences, alpha left out. For example (250, 200, 20) against (230,
    // 190, 60) gives 20 + 10 + 40 = 70, just over the 60 that the test asks for.
    static int Distance(host::Color32 a, host::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(TuningVisitTest, TheTaxiGetsANewColourTyresAndAStickerAndDrivesOnWithThem) {
    Open(5);
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    const CarObject& data = *garage.carObject;
    host::SpriteRenderer& body = *car.spriteRenderer();
    host::SceneObject* wheels = TransformUtility::Find("Wheels", &car.transform());
    ASSERT_TRUE(wheels);
    auto wheel = [&](int i) {
        return wheels->transform().GetChild(i)->object().GetComponent<host::SpriteRenderer>();
    };
    // Where the paint, a wheel's centre and the sticker show, relative to the car.
    const Vector3 paintAt =
        body.transform().position() - car.transform().position() + Vector3{-1.6f, -0.6f, 0};
    const Vector3 wheelAt = wheel(0)->transform().position() - car.transform().position();
    // Taken before the Tuning button is pressed, as the reference for the old paint and tyre. The
    // offsets are relative to the car, so the same spots can be read again after it has driven on.
    const host::Texture before = host::Graphics::RenderCamera(*host::Camera::main());
    const host::Color32 paintBefore = Seen(before, car.transform().position() + paintAt);
    const host::Color32 wheelBefore = Seen(before, car.transform().position() + wheelAt);

    host::SceneObject* face = TuningFace();
    ASSERT_TRUE(face) << "the taxi's panel shows Tuning";
    TapUi(*face);
    ASSERT_TRUE(StepUntil([&] { return Visiting(); }, Seconds{1}));
    EXPECT_TRUE(car.InGarage);

    // A colour that is not the car's own.
    ASSERT_TRUE(OpenTab(0));
    TuningTab& colours = *garage.tabs[0];
    EXPECT_TRUE(host::WritePng(std::filesystem::path(::testing::TempDir()) / "tuning_garage.png",
                               *host::Graphics::RenderCamera(*host::Camera::main())));
    const std::size_t colour = 1; // blue on the yellow taxi
    // The expected sprite is looked up through the button's own sprite, so the check follows the
    // shipped data and not a fixed name.
    host::Sprite paint = data.GetColor(colours.sprites[colour]).carColorSprite;
    ASSERT_TRUE(paint);
    TapWorld(colours.items[colour]->transform->position());
    StepSeconds(0.3f);
    EXPECT_EQ(body.sprite, paint);
    Back();

    // A tyre, tapped: both wheels change.
    ASSERT_TRUE(OpenTab(1));
    // A cast to a reference throws if tab 1 is of another type, so the test fails here instead of
    // reading a wrong object.
    auto& tyres = dynamic_cast<WheelChange&>(*garage.tabs[1]);
    const std::size_t tyre = tyres.items.size() - 1;
    host::Sprite mounted = data.GetWheels(tyres.sprites[tyre]).wheelSprite;
    ASSERT_TRUE(mounted);
    TapWorld(tyres.items[tyre]->transform->position());
    // Gives the tap a frame to act before the wait, which would pass at once if inProcess were not
    // yet set.
    Step();
    ASSERT_TRUE(StepUntil([&] { return !tyres.inProcess; }, Seconds{3}));
    EXPECT_EQ(wheel(0)->sprite, mounted);
    EXPECT_EQ(wheel(1)->sprite, mounted);
    Back();

    // A sticker pulled off its button onto the middle of the body.
    ASSERT_TRUE(OpenTab(2));
    Stickers& stickers = *garage.stickers;
    const Vector3 centre = body.bounds().center + Vector3{0.8f, -0.3f, 0};
    const Vector3 heart = stickers.items[1]->transform->position(); // the red heart
    PressWorld(heart);
    SlideWorld(heart, centre, 20);
    Step(5);
    Release();
    Step(2);
    // Must be an ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(stickers.stikerDrug.size(), 1u);
    host::Transform& sticker = *stickers.stikerDrug[0]->transform;
    EXPECT_FALSE(stickers.isDruging);
    // Measured while parked. It still finds the sticker at the end only if the sticker moves with
    // the car.
    const Vector3 stickerAt = sticker.position() - car.transform().position();
    Back();

    // Back to driving: twice from a tab, as the child presses it.
    ASSERT_TRUE(StepUntil([&] { return garage.mainTab->currentTab() == nullptr && Shown(*garage.mainTab); },
                          Seconds{2}));
    // The press after the sticker tab only returned to the main menu; this one leaves the garage,
    // which is why the menu had to be showing first.
    Back();
    ASSERT_TRUE(StepUntil([&] { return !Visiting(); }, Seconds{1}));
    EXPECT_FALSE(car.InGarage);
    EXPECT_TRUE(sticker.object().activeInHierarchy());
    // The sticker hangs under "Stikers", which hangs under the body, and this is what carries it
    // along when the taxi drives.
    ASSERT_TRUE(sticker.parent());
    EXPECT_EQ(sticker.parent()->object().name, "Stikers");
    EXPECT_EQ(sticker.parent()->parent(), &body.transform());
    auto* stickerBox = sticker.object().GetComponent<host::Collider>();
    EXPECT_TRUE(!stickerBox || !stickerBox->enabled());
    const float x0 = car.transform().position().x;
    StepSeconds(1);
    EXPECT_GT(car.transform().position().x, x0 + 1) << "the taxi drives on";

    // On screen: the new paint, the new tyres and the sticker ride along.
    const host::Texture after = host::Graphics::RenderCamera(*host::Camera::main());
    const Vector3 at = car.transform().position();
    EXPECT_GT(Distance(Seen(after, at + paintAt), paintBefore), 60) << "the paint";
    EXPECT_GT(Distance(Seen(after, at + wheelAt), wheelBefore), 60) << "the tyre";
    // Compared with the new paint in the same frame. A comparison with the earlier frame could
    // pass with no sticker at all, because the paint beneath has changed too.
    EXPECT_GT(Distance(Seen(after, at + stickerAt), Seen(after, at + paintAt)), 60) << "the sticker";
    const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "tuned_taxi.png";
    EXPECT_TRUE(host::WritePng(shot, *after)) << shot;
}

// The Tuning button of every vehicle that shows one leads to the garage and back.
TEST_P(TuningVisitTest, TheTuningButtonLeadsToTheGarageAndBack) {
    Open(GetParam());
    CarBaseController& car = *Car();
    host::SceneObject* face = TuningFace();
    ASSERT_TRUE(face);
    TapUi(*face);
    ASSERT_TRUE(StepUntil([&] { return Visiting(); }, Seconds{1}));
    ASSERT_TRUE(StepUntil([&] { return Shown(*Garage()->mainTab); }, Seconds{2}));
    // No tab was opened, so a single press is enough to leave.
    Back();
    ASSERT_TRUE(StepUntil([&] { return !Visiting(); }, Seconds{1}));
    EXPECT_FALSE(Car()->InGarage);
    EXPECT_TRUE(Car()->object().activeInHierarchy());
    const float x0 = Car()->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(Car()->transform().position().x, x0 + 1);
    (void)car;
}

// These are the scene numbers handed to Open. They run only the TEST_P; the taxi test above runs
// once, whatever is listed here.
INSTANTIATE_TEST_SUITE_P(Vehicles, TuningVisitTest, ::testing::Values(2, 5, 8));

} // namespace
