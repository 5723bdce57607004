/*
 * Plays the program from the splash with app::Autoplay and condenses the run into one number for
 * comparing runs. Each run has its own host and temporary folder; car positions enter the digest
 * frame by frame, the settings and the analytics log after the host is gone. Since the hash
 * depends on order, any change in what is added, or when, changes every digest.
 */
#include "tests/support/AutoplayRun.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "app/Autoplay.h"
#include "content/Content.h"
#include "platform/core/Host.h"

namespace vroomtest {

namespace {

// FNV-1a, 64 bits: small and the same on every platform.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void Add(std::int64_t v) { Add(&v, sizeof v); }
    void Add(const std::string& s) {
        // The length goes first, so that "ab" followed by "c" differs from "a" followed by "bc".
        Add(std::int64_t(s.size()));
        Add(s.data(), s.size());
    }
};

// Millimetres: exact in one build, and no float bit patterns in the digest.
std::int64_t Milli(float v) {
    // 1.25 becomes 1250, and differences below half a millimetre mostly vanish: 0.0004 gives 0.
    return std::int64_t(std::llround(double(v) * 1000));
}

// A file that cannot be opened gives an empty text, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::string WithoutClock(const std::string& text) {
    // Matches a date with a time, as in 2027-01-01T00:00:05Z, or a date with slashes, as in
    // 1/1/2027. A dashed date without a time stays as it is.
    static const std::regex clock(R"(\d{4}-\d{2}-\d{2}[T ][0-9:.]+Z?|\d{1,2}/\d{1,2}/\d{4})");
    return std::regex_replace(text, clock, "<clock>");
}

AutoplayRun RunAutoplay(std::uint64_t seed, int game) {
    // The process id separates parallel processes, the counter the runs within one.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("vroom-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    AutoplayRun run;
    Digest digest;
    {
        // The host lives only in this block, so it is destroyed before its files are read below.
        host::HostOptions options;
        options.dataDir = dir;
        options.seed = seed;
        options.calendarStart = 1798761600; // 2027-01-01 00:00 UTC
        host::Host h(options);
        content::Install(h);
        app::Autoplay::Options o;
        o.game = game;
        app::Autoplay player(o, [](const std::string&) {});
        h.scenes().Load(0);
        // 108000 frames, half an hour at 60 frames a second.
        constexpr long kMaxFrames = 60L * 60 * 30;
        for (; run.frames < kMaxFrames && !player.finished(); ++run.frames) {
            player.BeforeFrame();
            h.Frame(1.0f / 60.0f);
            // Looked up anew in every frame, because scenes and their objects come and go during
            // the run.
            auto* runner = host::FindComponent<SceneController>();
            CarBaseController* car = runner ? runner->carController() : nullptr;
            if (car) {
                host::Vector3 p = car->transform().position();
                digest.Add(Milli(p.x));
                digest.Add(Milli(p.y));
            } else {
                digest.Add(std::int64_t(-1)); // no car in this frame
            }
        }
        run.succeeded = player.succeeded();
        run.failure = player.finished() ? player.failure() : "still playing after the frame limit";
        run.levels = player.levelsFinished();
    }
    digest.Add(WithoutClock(ReadFile(dir / "settings.json")));
    digest.Add(WithoutClock(ReadFile(dir / "analytics.jsonl")));
    run.digest = digest.value;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

} // namespace vroomtest
