/*
 * Checks how audio sources keep time and what they hand to the output. No real sound is needed:
 * sources advance with each stepped frame, so lengths are checked by counting frames. The tests
 * cover pitch, loops, one-shots over a main clip, global pause, muting and clips without length.
 * The last one puts in a recording backend and reads which voices it was given and how loud they
 * were.
 */
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class AudioTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Menu");
    }
    AudioSource& Source() { return SceneObject::Create("speaker").AddComponent<AudioSource>(); }
    // Frames until the source stops playing (or `limit`).
    int FramesUntilSilent(AudioSource& s, int limit = 600) {
        int n = 0;
        // The limit of 600 frames, ten seconds, lets the count return even for a source that never
        // stops.
        while (s.isPlaying() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
};

// Frame times are 1/60 s, so a clip of L seconds at rate p ends on frame ceil(L / p * 60).
TEST_F(AudioTest, AClipPlaysForItsLengthDividedByThePitch) {
    struct Case {
        float length, pitch;
        int frames;
    };
    // Worked out: 0.5 s at pitch 2 is 0.25 s, or 15 frames; at pitch 0.5 it is one second, or 60
    // frames.
    for (Case c : {Case{0.5f, 1, 30}, Case{0.5f, 2, 15}, Case{0.5f, 0.5f, 60}, Case{1, 1, 60}}) {
        auto& s = Source();
        s.pitch = c.pitch;
        s.SetClip(MakeClip("c", c.length));
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        // Stops one frame short of the end, so this check and the one after the next step pin the
        // end to a single frame.
        Step(c.frames - 1);
        EXPECT_TRUE(s.isPlaying()) << c.length << " at " << c.pitch;
        // The time is the position in the clip, not the time elapsed, so pitch scales it: 14
        // frames at pitch 2 give about 0.467 s.
        EXPECT_NEAR(s.time(), (c.frames - 1) * kFrame * c.pitch, 1e-4);
        Step();
        EXPECT_FALSE(s.isPlaying()) << c.length << " at " << c.pitch;
    }
}

TEST_F(AudioTest, ALoopWrapsAndNeverEnds) {
    auto& s = Source();
    s.loop = true;
    s.SetClip(MakeClip("loop", 0.5f));
    s.Play();
    Step(45); // 0.75 s
    EXPECT_TRUE(s.isPlaying());
    // 0.75 s into a 0.5 s loop leaves the position at 0.25 s.
    EXPECT_NEAR(s.time(), 0.25f, 1e-3);
    // Turning the loop off lets the current round finish. The 0.25 s left are 15 frames.
    s.loop = false;
    EXPECT_EQ(FramesUntilSilent(s), 15);
}

TEST_F(AudioTest, GlobalPauseHoldsEverySoundAndTheGameTimeScaleDoesNot) {
    auto& s = Source();
    s.SetClip(MakeClip("music", 1));
    s.Play();
    s.PlayOneShot(MakeClip("shot", 0.25f));
    Step(6); // 0.1 s
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::paused());
    // Two seconds of frames, longer than either sound, yet neither moves while paused.
    Step(120);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4);
    EXPECT_EQ(s.playingOneShots().size(), 1u);
    Audio::SetPaused(false);
    Time::SetTimeScale(0); // sound runs on the real clock
    // With the 6 frames before the pause this makes 14, one short of the shot's 15, so the next
    // step must end it.
    Step(8);
    EXPECT_EQ(s.playingOneShots().size(), 1u);
    Step();
    EXPECT_TRUE(s.playingOneShots().empty()); // 0.1 + 0.15 s
    // 15 of the clip's 60 frames have been played, even with the time scale at 0.
    EXPECT_EQ(FramesUntilSilent(s), 45);      // the rest of the second
}

