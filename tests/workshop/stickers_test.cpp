// The sticker tab: a sticker pulled off its button follows the finger one frame later, stays
// where it is dropped on the body and is thrown away beside the car; quick flicks and a back
// press mid-drag never leave a drag held.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "driving/scene/SceneController.h"
#include "kit/drag/SimpleDrug.h"
#include "kit/utility/TransformUtility.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/workshop/TuningFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/DurtController.h"
#include "workshop/tuning/Stickers.h"

namespace {

using host::Vector3;

const Vector3 kButton{0, -4, 0};    // where the finger picks a sticker, off the car
const Vector3 kPulled{0, -2.5f, 0}; // 1.5 from the pick: a new sticker starts here
// The box in question is the car fixture's, which stands at the origin. kBeside shares the height
// of kPulled but lies 6 to the right, so a drop there is decided by being off the car.
const Vector3 kOnBody{0.5f, 2, 0};  // inside the car's box
const Vector3 kBeside{6, -2.5f, 0}; // off the car

class StickersTest : public vroomtest::HostTest {
protected:
    // The order matters: the camera and the car must exist before the tab is made, because the tab
    // takes references into the fixture. SetCar then gives it a car before the first frame runs
    // its Update.
    void SetUp() override {
        HostTest::SetUp();
        AddMainCamera(5);
        fixture.Build();
        // Parked, as in the garage: its own engine would roll it along.
        fixture.controller->SetEnabled(false);
        // Standing apart: the tab only asks the garage whether it is busy.
        auto& garageObject = host::SceneObject::Create("CarTuning");
        garageObject.SetActive(false);
        garage = &garageObject.AddComponent<CarTuning>();
        tab = std::make_unique<Stickers>(fixture.StikerItems(), nullptr, *fixture.menuParent,
                                         *fixture.buttonPrefab, *fixture.mono, *garage);
        tab->SetCar(*fixture.controller, fixture.Design(), fixture.data);
        // The garage runs the open tab's frame step.
        fixture.mono->update.Add([this] {
            // The callback reaches the tab through the fixture object and skips the frame when
            // none is held, so it can stay registered on mono whatever happens to the tab.
            if (tab) tab->Update();
        });
        Step();
    }

    // The garage's tap on sticker button k: the press, then the pick.
    void Pick(int k, Vector3 at = kButton) {
        // The finger is already down at this point when Selector runs, and the tests measure the
        // length of the pull from here.
        PressWorld(at);
        tab->Selector(k);
    }
    // Pick, pull a new sticker off and let its drag start.
    void PullOut(int k) {
        Pick(k);
        MoveToWorld(kPulled);
        // The move only creates the sticker; its drag begins one frame later. Without this step a
        // following release would be a quick flick, which has its own test.
        Step();
    }
    // Gives null for an index past the list and for an entry whose transform is gone. The tests
    // dereference the result directly, so the list size has to be right before calling.
    host::SpriteRenderer* Renderer(std::size_t i) {
        if (i >= tab->stikerDrug.size() || !tab->stikerDrug[i]->transform) return nullptr;
        return tab->stikerDrug[i]->transform->object().GetComponent<host::SpriteRenderer>();
    }
    // A drag is held in two places: the tab's own flag and the static element of SimpleDrug. Both
    // must be free, since the static one is shared and a leftover there would outlast the sticker
    // that set it.
    void ExpectFree() {
        EXPECT_FALSE(tab->isDruging);
        EXPECT_FALSE(SimpleDrug::simpleDrugElement());
    }
    // A whole drag of sticker k onto `to` and its release.
    void Lay(int k, Vector3 to = kOnBody) {
        PullOut(k);
        MoveToWorld(to);
        Release();
    }

