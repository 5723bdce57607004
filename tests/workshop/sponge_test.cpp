// The sponge on the shipped taxi, and the soap bubbles every tool pops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"
#include "workshop/wash/Bubblemove.h"
#include "workshop/wash/FoamBlob.h"
#include "workshop/wash/WashTool.h"

namespace {

using host::Vector3;

// A tool that only pops bubbles, as the spray, the hose and the dryer do.
class Popper : public Instrument {
public:
    using Instrument::ClearBubble;
    using Instrument::ClearBubbles;
    using Instrument::Instrument;
};

class BubblePopTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(5, "Taxi");
        AddMainCamera();
        station = &host::SceneObject::Create("Station").AddComponent<EmptyMono>();
        car = &host::SceneObject::Create("Car");
        auto& controller = car->AddComponent<CarBaseController>();
        holder = &host::SceneObject::Create("Bubbles", &car->transform());
        controller.bubbles = holder->transform();
        auto& bubble = host::SceneObject::Create("Bubble");
        bubble.AddComponent<EmptyMono>();
        bubble.AddComponent<host::CircleCollider>();
        bubble.SetActive(false);
        pool = std::make_shared<Instrument::BubblePool>(
            std::vector<std::pair<std::string, host::Ref<EmptyMono>>>{}, station);
        pool->AddPrefab("Bubbles", *bubble.GetComponent<EmptyMono>());
        pool->number = 1; // one clone up front, so a returned bubble is the next one handed out
        pool->InitPrefabs();
        icon = &host::SceneObject::Create("Icon");
        tool = &host::SceneObject::Create("Tool");
        for (int i = 0; i < 2; ++i)
            poppers.push_back(std::make_unique<Popper>(*station, tool->transform(), car->transform(),
                                                       icon->transform(), nullptr, nullptr, nullptr, nullptr,
                                                       pool));
    }
    void TearDown() override {
        poppers.clear();
        HostTest::TearDown();
    }

    EmptyMono& Lay(Vector3 at) {
        EmptyMono* b = pool->Create("Bubbles", at, host::Quaternion::Identity(), &holder->transform());
        EXPECT_NE(b, nullptr);
        return *b;
    }
    int InactiveListed() const {
        const auto* list = pool->DeactiveIteams.Find("Bubbles");
        return list ? int(list->size()) : 0;
    }
    int InactiveDistinct() const {
        std::set<const host::SceneObject*> seen;
        if (const auto* list = pool->DeactiveIteams.Find("Bubbles"))
            for (const auto& r : *list)
                if (r) seen.insert(&r->object());
        return int(seen.size());
    }

    EmptyMono* station = nullptr;
    host::SceneObject* car = nullptr;
    host::SceneObject* holder = nullptr;
    host::SceneObject* icon = nullptr;
    host::SceneObject* tool = nullptr;
    std::shared_ptr<Instrument::BubblePool> pool;
    std::vector<std::unique_ptr<Popper>> poppers;
};

TEST_F(BubblePopTest, ABubblePoppedByTwoPathsReturnsToThePoolOnce) {
    std::vector<EmptyMono*> laid;
    for (int i = 0; i < 3; ++i)
        laid.push_back(&Lay({float(i), 0, 0}));
    poppers[0]->bubblesCount = poppers[1]->bubblesCount = 3;
    ASSERT_EQ(pool->GetCount("Bubbles"), 3);
    const int inactive = InactiveListed();

    // The hose pops them all, the spray too, the station claims one, and the hose once more.
    poppers[0]->ClearBubbles();
    EXPECT_EQ(holder->transform().GetChild(0)->object().tag, "");
    EXPECT_FALSE(holder->transform().GetChild(0)->object().GetComponent<host::CircleCollider>()->enabled());
    poppers[1]->ClearBubbles();
    EXPECT_FALSE(Instrument::TakeBubbleForPop(laid[1]->object()));
    poppers[0]->ClearBubbles();
    StepSeconds(2);

    EXPECT_EQ(pool->GetCount("Bubbles"), 0);
    EXPECT_EQ(InactiveListed(), inactive + 3);
    EXPECT_EQ(InactiveDistinct(), InactiveListed());
    EXPECT_EQ(poppers[0]->bubblesCount, 0);
    EXPECT_EQ(poppers[1]->bubblesCount, 3);
    EXPECT_EQ(holder->transform().childCount(), 0);
    // Gone back to the pool, a bubble is no longer there to take.
    EXPECT_FALSE(Instrument::TakeBubbleForPop(laid[0]->object()));
}

