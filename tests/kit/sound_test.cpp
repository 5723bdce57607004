/*
 * Takes the sound manager through scene changes and checks its music, fades, effects, mute and
 * pause. Boot registers the scenes and loads the splash, which creates the manager; it outlives
 * that scene, and later loads decide which music it moves to. Fades advance frame by frame, so the
 * tests step and sample the source's volume and clip. Mute and the sound switch live in the
 * settings, which survive Restart, while scenes and manager must be built again by Boot. A game
 * scene's own effect source follows the manager's mute.
 */
#include <string>
#include <vector>

#include "content/kit/SoundContent.h"
#include "kit/sound/AudioController.h"
#include "kit/sound/AudioManager.h"
#include "kit/sound/GameSoundController.h"
#include "kit/sound/SoundControl.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/storage/Settings.h"
#include "tests/support/HostFixture.h"

using namespace host;
using content::sound::Clip;

namespace {

// Splash (0) makes the sound manager; the menu (1) and two games (2, 3) have none of their
// own unless a test adds one.
class SoundTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Boot();
    }
    // Kept apart from SetUp because a restart test has to repeat it after Restart.
    void Boot() {
        // Installed before the splash loads, since the scene builders create sound objects from
        // this content.
        content::InstallSound(host());
        auto& scenes = host().scenes();
        scenes.Register(0, "Splash", [](Scene&) { content::sound::CreateAudioManager(); });
        scenes.Register(1, "Menu", [](Scene&) {});
        // Reads the flag when the scene loads, not when it is registered, so a test can still set
        // it after SetUp.
        scenes.Register(2, "Game", [this](Scene&) {
            if (secondManagerInGame) content::sound::CreateAudioManager();
        });
        scenes.Register(3, "Game2", [](Scene&) {});
        scenes.Load(0);
    }
    // Needs a living manager, so it can be used only after Boot has loaded the splash.
    AudioSource& Source() { return *AudioManager::instance()->audioSource; }
    // Frames until the source plays `clip` at full volume again.
    int FramesUntilFull(const AudioClip& clip, int limit = 300) {
        // Looks before stepping, so music already at full volume gives 0. On a timeout the -1
        // fails the callers' greater-than checks.
        for (int n = 0; n < limit; ++n) {
            if (Source().clip() == clip && Source().volume == 1 && Source().isPlaying()) return n;
            Step();
        }
        return -1;
    }
    bool secondManagerInGame = false;
};

TEST_F(SoundTest, TheSplashHasNoMusicAndTheMenuStartsItsMusicWithoutAFade) {
    ASSERT_TRUE(AudioManager::instance());
    EXPECT_FALSE(Source().clip());
    Step(5);
    host().scenes().Load(1);
    // Checked without a Step in between: with no music to fade out, the clip starts within the
    // load itself.
    EXPECT_EQ(Source().clip(), Clip("MenuMusic"));
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_EQ(Source().volume, 1);
    EXPECT_TRUE(Source().loop);
    EXPECT_EQ(Source().spatialBlend, 0);
}

TEST_F(SoundTest, MenuToGameFadesOutAtRateFiveSwapsTheMusicAndFadesBackIn) {
    host().scenes().Load(1);
    Step();
    host().scenes().Load(2);
    EXPECT_EQ(Source().clip(), Clip("MenuMusic")); // the old music fades out first
    std::vector<float> volumes;
    int swappedAt = -1;
    // Stops at the swap, so the last recorded volume is the one in the frame where the clips
    // change.
    for (int frame = 1; frame <= 120 && swappedAt < 0; ++frame) {
        Step();
        volumes.push_back(Source().volume);
        if (Source().clip() == Clip("GameMusic")) swappedAt = frame;
    }
    ASSERT_GT(volumes.size(), 2u);
    EXPECT_NEAR(volumes[0], 1 - 5 * kFrame, 1e-4); // the fade-out starts from 1
    // Each frame takes a share of what is left, not a fixed amount: with a frame of 1/60 s the
    // volume goes 1, 0.917, 0.840. Such a product only approaches 0, so the exact 0 at the swap
    // means the tail is cut off.
    EXPECT_NEAR(volumes[1], volumes[0] * (1 - 5 * kFrame), 1e-4);
    ASSERT_GT(swappedAt, 10);
    EXPECT_EQ(volumes.back(), 0);
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_EQ(Source().time(), 0); // started afresh
    // More than ten frames means the new music fades in as well instead of jumping to full volume.
    EXPECT_GT(FramesUntilFull(Clip("GameMusic")), 10);

    host().scenes().Load(3); // another game keeps the game music as it is
    Step(3);
    EXPECT_EQ(Source().clip(), Clip("GameMusic"));
    EXPECT_EQ(Source().volume, 1);
}

