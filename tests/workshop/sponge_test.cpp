// The sponge on the shipped taxi, and the soap bubbles every tool pops.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"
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