TEST_F(BubblePopTest, ALatePopLeavesABubbleThePoolHandedOutAgain) {
    EmptyMono& b = Lay({0, 0, 0});
    // The station claims it and returns it at once; the pool hands it out anew.
    ASSERT_TRUE(Instrument::TakeBubbleForPop(b.object()));
    pool->Destroy("Bubbles", host::Ref<EmptyMono>(b), 0);
    poppers[0]->ClearBubble(b.transform(), 0.5f); // too late: it is not there
    Step();
    EmptyMono& again = Lay({1, 0, 0});
    ASSERT_EQ(&again, &b);
    StepSeconds(2);
    EXPECT_TRUE(b.object().activeSelf());
    EXPECT_EQ(pool->GetCount("Bubbles"), 1);

    // The new use is popped like any other.
    poppers[1]->ClearBubble(b.transform(), 0);
    StepSeconds(1);
    EXPECT_FALSE(b.object().activeSelf());
    EXPECT_EQ(pool->GetCount("Bubbles"), 0);
}

} // namespace

#include "content/Content.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "driving/scene/SceneController.h"
#include "kit/sound/GameSoundController.h"
#include "platform/audio/Audio.h"
#include "platform/input/PointerHit.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "workshop/DurtController.h"
#include "workshop/wash/Soup.h"

namespace {

// Ticks the picked tool while it is active, as the wash station does.
class SpongeStation : public host::Component {
public:
    Instrument* selected = nullptr;
    void OnFrame() override {
        if (selected && selected->active) selected->Update();
    }
};

// The sponge on the parked taxi of scene 5, its layer dirty all over.
class SpongeTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        host().scenes().Load(5);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy(); }));
        layer = Car()->durtController();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(StepUntil([&] { return layer->built() && layer->reference && layer->Durt; }, Seconds{2}));
        station = &host::SceneObject::Create("Station").AddComponent<SpongeStation>();
        CarDrivingSwitcher(*Car(), nullptr, {}, *station).EnableCarDriving(false, false);
        // The camera holds still, as at the wash, so a still finger stays on one world point.
        for (auto* follow : host::FindComponents<CameraFollowController>())
            follow->SetEnabled(false);
        layer->getDurt = false;
        StepSeconds(3.5f); // a stamp under way ends
        Dirty();

        auto& bubbleObject = host::SceneObject::Create("Bubble");
        bubbleObject.AddComponent<EmptyMono>();
        bubbleObject.AddComponent<host::CircleCollider>().radius = 0.2f;
        bubbleObject.AddComponent<host::SpriteRenderer>();
        bubbleObject.SetActive(false);
        auto& mask = host::SceneObject::Create("CleanMask").AddComponent<host::SpriteMask>();
        mask.sprite = host::MakeSprite("eraser", {0.1f, 0.1f}, host::Color::white(),
                                       host::MakeTexture(10, 10, host::Color32(255, 255, 255, 255)));
        tool = &host::SceneObject::Create("Sponge");
        particles =
            &host::SceneObject::Create("Foam", &tool->transform()).AddComponent<host::ParticleSystem>();
        tool->SetActive(false);
        icon = &host::SceneObject::Create("Icon");
        icon->transform().SetPosition(Body() + Vector3{0, -3, 0});
        auto& soundObject = host::SceneObject::Create("Sounds");
        source = &soundObject.AddComponent<host::AudioSource>();
        auto& sounds = soundObject.AddComponent<GameSoundController>();
        sounds.audioSource = *source;
        sponge = std::make_unique<Soup>(
            tool->transform(), mask.transform(), bubbleObject.transform(), *station, nullptr,
            Car()->transform(), icon->transform(), nullptr,
            std::vector<host::AudioClip>{host::MakeClip("Rub_0", 30), host::MakeClip("Rub_1", 30)}, &sounds);
        station->selected = sponge.get();
    }
    void TearDown() override {
        if (station) station->selected = nullptr;
        sponge.reset();
        HostTest::TearDown();
    }

    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    Vector3 Body() const {
        Vector3 p = layer->durtSpriteRenderer->transform().position();
        return {p.x, p.y, 0};
    }
    void Dirty() {
        layer->dirtTexture->pixels() = layer->referencePixels;
        layer->dirtTexture->Apply();
        layer->Durt->space = 1e6f;
    }
    int DirtyPixels() const {
        int n = 0;
        for (const auto& px : layer->dirtTexture->pixels())
            n += px.a >= 26;
        return n;
    }
    bool DirtyAt(Vector3 world) const {
        Vector3 local = layer->durtSpriteRenderer->transform().InverseTransformPoint(world);
        int x = int(std::floor(local.x * 100)) + layer->textureSize.x / 2;
        int y = int(std::floor(local.y * 100)) + layer->textureSize.y / 2;
        return layer->dirtTexture->GetPixel(x, y).a >= 26;
    }

    // Takes the sponge out by holding its icon until it is grabbed, then leaves the finger down.
    void Grab() {
        PressWorld(icon->transform().position());
        sponge->Start();
        sponge->Show();
        Step(8);
        ASSERT_TRUE(sponge->drug);
    }
    // Finger and sponge at one point in the same frame, as when a finger drags it there.
    void RubAt(Vector3 at) {
        tool->transform().SetPosition(at);
        MoveToWorld(at);
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> names;
        for (const auto& clip : source->playingOneShots())
            names.push_back(clip->name);
        return names;
    }

    DurtController* layer = nullptr;
    SpongeStation* station = nullptr;
    host::SceneObject* tool = nullptr;
    host::SceneObject* icon = nullptr;
    host::ParticleSystem* particles = nullptr;
    host::AudioSource* source = nullptr;
    std::unique_ptr<Soup> sponge;
};

