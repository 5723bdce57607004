/*
 * Steps a test host through the start of the program, from the splash in scene 0 to the menu in
 * scene 1, and through the scene loading helpers. StartupTest runs the installed scenes;
 * HandOverTest puts a bare splash under number 0 and calls the hand-over itself. What ties most of
 * it together is a SceneOperation that waits at progress 0.9 until allowSceneActivation is set, so
 * the tests look at when it is set and by whom. Scenes load and leave over several frames, so
 * state is read after stepping.
 */
#include "content/kit/SoundContent.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/storage/Settings.h"
#include "services/RemotePersonalizer.h"
#include "services/UserAnalyticsTracker.h"
#include "shell/CustomSceneManager.h"
#include "shell/Splashscreen.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class StartupTest : public ShellTest {
protected:
    void TearDown() override {
        // One test freezes the game with a scale of 0. The scale goes back to 1 before the base
        // class tears down, so the frozen clock cannot reach a later test.
        Time::SetTimeScale(1);
        ShellTest::TearDown();
    }
    Splashscreen* Splash() { return FindComponent<Splashscreen>(true); }
};

TEST_F(StartupTest, TheSplashHandsOverToTheMenuTheMomentItsAnimationEnds) {
    host().scenes().Load(0);
    bool allowedAtTheEnd = false;
    auto* relay = FindComponent<SplashAnimation>();
    ASSERT_NE(relay, nullptr);
    relay->onAnimationComplete.Add([&] {
        // Sampled inside the completion event: once the menu is active the flag is bound to be
        // set, and would no longer tell whether the animation's end set it.
        allowedAtTheEnd = Splash()->_asyncOperation && Splash()->_asyncOperation->allowSceneActivation;
    });
    Step();
    // The operation is looked at only after one frame has run, the frame in which the splash
    // begins loading the menu.
    ASSERT_TRUE(Splash()->_asyncOperation);
    EXPECT_FALSE(Splash()->_asyncOperation->allowSceneActivation); // held while the splash plays
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == 1; }, Frames{400}));
    EXPECT_TRUE(allowedAtTheEnd);
    EXPECT_FALSE(RemotePersonalizer::isRemoteLoaded()); // not waited for
    EXPECT_TRUE(Logged("AnimatonDone"));
    EXPECT_TRUE(Logged("willOpenGift False"));
    // The hide queued at the start and the show at the end ran in that order: the menu shows.
    auto* menu = GeneralTransformManager::instance()->TryFind("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->object().activeInHierarchy());
    EXPECT_TRUE(Camera::main() && Camera::main()->object().name == "MenuCamera");
    EXPECT_TRUE(GeneralTransformManager::notGetted().empty());
    EXPECT_NE(FindObject("UserTracker"), nullptr); // kept across the change
    EXPECT_NE(FindObject("BackButtonController"), nullptr);
}

// A splash of our own: the controller alone, with the hand-over called by the test.
class HandOverTest : public StartupTest {
protected:
    // Registers a splash under number 0 and runs one frame of it. The controller sits below the
    // "Splash" root, as the gift does, so hiding that root hides both. The two flags are separate
    // so that a test can ask for a gift that does not exist.
    void Build(bool willOpenGift, bool withGift) {
        host().scenes().Register(0, "Splash", [willOpenGift, withGift](Scene&) {
            SceneObject::Create("Registry").AddComponent<GeneralTransformManager>();
            SceneObject& splash = SceneObject::Create("Splash");
            splash.AddComponent<GeneralSave>();
            auto& s = SceneObject::Create("Controller", &splash.transform()).AddComponent<Splashscreen>();
            s.willOpenGift = willOpenGift;
            if (withGift) {
                SceneObject& gift = SceneObject::Create("SplashGift", &splash.transform());
                auto& animator = gift.AddComponent<SpriteAnimator>();
                animator.states.push_back({"Idle", 1, true});
                // Starts inactive, so that an active gift later on can only be the work of the
                // hand-over.
                gift.SetActive(false);
                s.giftScene = gift;
            }
        });
        host().scenes().Load(0);
        Step();
        // Kept in the fixture because the splash goes away when the menu becomes active, while
        // Allowed() may still be asked.
        load = Splash()->_asyncOperation;
    }
    // False as well when the splash began no load at all.
    bool Allowed() { return load && load->allowSceneActivation; }
    std::shared_ptr<SceneOperation> load;
};