    // Members are destroyed in reverse order, so the tab goes before the fixture whose menu
    // parent, button prefab and mono it was given by reference. Keep tab declared last.
    vroomtest::TuningFixture fixture;
    CarTuning* garage = nullptr;
    std::unique_ptr<Stickers> tab;
};

// The 1.0 pull is the boundary: the finger goes from y -4 to -3 and no sticker may appear, so the
// distance has to exceed one unit. The 1.5 pull ends at -2.5 and gives one sticker that is
// dragging after the step.
TEST_F(StickersTest, ANewStickerStartsOnlyPastOneUnitFromThePick) {
    struct Case {
        float pull;
        bool made;
    } cases[] = {{0.5f, false}, {1.0f, false}, {1.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        tab->Clear();
        Pick(0);
        MoveToWorld(kButton + Vector3(0, c.pull, 0));
        Step();
        EXPECT_EQ(tab->stikerDrug.size(), c.made ? 1u : 0u);
        EXPECT_EQ(tab->isDruging, c.made);
        Release();
        Step();
    }
}

TEST_F(StickersTest, ANewStickerTakesTheNextOrderAndDragsOneFrameLater) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Pick(k);
        MoveToWorld(kPulled);
        ASSERT_EQ(tab->stikerDrug.size(), std::size_t(k + 1));
        host::SceneObject& stiker = tab->stikerDrug.back()->transform->object();
        auto* r = stiker.GetComponent<host::SpriteRenderer>();
        EXPECT_EQ(stiker.name, "Stiker");
        EXPECT_EQ(stiker.layer, host::Layers::NameToLayer("Stiker"));
        EXPECT_EQ(stiker.transform().parent()->object().name, "Stikers");
        EXPECT_EQ(r->sortingLayerName, "stikers");
        // A new sticker takes the tab's running count: 0, 1 and 2 for the three picks, leaving it
        // at 3 below. The order a sticker is given later, when held or laid, does not disturb that
        // count.
        EXPECT_EQ(r->sortingOrder, k);
        EXPECT_EQ(r->sprite->name, fixture.StikerItems()[k]->name);
        // This is the gap the flick and cancel tests aim at: the sticker is already listed, yet
        // its drag has not begun.
        EXPECT_FALSE(tab->stikerDrug.back()->isDruging());
        // The pick is spent as soon as it has made its sticker.
        EXPECT_TRUE(tab->selectedStiker.stiker == nullptr);

        Step();
        EXPECT_TRUE(tab->stikerDrug.back()->isDruging());
        // While held, the sticker leaves its own order for 10 and ignores masks. Both values
        // change again when it is dropped on the body.
        EXPECT_EQ(r->sortingOrder, 10);
        EXPECT_EQ(r->maskInteraction, host::SpriteMaskInteraction::None);
        MoveToWorld(kOnBody + Vector3(float(k) * 0.5f, 0, 0));
        Release();
    }
    EXPECT_EQ(tab->stikerSortingLayer, 3);
}

