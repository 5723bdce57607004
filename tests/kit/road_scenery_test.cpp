/*
 * Runs whole road games frame by frame on a simulated host and checks what the player sees when
 * night, winter, the puzzle hint or the dance party comes into play. The driving tests load a
 * scene with its puzzle marked as solved, wait for a car to take over, and then look the scenery
 * up by component or object name. Bar buttons are pressed at their screen position, so input goes
 * the same way as a real touch. Settings and templates shape a scene while it is built, so they
 * have to be in place before the load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/winter/WinterContent.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllButton.h"
#include "driving/road/RoadPrefab.h"
#include "kit/celebration/Fireworks.h"
#include "kit/hints/HowToPlayController.h"
#include "kit/night/NightModeController.h"
#include "kit/night/NightModeElement.h"
#include "kit/particles/Particle.h"
#include "missions/taxi/CarController.h"
#include "platform/core/Host.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SplineShape.h"
#include "platform/ui/Ui.h"
#include "progression/PuzzleGame.h"
#include "progression/winter/WinterScenery.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// The shipped road scenes with their scenery: night, winter, the puzzle's hint hand and the
// dance party's celebration.
class RoadSceneryTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        // The bar presses turn a button's place into a screen point, so the size is fixed before a
        // scene is loaded.
        Screen::SetSize(1920, 1080);
    }

    // Opens the game with its puzzle solved before, so the car drives after a moment.
    CarBaseController& Drive(int scene) {
        // Written before the load, because the scene has to find the puzzle already solved when it
        // starts.
        settings().SetInt("Puzzle_" + GameNames::GetGame(scene), 1);
        host().scenes().Load(scene);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do. The throw below ends the test instead, since there is
        // no car to return.
        EXPECT_TRUE(StepUntil([] { return FindComponent<CarBaseController>() != nullptr; }, Seconds{15}));
        CarBaseController* car = FindComponent<CarBaseController>();
        if (!car) throw std::runtime_error("no car took over");
        return *car;
    }

    // Presses a bar button where it is on the screen, and lets go.
    void PressBarButton(ControllButtonType type) {
        // A failed ASSERT leaves just this helper and not the test that called it, so the caller
        // carries on and its own expectations fail as well.
        auto* bar = FindComponent<ControlButtonsController>();
        ASSERT_NE(bar, nullptr);
        ControllButton* button = bar->GetButton(type);
        ASSERT_NE(button, nullptr);
        // The press goes to a point on the screen and not to the button itself. With a hidden
        // button it would miss, and the later failures would be hard to explain.
        ASSERT_TRUE(button->object().activeInHierarchy());
        Press(UiSystem::ScreenPointOf(button->object()));
        Release();
        Step();
    }

    // The laid road pieces, nearest the car first.
    static std::vector<RoadPrefab*> Pieces() { return FindComponents<RoadPrefab>(); }

    // A shown tree of the laid road, its night element and its winter switch.
    struct Tree {
        // The pointers stay null when no tree is shown, so a test asserts on the one it needs
        // before it reads through it.
        SpriteRenderer* crown = nullptr;
        NightModeElement* night = nullptr;
        ObjectWinterMode* winter = nullptr;
    };
    // Other scenery can carry a night element too, so the object's name decides what counts as a
    // tree.
    static std::vector<NightModeElement*> ShownTrees() {
        std::vector<NightModeElement*> trees;
        for (auto* element : FindComponents<NightModeElement>())
            if (element->object().name == "Tree") trees.push_back(element);
        return trees;
    }
    static Tree AnyTree() {
        std::vector<NightModeElement*> trees = ShownTrees();
        if (trees.empty()) return {};
        SceneObject& tree = trees.front()->object();
        return {tree.GetComponent<SpriteRenderer>(), trees.front(), tree.GetComponent<ObjectWinterMode>()};
    }
};

// Goes from day to night and back in three scenes. The day values are checked or kept first, so
// that the second press can be shown to restore them exactly.
TEST_F(RoadSceneryTest, TheNightButtonDarkensTheSkyAndTheSceneryAndLightsTheCarInEveryRoadGame) {
    for (int scene : {2, 5, 8}) {
        SCOPED_TRACE(scene);
        CarBaseController& car = Drive(scene);
        StepSeconds(1);
        NightModeController* night = NightModeController::instante().get();
        ASSERT_NE(night, nullptr);
        Camera* sky = Camera::main();
        // Ties the controller to the main camera, so that the background colours read from sky
        // below are the ones it changes.
        ASSERT_EQ(night->skyCamera.get(), sky);
        EXPECT_EQ(sky->backgroundColor, night->dayColor);
        Tree tree = AnyTree();
        ASSERT_NE(tree.crown, nullptr);
        EXPECT_EQ(tree.crown->color, Color::white());
        ASSERT_TRUE(car.light);
        EXPECT_FALSE(car.light->object().activeSelf());
        auto* sun = FindObject("Sun");
        ASSERT_NE(sun, nullptr);
        // Kept before the switch, because the same renderer shows another sprite at night and has
        // to return to this one.
        Sprite daySun = sun->GetComponent<SpriteRenderer>()->sprite;

        PressBarButton(ControllButtonType::Night);
        EXPECT_TRUE(night->turnedOn);
        EXPECT_EQ(sky->backgroundColor, night->nightColor);
        EXPECT_NE(sky->backgroundColor, night->dayColor);
        // These are bounds and not exact colours: from white, blue has to drop below 1 and red
        // below 0.6. The exact product is checked further down.
        EXPECT_LT(tree.crown->color.b, 1.0f); // moonlit
        EXPECT_LT(tree.crown->color.r, 0.6f);
        EXPECT_TRUE(car.light->object().activeSelf());
        EXPECT_NE(sun->GetComponent<SpriteRenderer>()->sprite, daySun); // the moon is up

        // Pieces laid by night come moonlit.
        StepSeconds(4);
        // The trees are searched for again, because after four seconds of driving the road can
        // hold other pieces than at the press. The tint multiplies the tree's own start colour, so
        // a white tree takes exactly the night colour.
        for (NightModeElement* element : ShownTrees())
            EXPECT_EQ(element->object().GetComponent<SpriteRenderer>()->color,
                      element->startSpriteColor * element->nightAddingColor);

        PressBarButton(ControllButtonType::Night);
        EXPECT_FALSE(night->turnedOn);
        EXPECT_EQ(sky->backgroundColor, night->dayColor);
        EXPECT_FALSE(car.light->object().activeSelf());
        EXPECT_EQ(sun->GetComponent<SpriteRenderer>()->sprite, daySun);
        // This includes trees that were laid during the night: they have to go back to their start
        // colour and not keep the tint they arrived with.
        for (NightModeElement* element : ShownTrees())
            EXPECT_EQ(element->object().GetComponent<SpriteRenderer>()->color, Color::white());
    }
}

// Loads the scene directly and not through Drive, because the puzzle must still be unsolved for
// the hint to have something to show.
TEST_F(RoadSceneryTest, ThePuzzlesHintHandShowsWhereTheOfferedPartGoesAfterIdlingAndStopsOnceSolved) {
    host().scenes().Load(5);
    ASSERT_TRUE(StepUntil([] { return FindObject("CarDetal") != nullptr; }, Seconds{5}));
    auto* puzzle = FindComponent<PuzzleGame>();
    ASSERT_NE(puzzle, nullptr);
    HowToPlayController* hint = puzzle->howToPlay.get();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->spriteRenderer);
    EXPECT_EQ(hint->spriteRenderer->sortingLayerName, "hand");
    EXPECT_TRUE(hint->spriteRenderer->sprite);
    Transform& hand = *hint->hand;
    Transform& part = *puzzle->root->GetChild(0);
    // The hand travels from target1, the part on offer, to target2, the first child of the
    // puzzle's root, which is where that part belongs.
    EXPECT_EQ(hint->target1.get(), &FindObject("CarDetal")->transform());
    EXPECT_EQ(hint->target2.get(), &part);

    StepSeconds(4);
    EXPECT_FALSE(hand.object().activeInHierarchy()); // not while the child may still be looking
    // Together with the four quiet seconds above, this puts the first showing between about 4 and
    // 6 seconds. Stepping stops on the frame where the hand appears, so its starting point can
    // still be checked.
    ASSERT_TRUE(StepUntil([&] { return hand.object().activeInHierarchy(); }, Seconds{2}));
    // From the offered part on the tray to its place on the car.
    EXPECT_LT(Vector3::Distance(hand.position(), FindObject("CarDetal")->transform().position()), 0.5f);
    EXPECT_TRUE(
        StepUntil([&] { return Vector3::Distance(hand.position(), part.position()) < 0.3f; }, Seconds{4}));

    for (int k = 0; k < 4; ++k) {
        // Looked up anew in each round, because the part from the round before has been placed.
        // Child k of the root is the place for the k-th part offered, and the fourth drop solves
        // the puzzle.
        SceneObject* offered = FindObject("CarDetal");
        ASSERT_NE(offered, nullptr) << k;
        DragWorld(offered->transform().position(), puzzle->root->GetChild(k)->position(), 30, 90);
        EXPECT_FALSE(hand.object().activeInHierarchy()); // a press hides it
    }
    ASSERT_TRUE(StepUntil([] { return FindComponent<CarBaseController>() != nullptr; }, Seconds{10}));
    // With both targets cleared the hand has nothing left to point at.
    EXPECT_FALSE(hint->target1);
    EXPECT_FALSE(hint->target2);
    // 1200 frames are 20 seconds at 60 frames a second, far longer than the idle wait seen above.
    // Checking after each frame also catches a hand that shows up just briefly.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        ASSERT_FALSE(hand.object().activeInHierarchy()) << frame;
    }
}

TEST_F(RoadSceneryTest, TheTaxisDancePartyFiresFireworksAndRisingStarsUntilItEnds) {
    // The cast is unchecked, so it relies on scene 5 handing over a Taxi::CarController.
    auto& taxi = static_cast<Taxi::CarController&>(Drive(5));
    ASSERT_TRUE(StepUntil([&] { return !taxi.charecters.empty(); }, Seconds{5}));
    StepSeconds(1);
    // Passing true includes inactive objects in the search. The fireworks are inactive before a
    // party, as checked below, and would not be found otherwise.
    auto* fireworks = FindComponent<SalutControler>(true);
    auto* stars = FindComponent<::Particle>(true);
    ASSERT_NE(fireworks, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(fireworks->simulate());
    EXPECT_FALSE(fireworks->object().activeInHierarchy()); // nothing shows before a party
    // The number of particle systems at rest. Bursts must raise it during the party, and it must
    // come back to exactly this value afterwards.
    std::size_t calm = FindComponents<ParticleSystem>().size();

    PressBarButton(ControllButtonType::Dance);
    ASSERT_TRUE(taxi.denceBehaviour->isDanceing());
    ASSERT_TRUE(StepUntil([&] { return fireworks->simulate(); }, Seconds{2}));
    EXPECT_TRUE(stars->simulate());
    // Over the dancers, which stand beside the taxi.
    EXPECT_GT(fireworks->transform().position().y, taxi.transform().position().y + 3);
    EXPECT_LT(std::abs(fireworks->transform().position().x - taxi.transform().position().x), 4.0f);
    EXPECT_TRUE(StepUntil([&] { return FindComponents<ParticleSystem>().size() > calm; }, Seconds{2}));
    EXPECT_FALSE(stars->particles.empty());

    // No second press is made: the dance has to end by itself within ten seconds.
    ASSERT_TRUE(StepUntil([&] { return !taxi.denceBehaviour->isDanceing(); }, Seconds{10}));
    EXPECT_FALSE(fireworks->simulate());
    EXPECT_FALSE(stars->simulate());
    StepSeconds(2.5f); // the last bursts and stars go
    EXPECT_EQ(FindComponents<ParticleSystem>().size(), calm);
    EXPECT_TRUE(stars->particles.empty());
}

TEST_F(RoadSceneryTest, WithWinterOnTheRoadPiecesShowSnowAndACarKnocksThePilesLoose) {
    for (bool winter : {false, true}) {
        SCOPED_TRACE(winter);
        // Registered before Drive loads the scene, so that the scene is built with this round's
        // season. The flag is captured by value, since the builder runs later.
        host().assets().RegisterTemplate(
            "WinterManager", [winter](SceneObject& root) { content::BuildWinterManager(root, winter); });
        Drive(5);
        StepSeconds(1);
        std::vector<RoadPrefab*> pieces = Pieces();
        ASSERT_FALSE(pieces.empty());
        for (RoadPrefab* piece : pieces) {
            if (SplineShape* grass = piece->grassShape.get()) {
                // Winter disables the grass shape but leaves its object active. If the object went
                // inactive, the snow, which is its child, would be hidden along with it.
                EXPECT_EQ(grass->enabled(), !winter);
                ASSERT_EQ(grass->transform().childCount(), 1);
                SceneObject& snow = grass->transform().GetChild(0)->object();
                EXPECT_EQ(snow.activeInHierarchy(), winter);
            }
            // Searches inactive children too, because without winter the pile is still part of the
            // piece and just hidden.
            auto piles = piece->object().GetComponentsInChildren<Sugrob>(true);
            ASSERT_EQ(piles.size(), 1u);
            EXPECT_EQ(piles[0]->object().activeInHierarchy(), winter);
        }
        Tree tree = AnyTree();
        ASSERT_NE(tree.winter, nullptr);
        EXPECT_EQ(tree.crown->sprite, winter ? tree.winter->winterMode : tree.winter->normalMode);

        if (winter) {
            // The taxi drives on by itself into the first pile ahead of it.
            auto loose = [] {
                // A lump that has become a dynamic body has been knocked loose. Empty references
                // are skipped before their type is read.
                for (auto* pile : FindComponents<Sugrob>())
                    for (auto& lump : pile->snow)
                        if (lump && lump->type() == BodyType::Dynamic) return true;
                return false;
            };
            EXPECT_TRUE(StepUntil(loose, Seconds{20}));
        }
        // The next season needs a fresh host, so the steps of SetUp are repeated. The winter
        // template is registered again at the top of the loop, after this Install, and so has the
        // last word.
        Restart();
        content::Install(host());
        Screen::SetSize(1920, 1080);
    }
}

} // namespace