TEST_F(AudioTest, OneShotsLayerOverTheMainClipAndStopEndsThemAll) {
    auto& s = Source();
    auto a = MakeClip("a", 0.1f), b = MakeClip("b", 0.2f);
    s.SetClip(MakeClip("music", 10));
    s.Play();
    s.PlayOneShot(a);
    s.PlayOneShot(b);
    // A null clip adds nothing to the list checked below.
    s.PlayOneShot(nullptr);
    EXPECT_EQ(s.playingOneShots(), (std::vector<AudioClip>{a, b}));
    // Six frames are 0.1 s: the first shot is over, the second is halfway.
    Step(6);
    EXPECT_EQ(s.playingOneShots(), (std::vector<AudioClip>{b}));
    EXPECT_TRUE(s.isPlaying());
    s.PlayOneShot(a);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.playingOneShots().empty());
}

TEST_F(AudioTest, MuteSilencesWithoutStoppingAndANewClipStopsTheOldOne) {
    auto& s = Source();
    auto music = MakeClip("music", 0.5f);
    s.SetClip(music);
    s.Play();
    s.mute = true;
    // Half of the clip passes in silence, so muting does not hold the position.
    Step(15);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-4);
    s.SetClip(music); // the same clip changes nothing
    EXPECT_TRUE(s.isPlaying());
    s.SetClip(MakeClip("other", 1));
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    s.object().SetActive(false); // an object leaving the world falls silent
    EXPECT_FALSE(s.isPlaying());
    s.SetClip(nullptr);
    // Without a clip, Play leaves the source silent.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ClipsWithoutLengthEndAtOnceAndTonesCarrySamples) {
    auto& s = Source();
    // Looping is on to show that a clip of length 0 still ends and does not repeat for ever. The
    // one-shot's negative length must end the same way.
    s.loop = true;
    s.SetClip(MakeClip("empty", 0));
    s.Play();
    s.PlayOneShot(MakeClip("empty shot", -1));
    Step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.playingOneShots().empty());

    auto tone = MakeTone("beep", 0.1f, 440, 8000);
    // 0.1 s at 8000 samples a second gives 800 samples.
    EXPECT_EQ(tone->samples.size(), 800u);
    EXPECT_EQ(tone->frequency, 8000);
    EXPECT_FLOAT_EQ(tone->samples.front(), 0); // faded in, no click
}

// Stores what each update passes in and plays nothing.
class RecordingBackend : public AudioBackend {
public:
    struct Frame {
        std::vector<Voice> voices;
        bool paused;
    };
    // Shared, because the backend itself is moved into Audio. The test keeps its own pointer and
    // can go on reading the frames.
    std::shared_ptr<std::vector<Frame>> frames = std::make_shared<std::vector<Frame>>();
    void Update(const std::vector<Voice>& voices, bool paused, float) override {
        frames->push_back({voices, paused});
    }
};

TEST_F(AudioTest, TheBackendHearsEachSoundingVoiceWithItsEffectiveVolume) {
    auto backend = std::make_unique<RecordingBackend>();
    auto frames = backend->frames;
    Audio::Get().SetBackend(std::move(backend));
    auto& s = Source();
    s.volume = 0.5f;
    s.SetClip(MakeClip("music", 10));
    s.Play();
    s.PlayOneShot(MakeClip("shot", 10), 0.5f);
    Step();
    ASSERT_EQ(frames->back().voices.size(), 2u);
    EXPECT_FALSE(frames->back().voices[0].oneShot);
    EXPECT_FLOAT_EQ(frames->back().voices[0].volume, 0.5f);
    // A one-shot's own volume is multiplied by the source's: 0.5 times 0.5 is 0.25. The main clip
    // comes first in the list, at the source's 0.5.
    EXPECT_FLOAT_EQ(frames->back().voices[1].volume, 0.25f);
    EXPECT_NE(frames->back().voices[0].id, frames->back().voices[1].id);
    s.mute = true;
    Audio::SetPaused(true);
    Step();
    EXPECT_TRUE(frames->back().paused);
    // A muted voice is still handed over, at volume 0, and so is the paused flag. Only destroying
    // the object takes its voices off the list.
    EXPECT_FLOAT_EQ(frames->back().voices[0].volume, 0);
    host::DestroyImmediate(s.object());
    Step();
    EXPECT_TRUE(frames->back().voices.empty());
}

} // namespace