TEST_F(StickersTest, ADropOnTheBodyStaysUnderTheWindowsAndOneBesideTheCarIsThrownAway) {
    Lay(0, kOnBody);
    ASSERT_EQ(tab->stikerDrug.size(), 1u);
    host::SpriteRenderer* laid = Renderer(0);
    EXPECT_NEAR(laid->transform().position().x, kOnBody.x, 1e-3);
    // The laid order is derived from the elements mask, one below its front order. Together with
    // VisibleOutsideMask this hides the part of the sticker that the mask covers.
    EXPECT_EQ(laid->sortingOrder, fixture.elementsMask->frontSortingOrder - 1);
    EXPECT_EQ(laid->maskInteraction, host::SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(laid->sprite->name, "heart");
    ExpectFree();

    Lay(1, kBeside);
    Step();
    EXPECT_EQ(tab->stikerDrug.size(), 1u);
    std::vector<host::Transform*> all;
    // The list and the scene are checked separately: the thrown sticker must be gone from under
    // the car as well as dropped from stikerDrug. The one object still found is the sticker laid
    // first.
    TransformUtility::FindAll("Stiker", &fixture.car->transform(), all);
    EXPECT_EQ(all.size(), 1u);
    ExpectFree();

    // Without an elements mask a laid sticker takes order 0.
    tab->elematnsMask = nullptr;
    Lay(2, kOnBody);
    // The thrown sticker left no empty entry, so this third one sits at index 1, right after the
    // first.
    ASSERT_EQ(tab->stikerDrug.size(), 2u);
    EXPECT_EQ(Renderer(1)->sortingOrder, 0);
}

TEST_F(StickersTest, AQuickFlickDropsTheStickerAtOnceAndTheNextOneDrags) {
    struct Case {
        const char* name;
        bool touch;
        bool cancelled; // the system cancels the touch instead of a lift
        Vector3 to;
        std::size_t kept;
    } cases[] = {{"mouse, onto the body", false, false, kOnBody, 1},
                 {"mouse, beside the car", false, false, kBeside, 0},
                 {"touch, onto the body", true, false, kOnBody, 1},
                 {"touch, beside the car", true, false, kBeside, 0},
                 {"touch cancelled, onto the body", true, true, kOnBody, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the press, so that the whole gesture, and the follow-up drag at the end of
        // the case, is of one kind.
        host::System::Get().platform = c.touch ? host::Platform::Android : host::Platform::Other;
        tab->Clear();
        Step();
        Pick(0);
        // A single move covers both the pull and the trip to the target: about 6.02 units to the
        // body or 6.18 to the spot beside the car. The sticker is therefore made at once, and the
        // finger lifts before its drag has started.
        MoveToWorld(c.to);
        ASSERT_EQ(tab->stikerDrug.size(), 1u);
        // Within the frame the drag waits for.
        if (c.cancelled) {
            host::Input::Get().Cancel(0);
            // Cancel is handed straight to the input, so a frame is run here for the tab to notice
            // it.
            Step();
        } else {
            Release();
        }
        ExpectFree();
        ASSERT_EQ(tab->stikerDrug.size(), c.kept);
        if (c.kept) {
            EXPECT_EQ(Renderer(0)->sortingOrder, fixture.elementsMask->frontSortingOrder - 1);
        }

        // A later press elsewhere does not pick the flicked sticker up.
        PressWorld(kBeside);
        Release();
        EXPECT_EQ(tab->stikerDrug.size(), c.kept);

        Lay(1, kOnBody + Vector3(1, 0, 0));
        ExpectFree();
        // The new sticker's index equals the number kept: 0 after a throw-away, 1 after a drop on
        // the body. The checks below use c.kept as that index.
        ASSERT_EQ(tab->stikerDrug.size(), c.kept + 1);
        EXPECT_NEAR(Renderer(c.kept)->transform().position().x, kOnBody.x + 1, 1e-3);
        EXPECT_EQ(Renderer(c.kept)->sprite->name, "flame");
    }
}

TEST_F(StickersTest, CancellingADragFreesTheTabAndTheNextDragWorks) {
    struct Case {
        const char* name;
        bool started; // cancelled after the drag began, or in the frame it waits for
        Vector3 at;
        // A cancel settles the sticker as a release would, by where it is at that moment: kept
        // over the body, thrown away beside the car, whether or not its drag had begun.
        std::size_t kept;
    } cases[] = {{"over the body", true, kOnBody, 1},
                 {"beside the car", true, kBeside, 0},
                 {"before the drag starts, over the body", false, kOnBody, 1},
                 {"before the drag starts, beside the car", false, kBeside, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->Clear();
        Step();
        Pick(0);
        // A started case pulls out, waits a frame and then travels to its place. The others go
        // there in one move with no step, so the cancel arrives while the drag is still pending.
        MoveToWorld(c.started ? kPulled : c.at);
        if (c.started) {
            Step();
            MoveToWorld(c.at);
            ASSERT_TRUE(SimpleDrug::simpleDrugElement());
        }
        tab->CancelDrug(); // the garage's back press, the finger still down
        ExpectFree();
        // The finger is still down during these frames. A pending start that survived the cancel
        // would take hold here and fail the second check.
        Step(3);
        ExpectFree();
        Release();
        Step();
        ASSERT_EQ(tab->stikerDrug.size(), c.kept);
        if (c.kept) {
            EXPECT_EQ(Renderer(0)->sortingOrder, fixture.elementsMask->frontSortingOrder - 1);
            EXPECT_EQ(Renderer(0)->sprite->name, "heart");
        }

        Lay(1, kOnBody + Vector3(1, 0, 0));
        ExpectFree();
        ASSERT_EQ(tab->stikerDrug.size(), c.kept + 1);
        EXPECT_EQ(Renderer(c.kept)->sprite->name, "flame");
        if (c.kept) {
            // The sticker kept on the car still drags.
            Vector3 from = Renderer(0)->transform().position();
            PressWorld(from);
            MoveToWorld(from + Vector3(-1.5f, 0, 0));
            Release();
            // With the kept sticker at x 0.5, a finger movement of -1.5 must leave it at -1.
            EXPECT_NEAR(Renderer(0)->transform().position().x, from.x - 1.5f, 1e-3);
        }
    }
}

TEST_F(StickersTest, ALaidStickerDragsAgainAndCanBeThrownAway) {
    Lay(0, kOnBody);
    host::SpriteRenderer* laid = Renderer(0);
    PressWorld(kOnBody);
    MoveToWorld(kOnBody + Vector3(-2, 0, 0));
    // No Selector call and no extra step are involved: pressing a laid sticker is enough to pick
    // it up again.
    EXPECT_EQ(laid->sortingOrder, 10);
    // A held sticker wears its button's sprite and gets the laid one back when dropped, so the
    // name tells which state it is in.
    EXPECT_EQ(laid->sprite->name, "heart button");
    Release();
    EXPECT_NEAR(laid->transform().position().x, kOnBody.x - 2, 1e-3);
    EXPECT_EQ(laid->sortingOrder, fixture.elementsMask->frontSortingOrder - 1);
    EXPECT_EQ(laid->sprite->name, "heart");

    PressWorld(laid->transform().position());
    MoveToWorld(kBeside);
    Release();
    Step();
    EXPECT_TRUE(tab->stikerDrug.empty());
    ExpectFree();
}

TEST_F(StickersTest, TheHandBackMovesTheStickersToTheDirtLayerWithTheirCollidersOff) {
    struct Case {
        const char* name;
        bool dirtLayer;
    } cases[] = {{"with a dirt layer", true}, {"without a dirt layer", false}};
    // A dirt layer that is never built: only its sticker holder counts here.
    auto& dirt = host::SceneObject::Create("Durt", &fixture.body->transform());
    dirt.SetActive(false);
    auto& layer = dirt.AddComponent<DurtController>();
    // The holder has its own name so the checks below can tell it from "Stikers", the parent used
    // when the car has no dirt layer.
    layer.stikerParent = &host::SceneObject::Create("DirtStikers", &fixture.body->transform()).transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.controller->_durtController = c.dirtLayer ? &layer : nullptr;
        tab->SetCar(*fixture.controller, fixture.Design(), fixture.data);
        Lay(0, kOnBody);
        Lay(1, kOnBody + Vector3(1, 0, 0));
        ASSERT_EQ(tab->stikerDrug.size(), 2u);

        // Hiding comes first and switches the stickers off; saving must then show them again as
        // well as move them, which the next loop checks.
        tab->HideStickers();
        for (auto& d : tab->stikerDrug)
            EXPECT_FALSE(d->transform->object().activeSelf());
        tab->SaveStickers();
        for (auto& d : tab->stikerDrug) {
            host::SceneObject& s = d->transform->object();
            EXPECT_TRUE(s.activeInHierarchy());
            EXPECT_EQ(s.transform().parent()->object().name, c.dirtLayer ? "DirtStikers" : "Stikers");
            auto* box = s.GetComponent<host::Collider>();
            ASSERT_NE(box, nullptr);
            // With its collider off, a sticker can't be hit by a press while the car is driving.
            // SetUpSticerDurging switches the collider back on.
            EXPECT_FALSE(box->enabled());
        }
        // Changing the parent must keep the place in the world: the second sticker was laid at 0.5
        // + 1 and still stands at x 1.5.
        EXPECT_NEAR(tab->stikerDrug[1]->transform->position().x, kOnBody.x + 1, 1e-3);

        tab->Clear();
        Step();
        EXPECT_TRUE(tab->stikerDrug.empty());
        std::vector<host::Transform*> left;
        // The search covers the whole car, so Clear has to destroy stickers that were handed to
        // the dirt layer's holder too.
        TransformUtility::FindAll("Stiker", &fixture.car->transform(), left);
        EXPECT_TRUE(left.empty());
    }
}

TEST_F(StickersTest, AStickerSetUpByTheGarageDragsWithItsLogLines) {
    auto& stiker = host::SceneObject::Create("Stiker", &fixture.body->transform());
    auto& r = stiker.AddComponent<host::SpriteRenderer>();
    r.sprite = fixture.data->stikerObject->stikers[2].stiker; // "bolt", as laid
    r.sortingLayerName = "stikers";
    auto& box = stiker.AddComponent<host::BoxCollider>();
    box.size = {1, 1};
    // Starts switched off, the state SaveStickers leaves behind, so the check after the setup
    // shows that the setup enables it.
    box.SetEnabled(false);
    stiker.transform().SetPosition(kOnBody);
    SimpleDrug drug(stiker.transform());
    // The test owns this drag and steps it itself each frame. It is captured by reference, so it
    // has to outlive the frames that run it.
    fixture.mono->update.Add([&drug] { drug.Update(); });

    tab->SetUpSticerDurging(r, stiker, drug);
    EXPECT_TRUE(box.enabled());
    PressWorld(kOnBody);
    EXPECT_EQ(CountLogged("Drug"), 1);
    EXPECT_EQ(r.sprite->name, "bolt button");
    EXPECT_EQ(r.sortingOrder, 10);
    MoveToWorld(kOnBody + Vector3(1, 0, 0));
    Release();
    EXPECT_EQ(CountLogged("OnDrugDone 1"), 1);
    EXPECT_EQ(r.sprite->name, "bolt");
    EXPECT_EQ(r.sortingOrder, fixture.elementsMask->frontSortingOrder - 1);
    EXPECT_EQ(r.maskInteraction, host::SpriteMaskInteraction::VisibleOutsideMask);

    PressWorld(kOnBody + Vector3(1, 0, 0));
    MoveToWorld(kBeside);
    Release();
    EXPECT_EQ(CountLogged("OnDrugDone 1"), 2);
    // A drop on the body logs only the first line, while a drop beside the car logs both. After
    // one of each, the counts are 2 and 1.
    EXPECT_EQ(CountLogged("OnDrugDone 2"), 1);
    EXPECT_FALSE(drug.active());
    EXPECT_FALSE(SimpleDrug::simpleDrugElement());
}

// On the shipped taxi, parked as the garage parks it: a sticker laid on the body goes to the
// dirt layer's holder at the hand-back and rides along when the taxi drives on.
class ShippedTaxiStickersTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        // Written before the scene loads, so the value is already in place when the scene starts.
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        host().scenes().Load(5);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy(); }));
        StepSeconds(1);
    }
    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
};

