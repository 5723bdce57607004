/*
 * Runs the party, its touchable items, the fireworks and the falling-line emitter in a small scene
 * and checks them over simulated seconds. The fixture registers templates from which the
 * controllers make copies, and most tests count those copies by name. Presses are aimed by turning
 * an item's world position into a screen position. Waits end just before or just after an expected
 * moment, so changing one step shifts the checks that follow it.
 */
#include <string>

#include "kit/celebration/Fireworks.h"
#include "kit/celebration/PartyPostAction.h"
#include "kit/sound/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SoundManager.h"

using namespace host;

namespace {

// A camera 10 units high at the origin, a sound manager with five effects, a party item
// template (a sprite child of 1 x 1) and a firework template.
class CelebrationTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().scenes().Register(3, "Party", [](Scene&) {});
        host().scenes().Register(1, "Menu", [](Scene&) {});
        host().scenes().Load(3);
        AddMainCamera();
        // Five effects give the indices 0 to 4, and a bursting item plays number 4.
        vroomtest::AddSoundManager(vroomtest::SilentEffects(5));
        assets().RegisterTemplate("Test/Item", [](SceneObject& root) {
            root.name = "Item";
            root.AddComponent<PostActionItem>();
            auto& child = SceneObject::Create("Sprite", &root.transform());
            child.AddComponent<SpriteRenderer>();
        });
        assets().RegisterTemplate("Test/Salut", [](SceneObject& root) {
            root.name = "Firework";
            root.AddComponent<ParticleSystem>().playOnStart = false;
        });
    }
    // The party looks for its shadow in the surroundings given by the parent, so a party without
    // one serves as the case with no shadow.
    PartyPostAction& Party(Transform* parent = nullptr) {
        auto& o = SceneObject::Create("Party", parent);
        auto& p = o.AddComponent<PartyPostAction>();
        p.PostActionItemPrefab = assets().LoadTemplate("Test/Item")->GetComponent<PostActionItem>();
        p.startSprite = MakeSprite("Balloon");
        p.postSprite = MakeSprite("Pop");
        return p;
    }
    // Makes an item with no party involved, so the sprites and bakePoint are filled in by hand.
    PostActionItem& Item(Vector3 at) {
        auto& o = Instantiate(*assets().LoadTemplate("Test/Item"), at, Quaternion::Identity());
        auto& item = *o.GetComponent<PostActionItem>();
        item.startSprite = MakeSprite("Balloon");
        item.postSprite = MakeSprite("Pop");
        item.bakePoint = 10;
        return item;
    }
    int Named(const std::string& name) {
        int n = 0;
        host().ForEachObject(
            [&](SceneObject& o) {
                n += o.name == name ? 1 : 0;
                return false;
            },
            false);
        return n;
    }
};

TEST_F(CelebrationTest, APartyStartsOnlyOnceItsShadowHasFadedInOrWhenSwitchedOn) {
    Party();
    StepSeconds(3);
    EXPECT_EQ(Named("Item(Clone)"), 0) << "no GM05 shadow and not switched on";

    auto& world = SceneObject::Create("World");
    auto& shade = SceneObject::Create("Shade", &world.transform());
    auto& sr = shade.AddComponent<SpriteRenderer>();
    sr.sprite = MakeSprite("GM05");
    auto& party = Party(&world.transform());
    party.interval = 0.5f;
    Step();
    EXPECT_EQ(party.shadow.get(), &sr);
    EXPECT_EQ(sr.sortingOrder, 25);
    StepSeconds(2);
    EXPECT_FALSE(party.simulate);
    EXPECT_GT(sr.color.a, 0.2f);
    StepSeconds(3);
    ASSERT_TRUE(party.simulate);
    EXPECT_NEAR(sr.color.a, 0.4f, 1e-6f);
    // Items may have appeared since the fade ended, so just the growth is counted: 1.01 s at an
    // interval of 0.5 s gives two.
    const int before = Named("Item(Clone)");
    StepSeconds(1.01f);
    EXPECT_EQ(Named("Item(Clone)") - before, 2);
}

