#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/kit/SoundContent.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;
using content::sound::Clip;

namespace {

// Root mean square of what the clip sounds over `seconds` from `from`, as a mixer reads it.
double Loudness(const AudioClipData& clip, double from, double seconds) {
    const int n = int(seconds * 8000);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        double s = ClipSample(clip, from + seconds * i / n);
        sum += s * s;
    }
    return n > 0 ? std::sqrt(sum / n) : 0;
}

// How alike two clips sound over their first `seconds`: 1 for the same, near 0 for unrelated.
double Likeness(const AudioClipData& a, const AudioClipData& b, double seconds) {
    const int n = int(seconds * 8000);
    double ab = 0, aa = 0, bb = 0;
    for (int i = 0; i < n; ++i) {
        double t = seconds * i / n;
        double x = ClipSample(a, t), y = ClipSample(b, t);
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? std::fabs(ab) / std::sqrt(aa * bb) : 0;
}

// The shipped content from its first scene: the splash, then the menu.
class MusicTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host().scenes().Load(0);
    }
    // The main-clip voice of `name` reaching the output, if one sounds now.
    static std::optional<Voice> Sounding(const std::string& name) {
        for (const Voice& v : Audio::Get().Voices())
            if (!v.oneShot && v.clip && v.clip->name == name && v.volume > 0) return v;
        return std::nullopt;
    }
};

TEST_F(MusicTest, TheMenuTuneIsHeardPastItsFirstPassAndTheGameTuneInAGame) {
    ASSERT_TRUE(StepUntil([] { return Sounding("MenuMusic").has_value(); }, Seconds{20}));
    StepSeconds(17); // longer than one pass of the tune: the repeat sounds too
    std::optional<Voice> menu = Sounding("MenuMusic");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->loop);
    EXPECT_GT(Loudness(*menu->clip, menu->time, 1.0), 0.03);

    host().scenes().Load(5);
    ASSERT_TRUE(StepUntil([] { return Sounding("GameMusic").has_value(); }, Seconds{10}));
    StepSeconds(2);
    std::optional<Voice> game = Sounding("GameMusic");
    ASSERT_TRUE(game);
    EXPECT_GT(Loudness(*game->clip, game->time, 1.0), 0.03);
}

TEST(MusicClipsTest, EachTuneLoopsSeamlesslyInsideItsClipAndSoundsUnlikeTheOthers) {
    struct Case {
        const char* name;
        float length; // what the scenes were timed with
    };
    const Case cases[] = {{"MenuMusic", 48}, {"GameMusic", 64}, {"DanceMusic", 32}};
    std::vector<AudioClip> tunes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip clip = Clip(c.name);
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(clip->length, c.length);
        ASSERT_GT(clip->frequency, 0);
        const double pass = double(clip->samples.size()) / clip->frequency;
        // A few seconds of tune, repeated a whole number of times over the clip.
        EXPECT_GE(pass, 4);
        EXPECT_LE(pass, c.length / 2);
        EXPECT_NEAR(std::fmod(c.length, pass), 0, 1e-3);
        float peak = 0;
        for (float s : clip->samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 0.5f); // under the effects, never clipped
        EXPECT_GT(Loudness(*clip, 0, pass), 0.03);
        // No click where the tune starts over: the last sample leads into the first.
        EXPECT_LT(std::fabs(clip->samples.back() - clip->samples.front()), 0.05f);
        EXPECT_FLOAT_EQ(ClipSample(*clip, pass + 0.5), ClipSample(*clip, 0.5));
        EXPECT_EQ(ClipSample(*clip, c.length), 0);
        tunes.push_back(clip);
    }
    for (std::size_t i = 0; i < tunes.size(); ++i)
        for (std::size_t j = i + 1; j < tunes.size(); ++j)
            EXPECT_LT(Likeness(*tunes[i], *tunes[j], 8), 0.3) << tunes[i]->name << " ~ " << tunes[j]->name;
}

} // namespace