TEST_F(HandOverTest, WithoutTheSplashGiftTheMenuMayActivateAtOnceWhateverTheRemoteConfiguration) {
    Build(false, false);
    Splash()->OnAnimationComplete();
    EXPECT_TRUE(Allowed());
    // The flag only permits the activation; the change of scene itself needs frames to happen.
    Step(2);
    EXPECT_EQ(host().scenes().ActiveNumber(), 1);
}

TEST_F(HandOverTest, WithTheSplashGiftTheMenuStaysHeldAndTheSplashHides) {
    Build(true, true);
    Splash()->OnAnimationComplete();
    // Six seconds lie beyond the five-second limit of the wait for the remote configuration, so a
    // release by that timeout would show up here.
    StepSeconds(6);
    EXPECT_EQ(host().scenes().ActiveNumber(), 0);
    EXPECT_FALSE(Allowed()); // released by the gift's own content, not by the hand-over
    auto* root = GeneralTransformManager::instance()->TryFind("Splash");
    ASSERT_NE(root, nullptr);
    // The root is switched off by its own flag. The gift below it keeps its own flag on, which is
    // why both checks use activeSelf and not activeInHierarchy.
    EXPECT_FALSE(root->object().activeSelf());
    SceneObject& gift = root->FindChild("SplashGift")->object();
    EXPECT_TRUE(gift.activeSelf());
    EXPECT_TRUE(gift.GetComponent<SpriteAnimator>()->GetBool("Winter"));
}

TEST_F(HandOverTest, AGiftFlagWithoutAGiftWaitsForTheRemoteConfigurationAtMostFiveSeconds) {
    Build(true, false);
    Splash()->OnAnimationComplete();
    EXPECT_FALSE(Allowed());
    // The two waits bracket the limit: 4.9 s is still held, and 4.9 + 0.2 = 5.1 s is released.
    StepSeconds(4.9f);
    EXPECT_FALSE(Allowed());
    StepSeconds(0.2f);
    EXPECT_TRUE(Allowed());
}

TEST_F(HandOverTest, AGiftFlagWithoutAGiftGoesOnAtOnceWhenTheRemoteConfigurationIsIn) {
    Build(true, false);
    // Set after Build has run its frame and before the hand-over, which reads it. No frame is
    // stepped afterwards, so the release must happen inside the call.
    RemotePersonalizer::isRemoteLoaded() = true;
    Splash()->OnAnimationComplete();
    EXPECT_TRUE(Allowed());
}

TEST_F(StartupTest, TheSecondSplashSoundFollowsInRealTimeEvenWithTheGameFrozen) {
    // Frozen before the scene loads, so no part of the splash gets any game time.
    Time::SetTimeScale(0);
    host().scenes().Load(0);
    Step();
    AudioSource& source = *Splash()->audioSource;
    auto playing = [&](const char* name) {
        for (auto& c : source.playingOneShots())
            if (c && c->name == name) return true;
        return false;
    };
    EXPECT_TRUE(playing("Splash_2"));
    float clip2 = content::sound::Clip("Splash_2")->length;
    // The second sound is due 1.5 clip lengths after the first. For a clip of 2 s the checks fall
    // at 2.9 s, still silent, and at 3.05 s, playing.
    StepSeconds(1.5f * clip2 - 0.1f);
    EXPECT_FALSE(playing("Splash_3"));
    StepSeconds(0.15f);
    EXPECT_TRUE(playing("Splash_3"));
}

TEST_F(StartupTest, TheLaunchCountersOnAFreshInstallAndOnTheNextLaunch) {
    host().scenes().Load(0);
    Step();
    const std::string today = UserAnalyticsTracker::Today();
    EXPECT_EQ(settings().GetString("FirstOpen"), today);
    // A fresh install already stands at 2 after its first launch, and the next launch makes it 3.
    EXPECT_EQ(settings().GetInt("AppOpendCount"), 2);
    EXPECT_EQ(settings().GetString("LastOpenedDate"), today);
    EXPECT_FALSE(Sent("First Open")); // the splash stored the date before the tracker looked
    // The last value sent under a name wins; a name that was never sent gives a default
    // AnalyticsValue.
    auto property = [&](const std::string& name) {
        AnalyticsValue last;
        for (auto& [n, v] : analytics->userProperties)
            if (n == name) last = v;
        return last;
    };
    EXPECT_EQ(property("app_opened_count"), AnalyticsValue((long long)2));
    EXPECT_EQ(property("mutted"), AnalyticsValue(false));
    EXPECT_EQ(property("last_open_date"), AnalyticsValue(today));

    // The stored settings outlive the restart, but the recorder and the registered scenes do not,
    // so both are set up again before scene 0 is loaded.
    Restart();
    analytics = RecordProductAnalytics();
    content::Install(host());
    host().scenes().Load(0);
    Step();
    EXPECT_EQ(settings().GetInt("AppOpendCount"), 3);
    EXPECT_EQ(settings().GetString("FirstOpen"), today);
}