// From the sponge's last sample P, a move of 0.09 rubs nothing; one of 0.11 rubs half a unit
// along the stroke.
TEST_F(SpongeTest, AMoveOfMoreThanATenthRubsHalfAUnitAlongTheStroke) {
    const Vector3 p = Body() + Vector3{-1.5f, -0.5f, 0};
    Grab();
    RubAt(p); // its first sample: the stroke from the icon rubs beside the car
    ASSERT_TRUE(DirtyAt(p + Vector3{0.5f, 0, 0}));
    const long long emitted = particles->emittedCount();

    RubAt(p + Vector3{0.09f, 0, 0});
    Step(3);
    EXPECT_EQ(particles->emittedCount(), emitted);
    EXPECT_TRUE(DirtyAt(p + Vector3{0.5f, 0, 0}));

    RubAt(p + Vector3{0.11f, 0, 0});
    EXPECT_EQ(particles->emittedCount(), emitted + 1);
    EXPECT_FALSE(DirtyAt(p + Vector3{0.5f, 0, 0}));
    EXPECT_TRUE(DirtyAt(p + Vector3{0.11f, 0, 0}));
    EXPECT_TRUE(DirtyAt(p));
    EXPECT_LT(layer->Durt->space, 1e6f);
    EXPECT_GT(sponge->bubblesCount, 0);
}

TEST_F(SpongeTest, ATurnOfMoreThanTenDegreesPlaysTheRubbingClipsInTurn) {
    const Vector3 p = Body() + Vector3{-0.5f, -1.1f, 0};
    // The first rub's direction is measured from the world's origin: start along it.
    const float heading = std::atan2(p.y, p.x);
    auto along = [&](float degrees) {
        float a = heading + degrees * 3.14159265f / 180;
        return Vector3{std::cos(a), std::sin(a), 0} * 0.25f;
    };
    Grab();
    RubAt(p);
    struct Case {
        float degrees; // the stroke's heading; each turns from the one before
        std::vector<std::string> heard;
    };
    Vector3 at = p;
    for (Case c :
         {Case{0, {}}, Case{0, {}}, Case{9, {}}, Case{20, {"Rub_0"}}, Case{31, {"Rub_0", "Rub_1"}}}) {
        at = at + along(c.degrees);
        const long long emitted = particles->emittedCount();
        RubAt(at);
        ASSERT_EQ(particles->emittedCount(), emitted + 1) << c.degrees << ": on the car";
        EXPECT_EQ(Heard(), c.heard) << c.degrees;
    }
}

