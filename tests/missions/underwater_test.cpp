#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/BackKey.h"
#include "content/boat/AquariumContent.h"
#include "missions/boat/ResizeButton.h"
#include "missions/boat/WaterFish.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/BackButtonController.h"
#include "tests/missions/BoatFixture.h"

namespace missiontest {
namespace {

using host::Vector3;
constexpr float kStep = 0.02f; // one frame of this length is one physics step

// One boat afloat and driving on the fixture's road, with the shipped aquarium on the camera
// and the shipped diver on the boat.
class UnderwaterTest : public BoatTest {
protected:
    void SetUp() override {
        BoatTest::SetUp();
        boat = MakeBoats(1)[0];
        underwater = &content::boat::AddAquarium(*camera);
        panel->underwaterController = underwater;
        boat->underwaterController = underwater; // what InitScene takes from the panel
        boat->charecterWithAcua = &content::boat::BuildDiver(boat->object());
        // Shown and driving, as the panel leaves the driven boat.
        boat->object().SetActive(true);
        boat->rigidbody()->SetType(host::BodyType::Dynamic);
        boat->engineControlls->TurnOn();
        StepSeconds(0.5f);
    }

    // The diver copy, wherever it went.
    host::Transform* Diver() const {
        for (auto* body : host::FindComponents<host::Body>(true))
            if (body->object().name == "Diver(Clone)") return &body->transform();
        return nullptr;
    }

    // The app's back button, as the shell makes it in every game scene.
    host::RectTransform& AddAppBackButton() {
        host::SceneObject& keeper = host::SceneObject::Create("BackButtonController");
        auto& app = keeper.AddComponent<BackButtonController>();
        host::SceneObject& canvas = host::SceneObject::Create("BackButton");
        canvas.AddComponent<host::Canvas>();
        host::SceneObject& face = content::Child(canvas, "Back");
        auto& rect = face.AddComponent<host::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.sizeDelta = {44, 44};
        rect.SetAnchoredPosition({50, -40});
        face.AddComponent<host::Image>();
        app.rectTransform = rect;
        app.backButton = face.AddComponent<host::Button>();
        return rect;
    }

    // Dives and waits until the diver is under water; `roadView` is where the camera was
    // just before.
    void DiveUnder() {
        boat->AquaDrowing();
        ASSERT_TRUE(StepUntil(
            [&] {
                if (!underwater->stared) roadView = host::Camera::main()->transform().position();
                return underwater->stared;
            },
            Seconds{4}));
    }