TEST_F(SoundTest, BackToTheMenuDuringTheFadeOutLeavesTheMenuMusicWhereTheVolumeStood) {
    host().scenes().Load(1);
    host().scenes().Load(2);
    Step(10);
    float stood = Source().volume;
    // These bounds make sure that the return to the menu happens in the middle of the fade-out.
    ASSERT_GT(stood, 0.05f);
    ASSERT_LT(stood, 0.9f);
    host().scenes().Load(1);
    Step(60);
    EXPECT_EQ(Source().clip(), Clip("MenuMusic"));
    EXPECT_TRUE(Source().isPlaying());
    // The wanted clip is the one still playing, so the fade just ends: no swap, and no climb back
    // to 1 either.
    EXPECT_FLOAT_EQ(Source().volume, stood);
}

TEST_F(SoundTest, SetMainPlaysTheMenuMusicInAGameUntilTheNextSceneChange) {
    host().scenes().Load(2);
    // Coming straight from the silent splash, the game music starts at once, so SetMain has
    // something to fade out.
    EXPECT_EQ(Source().clip(), Clip("GameMusic"));
    AudioManager::instance()->SetMain();
    EXPECT_GT(FramesUntilFull(Clip("MenuMusic")), 0);
    // Extra frames to show that the game scene does not claim the music back by itself.
    Step(30);
    EXPECT_EQ(Source().clip(), Clip("MenuMusic"));
    host().scenes().Load(3);
    EXPECT_GT(FramesUntilFull(Clip("GameMusic")), 0);
}

TEST_F(SoundTest, EffectsPlayByIndexOverTheMusicAndAnIndexOutsideTheTablePlaysNothing) {
    host().scenes().Load(1);
    struct Case {
        int index;
        bool plays;
    };
    // The table holds indexes 0 to 7, so -1 and 8 are the first misses on either side.
    for (Case c : {Case{-1, false}, Case{0, true}, Case{7, true}, Case{8, false}, Case{1000, false}}) {
        // Stopping clears the one-shots of the previous case, so the count below is 1 or 0;
        // playing again gives the isPlaying check its meaning.
        Source().Stop();
        Source().Play();
        AudioClip clip = AudioManager::instance()->PlayByIndex(c.index);
        EXPECT_TRUE(Logged("PlayByIndex : " + std::to_string(c.index)));
        EXPECT_EQ(bool(clip), c.plays) << c.index;
        EXPECT_EQ(Source().playingOneShots().size(), c.plays ? 1u : 0u) << c.index;
        if (c.plays) {
            EXPECT_EQ(clip, Clip("Effect_" + std::to_string(c.index)));
        }
        EXPECT_TRUE(Source().isPlaying()); // the music goes on underneath
    }
    // Clears the effects left by the loop, so that the list holds just the two notes.
    Source().Stop();
    // A coin: both notes in the same frame, 5 first.
    AudioManager::instance()->PlayByIndex(5);
    AudioManager::instance()->PlayByIndex(6);
    EXPECT_EQ(Source().playingOneShots(), (std::vector<AudioClip>{Clip("Effect_5"), Clip("Effect_6")}));
    // The horn waits by its clip's length.
    AudioClip horn = AudioManager::instance()->PlayByIndex(4);
    ASSERT_TRUE(horn);
    EXPECT_GT(horn->length, 0);
}