TEST_F(ShippedTaxiStickersTest, ALaidStickerRidesAlongAfterTheHandBack) {
    CarBaseController& car = *Car();
    auto& mono = host::SceneObject::Create("Garage").AddComponent<EmptyMono>();
    auto& garageObject = host::SceneObject::Create("CarTuning");
    garageObject.SetActive(false);
    auto& garage = garageObject.AddComponent<CarTuning>();
    auto& buttons = host::SceneObject::Create("Buttons");
    auto& button = host::SceneObject::Create("TuningButton");
    button.SetActive(false);
    auto data = vroomtest::TuningFixture::TestObject();
    std::vector<host::Sprite> items;
    for (auto& st : data->stikerObject->stikers)
        items.push_back(st.stikerButton);
    Stickers tab(items, nullptr, buttons.transform(), button.AddComponent<SceneButton>(), mono, garage);
    CarDrivingSwitcher switcher(car, nullptr, {}, mono);
    // Stops the taxi first, so the points worked out from its body below stay valid through the
    // whole drag.
    switcher.EnableCarDriving(false, false);
    Step();
    auto design = std::make_shared<CarDesign>(car);
    tab.SetCar(car, design, data);
    mono.update.Add([&tab] { tab.Update(); });
    ASSERT_TRUE(car.durtController() && car.durtController()->stikerParent);

    // The shipped taxi need not stand at the origin, so each point is taken from its body. Going
    // from -5 to -3.5 is a pull of 1.5, enough to make the sticker, and the step after it lets the
    // drag start before the move to the centre.
    const Vector3 centre = design->body->transform().position();
    PressWorld(centre + Vector3(-5, 0, 0));
    tab.Selector(3);
    MoveToWorld(centre + Vector3(-3.5f, 0, 0));
    Step();
    MoveToWorld(centre);
    Release();
    ASSERT_EQ(tab.stikerDrug.size(), 1u);
    host::Transform& laid = *tab.stikerDrug[0]->transform;
    auto* r = laid.object().GetComponent<host::SpriteRenderer>();
    EXPECT_EQ(r->sprite->name, "paw");
    EXPECT_EQ(r->sortingOrder, tab.elematnsMask ? tab.elematnsMask->frontSortingOrder - 1 : 0);
    EXPECT_FALSE(tab.isDruging);

    tab.HideStickers();
    tab.SaveStickers();
    // Driving resumes only after the stickers have been moved and their colliders switched off.
    switcher.EnableCarDriving(true, false);
    EXPECT_EQ(laid.parent(), car.durtController()->stikerParent.get());
    EXPECT_FALSE(laid.object().GetComponent<host::Collider>()->enabled());
    // The place is recorded in the car's own space. The world position changes as the taxi drives,
    // but this one must stay within 0.001 if the sticker really rides along.
    const Vector3 onCar = car.transform().InverseTransformPoint(laid.position());
    const float startX = car.transform().position().x;
    StepSeconds(2);
    // Without real movement the comparison below would pass for a sticker left standing in the
    // world.
    EXPECT_GT(car.transform().position().x, startX + 1);
    EXPECT_TRUE(laid.object().activeInHierarchy());
    EXPECT_NEAR(Vector3::Distance(car.transform().InverseTransformPoint(laid.position()), onCar), 0, 1e-3);
}

} // namespace