TEST_F(SpongeTest, RubbingOverItsOwnBubblesStillErases) {
    const Vector3 p = Body() + Vector3{-1, -0.5f, 0};
    Grab();
    RubAt(p);
    RubAt(p + Vector3{0.2f, 0, 0}); // the sponge is on the car and has its bubble holder
    ASSERT_TRUE(Car()->bubbles);
    const Vector3 next = p + Vector3{0.2f + 0.5f, 0, 0}; // half a unit on from the last sample
    ASSERT_TRUE(DirtyAt(next));
    // A bubble of its own right where it rubs next, drawn over the car.
    EmptyMono* b =
        sponge->objectPool()->Create("Bubbles", next, host::Quaternion::Identity(), Car()->bubbles.get());
    ASSERT_NE(b, nullptr);
    b->object().tag = "Bubble";
    b->object().GetComponent<host::SpriteRenderer>()->sortingOrder = layer->bodySort + 3;
    b->transform().SetLocalScale(Vector3::one());
    auto hits = host::PointerHit::AllTopmostFirst({next.x, next.y});
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(&hits.front()->object(), &b->object());

    RubAt(next + Vector3{0.3f, 0, 0});
    EXPECT_FALSE(DirtyAt(next));
}

// The dirt fades out for good both when the count runs out under the sponge and when the
// sponge is let go; taken up again, the sponge shows the layer again.
TEST_F(SpongeTest, TheDirtFadesWhenItsCountRunsOutOrTheSpongeIsLetGo) {
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "let go" : "count used up");
        Dirty();
        layer->Durt->space = release ? 1e6f : 5;
        const Vector3 p = Body() + Vector3{-1, -0.5f, 0};
        Grab();
        RubAt(p);
        RubAt(p + Vector3{0.2f, 0, 0});
        if (release) Release();
        host::SpriteRenderer* sprite = layer->durtSpriteRenderer.get();
        StepSeconds(0.5f);
        EXPECT_LT(sprite->color.a, 0.9f);
        EXPECT_GT(DirtyPixels(), 1000);
        StepSeconds(0.6f);
        EXPECT_EQ(sponge->drug, !release);
        EXPECT_FALSE(sprite->object().activeSelf());
        EXPECT_EQ(DirtyPixels(), 0);
        EXPECT_EQ(sprite->color, host::Color::white());
        if (!release) Release();
        ASSERT_TRUE(StepUntil([&] { return !tool->activeSelf(); }, Seconds{3}));

        sponge->Start();
        EXPECT_TRUE(sprite->object().activeSelf());
        sponge->Hide();
        StepSeconds(1.2f); // its fade ends
        ASSERT_FALSE(tool->activeSelf());
    }
}

TEST_F(SpongeTest, NoBubbleIsMadeWithThreeHundredInUse) {
    const Vector3 p = Body() + Vector3{-1, -0.5f, 0};
    Grab();
    RubAt(p);
    RubAt(p + Vector3{0.2f, 0, 0}); // the holder is there
    sponge->ForceHide();
    std::vector<EmptyMono*> laid;
    for (int in = sponge->objectPool()->GetCount("Bubbles"); in < 299; ++in)
        laid.push_back(sponge->objectPool()->Create("Bubbles", p, host::Quaternion::Identity(), nullptr));
    ASSERT_EQ(sponge->objectPool()->GetCount("Bubbles"), 299);
    Vector3 at = p + Vector3{0.2f, 0, 0};
    for (int expected : {300, 300}) {
        const long long emitted = particles->emittedCount();
        at = at + Vector3{0.3f, 0, 0};
        RubAt(at);
        ASSERT_EQ(particles->emittedCount(), emitted + 1);
        EXPECT_EQ(sponge->objectPool()->GetCount("Bubbles"), expected);
    }
}