TEST_F(SoundTest, MuteIsStoredAcrossARestartAndUnmuteDeletesTheKey) {
    host().scenes().Load(1);
    EXPECT_FALSE(AudioManager::audioMute());
    AudioManager::instance()->Mute(!AudioManager::audioMute());
    EXPECT_TRUE(Source().mute);
    EXPECT_EQ(settings().GetInt("Mute", 0), 1);

    Restart();
    Boot();
    ASSERT_TRUE(AudioManager::instance());
    EXPECT_TRUE(AudioManager::audioMute());
    // Read before any frame has passed, so the stored mute is applied while the manager is being
    // created.
    EXPECT_TRUE(Source().mute);
    host().scenes().Load(1);
    EXPECT_TRUE(Source().isPlaying()); // muted music still runs, silently

    AudioManager::instance()->Mute(false);
    EXPECT_FALSE(Source().mute);
    // Unmuted is stored as a missing key, not as 0, so a fresh install and an unmuted one look the
    // same.
    EXPECT_FALSE(settings().HasKey("Mute"));
    Restart();
    Boot();
    EXPECT_FALSE(Source().mute);
}

TEST_F(SoundTest, ALaterManagerRemovesItselfAndTheFirstPlaysOn) {
    secondManagerInGame = true;
    host().scenes().Load(1);
    // Held across the load so that the comparison below proves the survivor is the same manager,
    // not a replacement.
    Ref<AudioManager> first = AudioManager::instance();
    host().scenes().Load(2);
    Step();
    EXPECT_EQ(AudioManager::instance(), first);
    EXPECT_EQ(FindComponents<AudioManager>(true).size(), 1u);
    EXPECT_EQ(first->audioSource->clip(), Clip("MenuMusic")); // still fading toward the game music
    EXPECT_GT(FramesUntilFull(Clip("GameMusic")), 0);
}

TEST_F(SoundTest, TheSceneStartRestartsTheMusic) {
    host().scenes().Register(4, "Game3",
                             [](Scene&) { SceneObject::Create("audio").AddComponent<AudioController>(); });
    // Thirty frames let the track get well away from 0, so that a restart shows in its time.
    host().scenes().Load(2);
    Step(30);
    ASSERT_GT(Source().time(), 0.3f);
    int plays = CountLogged("Play");
    host().scenes().Load(4);
    Step();
    // Exactly one more play: moving between game scenes keeps the music running, so the restart is
    // the AudioController's doing.
    EXPECT_EQ(CountLogged("Play"), plays + 1);
    EXPECT_LT(Source().time(), 0.02f);
}

class GameSoundTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        host().scenes().Load(2);
        // Created after the load so that the sounds belong to the game scene; the Step lets them
        // start.
        sounds = &content::sound::AddGameSounds(SceneObject::Create("sounds"), {"Nitro", "Breaking"});
        Step();
    }
    AudioSource& Own() { return *sounds->audioSource; }
    GameSoundController* sounds = nullptr;
};

TEST_F(GameSoundTest, NamedClipsPlayOnTheScenesOwnSource) {
    EXPECT_EQ(sounds->GetClip("Nitro"), Clip("Nitro"));
    EXPECT_EQ(sounds->Find("Breaking"), Clip("Breaking"));
    EXPECT_FALSE(sounds->GetClip("nitro")); // exact names only
    sounds->Play("Nitro");
    sounds->Play("missing");
    EXPECT_EQ(Own().playingOneShots(), std::vector<AudioClip>{Clip("Nitro")});
    // The manager's source stays untouched, so effects of the scene do not mix with its one-shots.
    EXPECT_TRUE(Source().playingOneShots().empty());
}