    BoatController* boat = nullptr;
    Vector3 roadView;
};

// The dive as a timeline: the captain leaves his seat, a diver appears a second later, the
// boat stops and lets him go, he jumps off and two seconds later he is under water.
TEST_F(UnderwaterTest, TheDiveTakesTheDiverFromTheBoatUnderWater) {
    host::Transform& captain = *boat->charecterInBoat;
    const Vector3 from = boat->charecterWithAcua->position();
    const float start = host::Time::time();
    boat->AquaDrowing();
    EXPECT_TRUE(boat->isDiving);
    EXPECT_FALSE(boat->motor());
    EXPECT_FALSE(captain.object().activeSelf());
    host::Transform* diver = Diver();
    ASSERT_TRUE(diver);
    EXPECT_EQ(diver->parent(), captain.parent()) << "he sits where the captain sat";
    EXPECT_LT(Vector3::Distance(diver->position(), from), 1e-3f);
    EXPECT_FALSE(diver->object().activeSelf()) << "a copy of the hidden template";

    ASSERT_TRUE(StepUntil([&] { return diver->object().activeSelf(); }, Seconds{1.5f}));
    EXPECT_NEAR(host::Time::time() - start, 1, 0.05f);
    host::Body& body = *diver->object().GetComponent<host::Body>();
    EXPECT_FALSE(diver->GetChild(0)->object().activeSelf()) << "no bubbles above water";
    EXPECT_EQ(body.type(), host::BodyType::Kinematic);

    // The boat stands still, so it lets him go at once.
    ASSERT_TRUE(StepUntil([&] { return diver->parent() == nullptr; }, Frames{3}));
    EXPECT_EQ(boat->rigidbody()->type(), host::BodyType::Static);
    ASSERT_TRUE(StepUntil([&] { return body.type() == host::BodyType::Dynamic; }, Frames{2}));
    ASSERT_TRUE(StepUntil([&] { return body.velocity().y > 2.5f; }, Frames{3})) << "the jump off";

    ASSERT_TRUE(StepUntil([&] { return underwater->stared; }, Seconds{2.5f}));
    EXPECT_NEAR(host::Time::time() - start, 3, 0.1f);
    EXPECT_FALSE(boat->isDiving);
    EXPECT_FALSE(panel->isActiveControlls());
    EXPECT_TRUE(diver->GetChild(0)->object().activeSelf());
    EXPECT_TRUE(underwater->aquarium->object().activeSelf());
    EXPECT_TRUE(underwater->ui->object().activeSelf());
    EXPECT_EQ(underwater->aqualang.transform.get(), diver);
    EXPECT_EQ(underwater->bubblesParticle.get(),
              diver->GetChild(0)->object().GetComponent<host::ParticleSystem>());
    EXPECT_FLOAT_EQ(body.gravityScale(), 0.2f);
    EXPECT_LT(Vector3::Distance(diver->position(), underwater->spawnPoint->position()), 0.2f);
}

// Under water: he sinks until just above the resting point, drifts with a push every two
// seconds, glides back when he drifts too far, and blows bubbles.
TEST_F(UnderwaterTest, TheDiverSinksRestsDriftsAndGlidesBack) {
    DiveUnder();
    host::Transform& diver = *Diver();
    host::Body& body = *diver.object().GetComponent<host::Body>();
    const Vector3 rest = underwater->point->position();

    ASSERT_TRUE(StepUntil([&] { return underwater->stoped; }, Seconds{4}));
    const float above = diver.position().y - rest.y;
    EXPECT_LT(above, 1);
    EXPECT_GT(above, 0.8f);
    EXPECT_FLOAT_EQ(body.gravityScale(), 0);
    EXPECT_FLOAT_EQ(body.velocity().y, 0);

    // Resting: a push every 2 s, whole numbers -5..4 each way (the force of one step).
    int pushes = 0;
    host::Vector2 before = body.velocity();
    float last = underwater->waterSimulatingTime;
    for (int i = 0; i < 300; ++i) { // 6 s
        Step(1, kStep);
        if (underwater->moveing) break;
        const float now = underwater->waterSimulatingTime;
        if (now > last) {
            ++pushes;
            const host::Vector2 force = (body.velocity() - before) / kStep;
            for (float f : {force.x, force.y}) {
                EXPECT_NEAR(f, std::round(f), 0.05f);
                EXPECT_GE(std::round(f), -5);
                EXPECT_LE(std::round(f), 4);
            }
        }
        last = now;
        before = body.velocity();
    }
    EXPECT_EQ(pushes, 3);
    EXPECT_FALSE(underwater->moveing);

    // Pulled 4 away he glides back at 1 unit a second until within 0.1.
    diver.SetPosition(rest + Vector3{4, 0, 0});
    Step(1, kStep);
    EXPECT_TRUE(underwater->moveing);
    StepSeconds(1, kStep);
    EXPECT_NEAR(Vector3::Distance(diver.position(), rest), 3, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !underwater->moveing; }, Seconds{3.2f}));
    EXPECT_LT(Vector3::Distance(diver.position(), rest), 0.1f);
}