// The eraser partly past the texture's corner clears only the pixels under it inside the
// texture, each counted once.
TEST_F(SpongeTest, ARubAtTheBodysCornerErasesOnlyInsideTheTexture) {
    const int bw = 100, bh = 100;
    sponge->spriteMask = host::MakeSprite("eraser", {1, 1}, host::Color::white(),
                                          host::MakeTexture(bw, bh, host::Color32(255, 255, 255, 255)));
    const int w = layer->textureSize.x, h = layer->textureSize.y;
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        const Vector3 m = Body() + Vector3{side * 2.65f, -1.2f, 0};
        Grab();
        RubAt(m - Vector3{side * 0.5f, 0, 0}); // the first sample; its stroke rubs beside the car
        Dirty();
        layer->Durt->space = 1e4f; // stays above 0, in float steps fine enough to count by
        const std::vector<host::Color32> before = layer->dirtTexture->pixels();
        const long long emitted = particles->emittedCount();
        RubAt(m + Vector3{side * 0.4f, 0, 0});
        ASSERT_EQ(particles->emittedCount(), emitted + 1);

        Vector3 local = layer->durtSpriteRenderer->transform().InverseTransformPoint(m);
        const int x0 = int(std::floor(local.x * 100)) + w / 2 - bw / 2;
        const int y0 = int(std::floor(local.y * 100)) + h / 2 - bh / 2;
        ASSERT_TRUE(x0 < 0 || x0 + bw > w);
        ASSERT_LT(y0, 0);
        int expected = 0, erased = 0;
        for (int b = std::max(0, y0); b < std::min(h, y0 + bh); ++b)
            for (int a = std::max(0, x0); a < std::min(w, x0 + bw); ++a)
                expected += before[std::size_t(a + w * b)].a >= 26;
        for (int b = 0; b < h; ++b)
            for (int a = 0; a < w; ++a) {
                if (layer->dirtTexture->GetPixel(a, b) == before[std::size_t(a + w * b)]) continue;
                ASSERT_TRUE(a >= x0 && a < x0 + bw && b >= y0 && b < y0 + bh) << a << "," << b;
                ++erased;
            }
        EXPECT_GT(erased, 0);
        EXPECT_EQ(erased, expected);
        EXPECT_NEAR(layer->Durt->space, 1e4f - 1.2f * float(erased), 0.5f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return !tool->activeSelf(); }, Seconds{3}));
    }
}

// The foam blob swells its part to a size of its own, then has nothing more to do.
TEST_F(BubblePopTest, AFoamBlobSwellsItsPartThenRemovesItself) {
    auto& part = host::SceneObject::Create("FoamPart");
    part.AddComponent<host::SpriteRenderer>();
    auto& blobObject = host::SceneObject::Create("Foam");
    blobObject.SetActive(false);
    host::Ref<soup> blob(blobObject.AddComponent<soup>());
    blob->partsPrefab = part.transform();
    blobObject.SetActive(true);
    Step();
    ASSERT_EQ(blobObject.transform().childCount(), 1);
    host::Transform& grown = *blobObject.transform().GetChild(0);
    const Vector3 first = grown.localScale();
    EXPECT_EQ(grown.localPosition(), Vector3::zero());
    // At 0.5 to 2 a second, at most 2 units up take at most 4 s.
    ASSERT_TRUE(StepUntil([&] { return !blob; }, Seconds{4.5f}));
    const Vector3 last = grown.localScale();
    EXPECT_EQ(last.x, first.x);
    EXPECT_GE(last.x, 0.1f);
    EXPECT_LE(last.x, 0.7f);
    EXPECT_GE(last.y, first.y);
    EXPECT_LE(last.y, 3.0f);
    StepSeconds(1);
    EXPECT_EQ(grown.localScale(), last); // left at its size
    EXPECT_TRUE(blobObject.Alive());
}

// As the bubbles have always shown it: a wobble of a few thousandths about the start.
TEST_F(BubblePopTest, ABubbleWobblesOnlyThousandthsAboutWhereItWasPut) {
    auto& b = host::SceneObject::Create("Wobbly");
    b.transform().SetPosition({2, 1, 0});
    auto& wobble = b.AddComponent<Bubblemove>();
    float farthest = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        farthest = std::max(farthest, Vector3::Distance(b.transform().position(), {2, 1, 0}));
    }
    EXPECT_GT(Vector3::Distance(wobble.position, Vector3::zero()), 0); // a new offset after 5 s
    EXPECT_GT(farthest, 0);
    EXPECT_LT(farthest, 0.01f);
}

} // namespace
