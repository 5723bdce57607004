/*
 * Checks the counter's free functions one by one against a live copy of the counter, from finding
 * its parts to judging a tap and serving a customer. SetUp builds the copy and looks up its parts,
 * so every test starts with handles into its own tree. Functions that act at once are checked
 * straight after the call, while removals and routines are checked only after the host has been
 * stepped. Several tests also pass null or empty input, which the functions have to accept without
 * effect or answer with an empty result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/Builders.h"
#include "content/icecream/IceCreamContent.h"
#include "missions/icecream/CharIcecream.h"
#include "missions/icecream/IceCreamConsole.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "shell/ScreenResponceIteam.h"
#include "tests/support/HostFixture.h"

using host::SceneObject;

namespace {

// The counter's shared steps on a copy of the shipped counter.
class IceCreamConsoleTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        // Order matters: the host is set up first, then the content, and only then is the template
        // loaded, because its pointer is dereferenced without a check.
        HostTest::SetUp();
        content::InstallIceCream(host());
        root = &host::Instantiate(*host().assets().LoadTemplate("Icecream/Console"));
        // The shipped counter is stored inactive, so the copy has to be switched on by hand.
        root->SetActive(true);
        parts = IceCream::FindConsole(&root->transform());
    }

    host::SpriteRenderer* RendererOf(const host::Ref<host::Transform>& t) {
        return t ? t->object().GetComponent<host::SpriteRenderer>() : nullptr;
    }
    // A choice carries its answer on its first child; the renderer on the choice itself is a
    // separate one. The shared handle is returned, not a new sprite, so it can be compared by
    // identity.
    host::Sprite ChoicePicture(std::size_t k) {
        return parts.choices.at(k)->GetChild(0)->object().GetComponent<host::SpriteRenderer>()->sprite;
    }

    // The party particle and its copies.
    static std::size_t Stars() {
        // Sprites are matched by name, so the original particle counts too. Callers therefore
        // compare with a count taken beforehand instead of expecting a fixed number.
        std::size_t n = 0;
        for (auto* r : host::FindComponents<host::SpriteRenderer>(true))
            if (r->sprite && r->sprite->name == "star") ++n;
        return n;
    }

    SceneObject* root = nullptr;
    IceCream::ConsoleParts parts;
};

TEST_F(IceCreamConsoleTest, FindsEveryNamedPartAndNothingOnAnEmptyTree) {
    ASSERT_TRUE(parts.Valid());
    EXPECT_EQ(parts.sun->object().name, "Sun");
    EXPECT_EQ(parts.picture->parent()->object().name, "CharecterPoition");
    EXPECT_EQ(parts.wanted->parent(), parts.cloud.get());
    EXPECT_EQ(parts.waiting->GetSiblingIndex(), 1);
    EXPECT_EQ(parts.choices.size(), 4u);

    SceneObject& bare = SceneObject::Create("Bare");
    content::Child(bare, "Cloud");
    // A partial tree gives a partial result: the cloud is filled in although the whole is not
    // valid. A caller must ask Valid() before using the other parts.
    IceCream::ConsoleParts none = IceCream::FindConsole(&bare.transform());
    EXPECT_FALSE(none.Valid());
    EXPECT_TRUE(none.cloud);
    EXPECT_FALSE(none.wanted);
    EXPECT_FALSE(IceCream::FindConsole(nullptr).Valid());
}

// A look-alike picture is not the wanted one: the answer is the very picture.
TEST_F(IceCreamConsoleTest, TheRightChoiceIsTheOneHoldingTheWantedPicture) {
    host::Sprite wanted = ChoicePicture(2);
    for (std::size_t k = 0; k < parts.choices.size(); ++k)
        EXPECT_EQ(IceCream::IsRight(*parts.choices[k], wanted), k == 2) << k;
    host::Sprite twin = host::MakeSprite(wanted->name, wanted->size, wanted->tint, wanted->shape);
    EXPECT_FALSE(IceCream::IsRight(*parts.choices[2], twin));
    EXPECT_FALSE(IceCream::IsRight(*parts.choices[2], nullptr));
    // A choice without children has no picture to compare and must simply be wrong.
    EXPECT_FALSE(IceCream::IsRight(SceneObject::Create("Empty").transform(), wanted));
}

TEST_F(IceCreamConsoleTest, TheWantedIceCreamComesFromTheListAndEveryOneComesUp) {
    std::vector<host::Sprite> list;
    for (std::size_t k = 0; k < parts.choices.size(); ++k)
        list.push_back(ChoicePicture(k));
    std::set<const host::SpriteData*> seen;
    // With an even pick among four, the chance that 200 draws miss a given one is 0.75 to the
    // power 200, about 1e-25, so the size check below does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        host::Sprite s = IceCream::PickWanted(list);
        ASSERT_NE(std::find(list.begin(), list.end(), s), list.end());
        seen.insert(s.get());
    }
    EXPECT_EQ(seen.size(), list.size());
    EXPECT_EQ(IceCream::PickWanted({}), nullptr);
}

// The whole-number quotient of height by width: any landscape screen counts as 1.
TEST_F(IceCreamConsoleTest, TheBadgeTakesTheBackButtonsPlaceOnEveryScreen) {
    struct Case {
        int w, h;
        float a;
    };
    // The last number is one over the whole quotient: 2400 / 1080 gives 2 and so 0.5, 2400 / 720
    // gives 3 and so a third. 1080 / 1920 gives 0, which would divide by zero and is taken as 1.
    const Case cases[] = {{1920, 1080, 1}, {1080, 1920, 1}, {1080, 2400, 0.5f}, {720, 2400, 1.0f / 3}};
    auto& rect = SceneObject::Create("Badge").AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    for (const Case& c : cases) {
        host::Screen::SetSize(c.w, c.h);
        IceCream::RectSizeing(&rect);
        // For 1080x2400 this expects x = 68.6 - 12.5 = 56.1, y = -50.9 + 10.45 = -40.45 and a side
        // of 45.
        EXPECT_NEAR(rect.anchoredPosition().x, 68.6f - 25 * c.a, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(rect.anchoredPosition().y, -50.9f + 20.9f * c.a, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(rect.sizeDelta.x, 50 - 10 * c.a, 1e-3f);
        EXPECT_NEAR(rect.sizeDelta.y, 50 - 10 * c.a, 1e-3f);
    }
    // Going back to the first size must give the first place again, 68.6 - 25 = 43.6: the result
    // depends on the screen alone and does not build up over calls.
    host::Screen::SetSize(1920, 1080);
    IceCream::RectSizeing(&rect);
    EXPECT_NEAR(rect.anchoredPosition().x, 43.6f, 1e-3f);
    IceCream::RectSizeing(nullptr);
}

TEST_F(IceCreamConsoleTest, ACustomerWithAFigureShowsItInThePicturesPlaceElseThePicture) {
    SceneObject& customer = SceneObject::Create("Customer");
    SceneObject& figure = content::Child(customer, "Figure", {5, 5, 0});
    content::Sprite(figure, "figure", {1, 2}, host::Color::white());
    // The offset, the scale of 3 and the inactive state all differ from what is expected later, so
    // each reset made by ShowCustomer is visible.
    figure.transform().SetLocalScale({3, 3, 3});
    figure.SetActive(false);
    customer.AddComponent<CharIcecream>().humanIcecream = figure.transform();
    parts.picture->object().SetActive(false);

    host::Transform* sorted = nullptr;
    int from = 0;
    // The callback receives the figure and the sorting order it starts from, letting the caller
    // sort whatever hangs below it.
    IceCream::ShowCustomer(parts, customer.transform(), [&](host::Transform& t, int sort) {
        sorted = &t;
        from = sort;
    });
    EXPECT_TRUE(figure.activeSelf());
    EXPECT_EQ(figure.transform().parent(), parts.picture->parent());
    EXPECT_EQ(figure.transform().localPosition(), parts.picture->localPosition());
    EXPECT_EQ(figure.transform().localScale(), host::Vector3::one());
    EXPECT_EQ(figure.GetComponent<host::SpriteRenderer>()->sortingOrder, 23);
    EXPECT_EQ(sorted, &figure.transform());
    EXPECT_EQ(from, 23);
    EXPECT_FALSE(parts.picture->object().activeSelf());

    // Without a figure there is nothing to sort, so an empty callback is accepted.
    IceCream::ShowCustomer(parts, SceneObject::Create("Plain").transform(), nullptr);
    EXPECT_TRUE(parts.picture->object().activeSelf());
}

// The serve, by what the customer has: a figure goes, else the picture hides; only a customer
// with an animator cheers, loses its collider and gets one particle.
TEST_F(IceCreamConsoleTest, TheServeDependsOnWhatTheCustomerHas) {
    SceneObject& particle = SceneObject::Create("Particle");
    content::Sprite(particle, "star", {0.4f, 0.4f}, host::Color::white());
    struct Case {
        bool figure, animator;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "figure " << c.figure << " animator " << c.animator);
        // Rounds without a figure leave the picture hidden, so it is shown again before each
        // serve.
        parts.picture->object().SetActive(true);
        SceneObject& customer = SceneObject::Create("Customer");
        customer.transform().SetPosition({7, 1, 0});
        customer.AddComponent<host::BoxCollider>();
        SceneObject* figure = nullptr;
        if (c.figure) {
            figure = &content::Child(customer, "Figure");
            customer.AddComponent<CharIcecream>().humanIcecream = figure->transform();
        }
        host::SpriteAnimator* animator = nullptr;
        if (c.animator) {
            animator = &customer.AddComponent<host::SpriteAnimator>();
            animator->states = {{"wait", 1, true}, {"Heppy", 1, false}};
        }
        // Copies from earlier rounds may still be around, hence the fresh count each time.
        std::size_t copies = Stars();
        IceCream::ServeCustomer(parts, &customer.transform(), particle.transform());
        // Read before the step, as a running animator may use up the trigger.
        if (animator) {
            EXPECT_TRUE(animator->IsTriggerSet("Heppy"));
        }
        // Removed objects and components are looked for only after a frame has passed.
        Step();
        EXPECT_EQ(customer.transform().FindChild("Figure"), nullptr);
        // With a figure the picture is left alone and stays on; without one it is what gets
        // hidden.
        EXPECT_EQ(parts.picture->object().activeSelf(), c.figure);
        EXPECT_EQ(customer.GetComponent<host::BoxCollider>() == nullptr, c.animator);
        EXPECT_EQ(Stars(), copies + (c.animator ? 1 : 0));
    }
    IceCream::ServeCustomer(parts, nullptr, particle.transform());
}

TEST_F(IceCreamConsoleTest, AWrongChoiceBlinksOffAndARightOneAlsoSendsTheCloudAway) {
    host::Transform& wrong = *parts.choices[0];
    host::SpriteRenderer& wrongFace = *wrong.object().GetComponent<host::SpriteRenderer>();
    auto& anchor = *root->GetComponent<ScreenResponceIteam>(); // any component hosts the routines
    // The routine runs up to its first wait inside StartRoutine, so the renderer is already off
    // with no step taken. It is still off after 0.2 seconds and back on by 0.4.
    anchor.StartRoutine(IceCream::WrongChoice(anchor, wrong));
    EXPECT_FALSE(wrongFace.enabled());
    StepSeconds(0.2f);
    EXPECT_FALSE(wrongFace.enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(wrongFace.enabled());
    EXPECT_NEAR(wrong.localScale().x, 1, 1e-3f);

    host::Transform& right = *parts.choices[1];
    anchor.StartRoutine(IceCream::RightChoice(anchor, parts, right));
    EXPECT_FALSE(right.object().GetComponent<host::SpriteRenderer>()->enabled());
    // One second covers the cloud's whole shrink to zero. The tapped choice is back at full scale
    // by then but, unlike a wrong one, its renderer stays off.
    StepSeconds(1);
    EXPECT_NEAR(parts.cloud->localScale().x, 0, 1e-3f);
    EXPECT_NEAR(right.localScale().x, 1, 1e-3f);
    EXPECT_FALSE(right.object().GetComponent<host::SpriteRenderer>()->enabled());
}

} // namespace