TEST_F(UnderwaterTest, BubblesComeTwoAStepWhileHeldAndInPuffsOtherwise) {
    DiveUnder();
    host::ParticleSystem& bubbles = *underwater->bubblesParticle;
    // Held: two a physics step.
    underwater->Bubbles(true);
    long long at = bubbles.emittedCount();
    for (int i = 0; i < 10; ++i) {
        Step(1, kStep);
        EXPECT_EQ(bubbles.emittedCount() - at, 2) << "step " << i;
        at = bubbles.emittedCount();
    }
    // Let go: a puff of 1 to 3 a little more than every second.
    underwater->Bubbles(false);
    int puffs = 0;
    float lastPuff = host::Time::time();
    for (int i = 0; i < 300; ++i) { // 6 s
        Step(1, kStep);
        const long long n = bubbles.emittedCount() - at;
        at = bubbles.emittedCount();
        if (n == 0) continue;
        ++puffs;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 3);
        EXPECT_GT(host::Time::time() - lastPuff, 1);
        lastPuff = host::Time::time();
    }
    EXPECT_EQ(puffs, 5);
}

// Going under water moves the camera off the road and puts the aquarium's own controls and
// back button (in the app button's place) up; the back button undoes all of it.
TEST_F(UnderwaterTest, UnderWaterTheCameraAndButtonsChangeAndBackRestoresThem) {
    host::RectTransform& app = AddAppBackButton();
    DiveUnder();
    const Vector3 road = roadView;
    host::Transform& view = host::Camera::main()->transform();
    const Vector3 centre = underwater->point->position();
    EXPECT_EQ(view.position(), (Vector3{centre.x, centre.y, -10}));
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(app.object().activeSelf());
    host::RectTransform& own = *underwater->backButton;
    EXPECT_EQ(own.size(), app.size());
    Step(1, kStep);
    EXPECT_EQ(own.anchoredPosition(), app.anchoredPosition());
    EXPECT_LT(Vector3::Distance(underwater->cameraState.position, road), 1) << "where the camera was";

    host::Ref<host::Transform> diver(*Diver());
    TapUi(own.object());
    EXPECT_FALSE(underwater->stared);
    EXPECT_FALSE(underwater->ui->object().activeSelf());
    EXPECT_FALSE(underwater->aquarium->object().activeSelf());
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(app.object().activeSelf());
    EXPECT_FALSE(diver);
    EXPECT_FALSE(underwater->aqualang.transform);
    EXPECT_LT(std::fabs(view.position().x - road.x), 2) << "back on the road";
    // The boat has its captain back and drives on.
    EXPECT_TRUE(panel->isActiveControlls());
    EXPECT_TRUE(boat->charecterInBoat->object().activeSelf());
    EXPECT_TRUE(boat->motor());
    EXPECT_FALSE(boat->nitro());
    EXPECT_EQ(boat->rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_FALSE(boat->isDiving);

    // A second dive goes the same way.
    DiveUnder();
    EXPECT_TRUE(Diver());
    EXPECT_FALSE(follow->enabled());
}

// On the desktop Escape presses the shown underwater back button, as the phone's back key.
TEST_F(UnderwaterTest, EscapePressesTheUnderwaterBackButton) {
    host().AddModule<app::BackKey>();
    AddAppBackButton();
    DiveUnder();
    host::Input::Get().PressKey("Escape");
    Step(1);
    host::Input::Get().ReleaseKey("Escape");
    Step(1);
    EXPECT_FALSE(underwater->stared);
    EXPECT_TRUE(panel->isActiveControlls());
    EXPECT_FALSE(Logged("load scene")) << "the app's back button was not pressed";
}

// The bubbles button blows while a finger holds it.
TEST_F(UnderwaterTest, TheBubblesButtonIsHeld) {
    DiveUnder();
    host::Transform* button = underwater->ui->FindChild("Bubbles");
    ASSERT_TRUE(button);
    Press(host::UiSystem::ScreenPointOf(button->object()));
    EXPECT_TRUE(underwater->bubblesSimulate);
    Step(5);
    EXPECT_TRUE(underwater->bubblesSimulate);
    Release();
    EXPECT_FALSE(underwater->bubblesSimulate);
}

// A boat that goes away during the dive leaves no diver behind and no camera stuck under water.
TEST_F(UnderwaterTest, ABoatDestroyedDuringTheDiveLeavesNothingStuck) {
    struct Case {
        const char* when;
        float after; // seconds after the dive button
    };
    for (const Case& c : {Case{"off the boat, not yet under water", 2.0f}, Case{"under water", 3.5f}}) {
        SCOPED_TRACE(c.when);
        if (!boat) {
            boat = MakeBoats(1)[0];
            boat->underwaterController = underwater;
            boat->charecterWithAcua = &content::boat::BuildDiver(boat->object());
            boat->object().SetActive(true);
            boat->rigidbody()->SetType(host::BodyType::Dynamic);
            StepSeconds(0.3f);
        }
        const Vector3 road = host::Camera::main()->transform().position();
        boat->AquaDrowing();
        StepSeconds(c.after);
        host::Ref<host::Transform> diver(*Diver());
        ASSERT_EQ(diver->parent(), nullptr);
        host::Destroy(boat->object());
        boat = nullptr;
        Step(2);
        if (underwater->stared) {
            EXPECT_TRUE(diver) << "the underwater part keeps him";
            StepSeconds(1);
            underwater->BackToBolt();
            Step(1);
            EXPECT_TRUE(follow->enabled());
            EXPECT_LT(std::fabs(host::Camera::main()->transform().position().x - road.x), 2);
            EXPECT_FALSE(underwater->ui->object().activeSelf());
        }
        EXPECT_FALSE(diver);
        EXPECT_FALSE(Diver());
        StepSeconds(1);
    }
}

TEST_F(UnderwaterTest, TheBackButtonTakesTheAppBackButtonsSizeWhenThereIsOne) {
    for (bool withApp : {false, true}) {
        SCOPED_TRACE(withApp);
        if (withApp) AddAppBackButton();
        host::SceneObject& face = host::SceneObject::Create("Face");
        auto& rect = face.AddComponent<host::RectTransform>();
        rect.sizeDelta = {90, 70};
        face.AddComponent<ResizeButton>();
        Step(1);
        EXPECT_EQ(rect.size(), withApp ? (host::Vector2{44, 44}) : (host::Vector2{90, 70}));
    }
}

// The shipped aquarium: far off the road, the resting point at its centre, the diver's entry
// above it, and fish that keep coming while it shows.
TEST_F(UnderwaterTest, TheAquariumKeepsFishComingWhileItShows) {
    host::Transform& aquarium = *underwater->aquarium;
    EXPECT_FALSE(aquarium.object().activeSelf());
    EXPECT_GT(Vector3::Distance(aquarium.position(), boat->transform().position()), 200);
    EXPECT_LT(Vector3::Distance(underwater->point->position(), aquarium.position()), 1e-3f);
    EXPECT_NEAR(underwater->spawnPoint->position().y - underwater->point->position().y, 8, 1e-3f);
    StepSeconds(3);
    EXPECT_TRUE(host::FindComponents<WaterFish>().empty()) << "none while it is hidden";

    DiveUnder();
    const auto shown = [] {
        int n = 0;
        for (auto* fish : host::FindComponents<WaterFish>())
            if (fish->object().activeInHierarchy()) ++n;
        return n;
    };
    Step(1);
    EXPECT_GE(shown(), 1) << "one with the view";
    // Each fish shrinks away after a few seconds, so count the ones that came.
    std::set<const WaterFish*> came;
    for (int frame = 0; frame < 186; ++frame) {
        Step(1);
        for (auto* fish : host::FindComponents<WaterFish>())
            if (fish->object().activeInHierarchy()) came.insert(fish);
    }
    EXPECT_GE(came.size(), 2u);
    EXPECT_GE(shown(), 1);
    // The backdrop covers the whole view.
    host::Camera& camera = *host::Camera::main();
    auto* backdrop = aquarium.FindChild("Backdrop")->object().GetComponent<host::SpriteRenderer>();
    const host::Bounds b = backdrop->bounds();
    EXPECT_GE(b.size.y, 2 * camera.orthographicSize);
    EXPECT_GE(b.size.x, 2 * camera.orthographicSize * camera.aspect());
}

} // namespace
} // namespace missiontest