TEST_F(CelebrationTest, TouchedItemsBurstAtOnceAndAfterTwoTouchesTheOthersRiseUnburstToTheTop) {
    auto& a = Item({-4, -3, 0});
    auto& b = Item({4, -3, 0});
    Step();
    Press(ScreenOf(a.transform().position() + Vector3(0, 0.1f, 0)));
    EXPECT_TRUE(a.exploded);
    EXPECT_EQ(CountLogged("PlayByIndex : 4"), 1);
    Release();
    Press(ScreenOf(b.transform().position() + Vector3(0, 0.1f, 0)));
    Input::Get().Release();
    EXPECT_TRUE(b.exploded);
    EXPECT_EQ(PartyPostAction::indownFromStart(), 2);

    // A Ref is used because the item removes itself during the test; a plain reference would then
    // point at a dead object.
    Ref<PostActionItem> c = Item({0, -3, 0});
    StepSeconds(2.6f);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->exploded) << "no burst by itself after two touches";
    StepSeconds(0.5f);
    EXPECT_FALSE(c) << "removed near the top";
    StepSeconds(1);
    EXPECT_EQ(Named("Item(Clone)"), 0) << "burst items remove themselves";
}

TEST_F(CelebrationTest, WithLoadMenuTheMarkedSceneOpensAfterTenSecondsAndWithoutAMarkerThePartyGoesOn) {
    // The marker is found by its tag and the scene number is taken from its name: "Type_1" leads
    // to scene 1.
    auto& marker = SceneObject::Create("Type_1");
    marker.tag = "SceneType";
    auto& party = Party();
    party.loadMenu = true;
    party.simulate = true;
    party.interval = 1;
    Step();
    EXPECT_TRUE(Logged("__________1"));
    // With the step above this is about 9.8 s, just before the change; the next wait goes beyond
    // 10 s.
    StepSeconds(9.8f);
    EXPECT_EQ(host().scenes().ActiveNumber(), 3);
    EXPECT_GT(Named("Item(Clone)"), 0) << "items keep coming while the scene waits";
    StepSeconds(0.5f);
    EXPECT_EQ(host().scenes().ActiveNumber(), 1);

    // Loading the scene again drops the marker and the first party, so the second party has no
    // scene to go to.
    host().scenes().Load(3);
    auto& again = Party();
    again.loadMenu = true;
    again.simulate = true;
    again.interval = 1;
    StepSeconds(2.1f);
    EXPECT_TRUE(Logged("no SceneType marker"));
    EXPECT_GT(Named("Item(Clone)"), 0);
}

TEST_F(CelebrationTest, FireworksComeOneSecondAfterTheSwitchThenEveryHalfSecondAndStopAtOnce) {
    auto& o = SceneObject::Create("Salut");
    auto& salut = o.AddComponent<SalutControler>();
    salut.salutPrefab = assets().LoadTemplate("Test/Salut")->GetComponent<ParticleSystem>();
    // With a single colour in the list the choice is certain and can be checked.
    salut.colors = {Color::red()};
    salut.postionRange = {2, 1};
    ISimlator& sim = salut;
    StepSeconds(2);
    EXPECT_EQ(Named("Firework(Clone)"), 0);
    sim.simulate(true);
    // The two waits enclose the first firework at 1 s; the half second after them brings the one
    // at 1.5 s.
    StepSeconds(0.95f);
    EXPECT_EQ(Named("Firework(Clone)"), 0);
    StepSeconds(0.1f);
    ASSERT_EQ(Named("Firework(Clone)"), 1);
    EXPECT_EQ(FindComponents<ParticleSystem>().back()->startColor, Color::red());
    StepSeconds(0.5f);
    EXPECT_EQ(Named("Firework(Clone)"), 2);
    sim.simulate(false);
    EXPECT_FALSE(sim.simulate());
    StepSeconds(1.5f);
    // At about 3.05 s the firework from 1 s has outlived its 2 s, while the one from 1.5 s lasts
    // until 3.5 s.
    EXPECT_EQ(Named("Firework(Clone)"), 1); // the first one is gone after 2 s, and no new one
}

TEST_F(CelebrationTest, TheFallingLineEmitterNeverHoldsMoreThanOneHundredAndFour) {
    auto& o = SceneObject::Create("Snow");
    o.transform().SetLocalPosition({0, 4, 0});
    auto& p = o.AddComponent<ObjectParticle>();
    p.sprites = {MakeSprite("Flake")};
    // A life far longer than the 5 s of the test keeps particles from expiring, so it is the cap
    // that limits the count.
    p.liveTime = 100;
    std::size_t most = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        Step();
        most = std::max(most, p.particles.size());
    }
    EXPECT_LE(most, 104u);
    EXPECT_GE(most, 100u);
    // The oldest particle starts near y = 4 and falls for almost 5 s. Asking for four seconds of
    // fall, to below -16, leaves a second of margin for when it was created.
    EXPECT_LT(p.particles.front()->transform().position().y, 4 - 5 * 4.0f) << "falls 5 units a second";
    EXPECT_NE(p.particles.front()->GetComponent<ParticleSnow>(), nullptr);
}

} // namespace