TEST_F(StartupTest, AHeldLoadHandsOverOnlyAfterNinetyPercentAndThePredicate) {
    host().scenes().Register(40, "Held", [](Scene&) { SceneObject::Create("HeldRoot"); });
    SceneObject& hostObject = SceneObject::Create("Loader");
    auto& mono = hostObject.AddComponent<SplashAnimation>(); // any component hosts the routine
    bool ready = false;
    int calls = 0;
    float progressSeen = 0;
    CustomSceneManager::loadSceneAsync(
        mono, "Held", [&] { return ready; },
        [&](std::shared_ptr<SceneOperation> op) {
            ++calls;
            progressSeen = op->progress();
        },
        LoadMode::Additive, 5);
    Step(5);
    // Five frames with the predicate false bring no call, however far the load has come.
    EXPECT_EQ(calls, 0);
    ready = true;
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(progressSeen, 0.9f);
    EXPECT_EQ(host().scenes().Find("Held"), nullptr); // it never lets the scene in by itself
    Step(3);
    EXPECT_EQ(calls, 1);

    // A predicate already true: the hand-over comes as soon as the load reaches 0.9.
    int quick = 0;
    // Frame numbers are compared to show that the hand-over falls in the very next frame after the
    // request.
    long long requested = host().clock().frame;
    long long handed = 0;
    CustomSceneManager::loadSceneAsync(
        mono, 40, [] { return true; },
        [&](std::shared_ptr<SceneOperation> op) {
            ++quick;
            handed = host().clock().frame;
            // Here the callback lets the scene in, so it is found afterwards, unlike in the first
            // half.
            op->allowSceneActivation = true;
        },
        LoadMode::Additive);
    Step(3);
    EXPECT_EQ(quick, 1);
    EXPECT_EQ(handed, requested + 1);
    EXPECT_NE(host().scenes().Find("Held"), nullptr);
}

TEST_F(StartupTest, ThePreloadListLoadsEachSceneOnceAndPreloadsItAgainAfterAnUnload) {
    host().scenes().Register(41, "Extra", [](Scene&) { SceneObject::Create("ExtraRoot"); });
    SceneObject& o = SceneObject::Create("Scenes");
    auto& c = o.AddComponent<SceneManagmentController>();
    EXPECT_EQ(SceneManagmentController::instant().get(), &c);
    auto first = c.AddScene(41);
    ASSERT_TRUE(first);
    // A number already in the list gives null and starts no second load.
    EXPECT_EQ(c.AddScene(41), nullptr);
    Step(3);
    // Preloading alone does not bring the scene in; LoadScene does.
    EXPECT_EQ(host().scenes().Find(41), nullptr);
    c.LoadScene(41);
    Step(2);
    ASSERT_NE(host().scenes().Find(41), nullptr);
    c.UnloadScene(41);
    // The entry is dropped within the call. The new one appears only in the following frames,
    // while the scene goes.
    EXPECT_EQ(SceneManagmentController::scenes().count(41), 0u);
    Step(2);
    EXPECT_EQ(host().scenes().Find(41), nullptr);
    ASSERT_EQ(SceneManagmentController::scenes().count(41), 1u); // preloaded again, held
    Step(3);
    EXPECT_FLOAT_EQ(SceneManagmentController::scenes()[41]->progress(), 0.9f);
    EXPECT_EQ(host().scenes().Find(41), nullptr);

    // A second controller removes itself.
    SceneObject& again = SceneObject::Create("Scenes2");
    again.AddComponent<SceneManagmentController>();
    Step();
    EXPECT_EQ(FindObject("Scenes2"), nullptr);
}

} // namespace