TEST_F(GameSoundTest, TheLoopFollowsTheGlobalMute) {
    AudioManager::instance()->Mute(true);
    // The global mute reaches the scene's source on a frame, not inside the Mute call.
    Step();
    EXPECT_TRUE(Own().mute);
    // A request made while muted is dropped and not kept for later, so callers have to ask again
    // after unmuting.
    sounds->LoopPlay(Clip("Nitro"));
    sounds->Play(Clip("Breaking"));
    EXPECT_FALSE(Own().isPlaying());
    EXPECT_TRUE(Own().playingOneShots().empty());
    AudioManager::instance()->Mute(false);
    Step();
    EXPECT_FALSE(Own().mute);
    EXPECT_FALSE(Own().isPlaying()); // nothing loops until asked again

    sounds->LoopPlay(Clip("Nitro"));
    EXPECT_TRUE(Own().isPlaying());
    EXPECT_TRUE(Own().loop);
    Step(30);
    float at = Own().time();
    sounds->LoopPlay(Clip("Nitro")); // the same name does not restart it
    // No frame lies between the two readings, so the time must be equal; a restart would put it
    // back to 0.
    EXPECT_FLOAT_EQ(Own().time(), at);
    StepSeconds(2);
    EXPECT_TRUE(Own().isPlaying());
}

TEST_F(GameSoundTest, StopLoopSilencesForAFrameAndClearLoopEndsIt) {
    sounds->LoopPlay(Clip("Nitro"));
    sounds->StopLoop(Clip("Breaking")); // another clip: nothing
    EXPECT_FALSE(Own().mute);
    sounds->StopLoop(Clip("Nitro"));
    // StopLoop mutes the loop and leaves it running underneath. The silence lasts until the next
    // frame, so a caller that wants it longer has to repeat the call.
    EXPECT_TRUE(Own().mute);
    Step();
    EXPECT_FALSE(Own().mute); // audible again on the next frame
    EXPECT_TRUE(Own().isPlaying());
    sounds->ClearLoop();
    EXPECT_FALSE(Own().clip());
    EXPECT_FALSE(Own().isPlaying());
    EXPECT_TRUE(Logged("ClearLoop"));
}

TEST_F(SoundTest, TheSoundSwitchPausesAllAudioAndIsAppliedAtCreationAfterARestart) {
    auto build = [] {
        auto& owner = SceneObject::Create("switch");
        auto& mark = SceneObject::Create("mark", &owner.transform());
        // Must be the first child of the mark, because the checks fetch it with GetChild(0). It
        // starts hidden and shows while the sound is off.
        SceneObject::Create("offMark", &mark.transform()).SetActive(false);
        auto& control = owner.AddComponent<SoundControl>();
        control.sound = mark;
        return &control;
    };
    host().scenes().Load(1);
    SoundControl* control = build();
    EXPECT_FALSE(Audio::paused());
    control->changeSoundState();
    EXPECT_EQ(settings().GetInt("Sound_Off", 0), 1);
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(control->sound->transform().GetChild(0)->object().activeSelf());
    float at = Source().time();
    Step(30);
    // A paused source stands still, whereas a muted one keeps running.
    EXPECT_EQ(Source().time(), at);

    Restart();
    Boot();
    host().scenes().Load(1);
    // The stored switch alone pauses nothing; the pause comes back when a SoundControl is created.
    EXPECT_FALSE(Audio::paused());
    settings().SetInt("Sound_Off", 7); // any non-zero value counts as off
    control = build();
    // No Step has run since the build, so the pause is applied as the component is added.
    EXPECT_TRUE(Audio::paused());
    control->changeSoundState();
    EXPECT_FALSE(Audio::paused());
    // The default of 1 would show up if the key were missing, so this proves that a 0 is written,
    // unlike the mute key, which is deleted.
    EXPECT_EQ(settings().GetInt("Sound_Off", 1), 0);
    EXPECT_FALSE(control->sound->transform().GetChild(0)->object().activeSelf());
}

} // namespace
