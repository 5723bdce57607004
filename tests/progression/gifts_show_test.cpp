#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/kit/SoundContent.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "progression/GiftsManager.h"
#include "progression/gifts/AnimationEventBehaviour.h"
#include "tests/support/HostFixture.h"

namespace {

using host::SceneObject;

// The shipped gift scene and figures, shown in an empty scene under a main camera.
class GiftsShowTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        OpenEmptyScene(50, "Stage");
        AddMainCamera();
        Step();
    }
    static AnimationEventBehaviour* Relay() { return host::FindComponent<AnimationEventBehaviour>(); }
    static std::vector<host::Transform*> Pieces(GiftsManager* m = host::FindComponent<GiftsManager>()) {
        std::vector<host::Transform*> out;
        if (m)
            for (auto& p : m->particles)
                out.push_back(p.transform.get());
        return out;
    }
};

// The figure's first animation times the show: confetti at 23 % with the jingle a second
// later, and the close at its length, with no tap.
TEST_F(GiftsShowTest, ConfettiAtAQuarterAndTheCloseAtTheAnimationsLength) {
    content::sound::CreateAudioManager();
    float doneAt = -1;
    float start = host::Time::realtimeSinceStartup();
    SceneObject* gift =
        GiftsManager::ShowGift("Rocket", nullptr, [&] { doneAt = host::Time::realtimeSinceStartup(); });
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(Relay(), nullptr);
    const float d = Relay()->duration();
    ASSERT_GT(d, 1.0f);
    EXPECT_EQ(Relay()->object().name, "Rocket");
    EXPECT_TRUE(Logged("Duratiom "));

    float confettiAt = -1, jingleAt = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            float now = host::Time::realtimeSinceStartup() - start;
            if (confettiAt < 0 && !Pieces().empty()) confettiAt = now;
            if (jingleAt < 0 && Logged("PlayByIndex : 3")) jingleAt = now;
            return doneAt >= 0;
        },
        Seconds{d + 1}));
    const float frame = 2 * kFrame;
    EXPECT_NEAR(confettiAt, 0.23f * d, frame);
    EXPECT_NEAR(jingleAt, 0.23f * d + 1, frame);
    EXPECT_NEAR(doneAt - start, d, frame);
    EXPECT_FALSE(GiftsManager::inProcess());
    // Two pieces of each confetti picture came down from the top of the view.
    EXPECT_EQ(Pieces().size(), 2 * host::FindComponent<GiftsManager>()->particleSprites.size());
    EXPECT_EQ(GiftsManager::jsonString(), R"({"data":["Rocket"]})");
}

// On the road: no own camera, no backdrop on "BGbone", a veil fading to 62 % black, and the
// copy gone once the show has run.
TEST_F(GiftsShowTest, TheRoadShowLeavesOutTheCameraAndBackdropAndGoesByItself) {
    bool done = false;
    GiftsManager* shown =
        GiftsManager::ShowGiftInGame(nullptr, {30, 2, 0}, "Rocket", "Prize", nullptr, [&] { done = true; });
    ASSERT_NE(shown, nullptr);
    host::Ref<SceneObject> copy(shown->object());
    EXPECT_EQ(host::FindObject("GiftCamera"), nullptr);
    SceneObject* bone = nullptr;
    std::function<void(host::Transform&)> find = [&](host::Transform& t) {
        if (t.object().name == "BGbone") bone = &t.object();
        for (auto* c : t.children())
            find(*c);
    };
    find(shown->transform());
    ASSERT_NE(bone, nullptr);
    EXPECT_FALSE(bone->activeSelf());
    EXPECT_EQ(Relay()->skeletalAnimation->sortingLayerName, "Prize");

    auto* veil = host::FindObject("BackgroundBlur");
    ASSERT_NE(veil, nullptr);
    EXPECT_TRUE(veil->transform().IsChildOf(Relay()->transform()));
    StepSeconds(1.1f);
    EXPECT_NEAR(veil->GetComponent<host::SpriteRenderer>()->color.a, 0.62f, 0.01f);
    EXPECT_EQ(veil->GetComponent<host::SpriteRenderer>()->sortingLayerName, "Prize");

    ASSERT_TRUE(StepUntil([&] { return done; }, Seconds{Relay()->duration()}));
    Step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(GiftsManager::inProcess());
}

// The confetti moves a growing window of its pieces, then the two halves in turn; a single
// picture still moves.
TEST_F(GiftsShowTest, TheConfettiMovesItsPiecesInAlternateHalves) {
    struct Case {
        int sprites;
        std::vector<std::set<int>> frames; // the pieces that move in each frame after the start
    };
    const Case cases[] = {
        {5, {{0, 1}, {2, 3}, {4, 5, 6, 7}, {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {0, 1, 2, 3, 4}}},
        {1, {{0}, {1}, {0}, {1}}},
    };
    for (const Case& c : cases) {
        SceneObject& scene = SceneObject::Create("Gift");
        auto& manager = scene.AddComponent<GiftsManager>();
        manager.giftSpawnPlace = SceneObject::Create("Place", &scene.transform()).transform();
        manager.giftSpawnPlace->SetLocalPosition({0, -20, 0}); // far below: the pieces keep their size
        for (int i = 0; i < c.sprites; ++i)
            manager.particleSprites.push_back(host::MakeSprite("piece", {0.2f, 0.2f}));
        GiftsManager::savedGiftScene() = scene;
        SceneObject* gift = GiftsManager::ShowGift("Duck", nullptr, nullptr);
        ASSERT_NE(gift, nullptr);
        GiftsManager* shown = gift->GetComponent<GiftsManager>();
        ASSERT_TRUE(StepUntil([&] { return !Pieces(shown).empty(); }, Seconds{5}));
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            std::vector<host::Vector3> before;
            for (auto* t : Pieces(shown))
                before.push_back(t->position());
            Step();
            std::set<int> moved;
            auto now = Pieces(shown);
            for (std::size_t i = 0; i < now.size(); ++i)
                if (!(now[i]->position() == before[i])) moved.insert(int(i));
            EXPECT_EQ(moved, c.frames[f]) << c.sprites << " pictures, frame " << f;
        }
        shown->closeGiftScreen();
        host::Destroy(*gift);
        host::Destroy(scene);
        Step();
    }
}

} // namespace
