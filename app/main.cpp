#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/AutoplayAll.h"
#include "app/BackKey.h"
#include "content/Content.h"
#include "localisation/LocalizationManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/services/Remote.h"
#include "platform/services/System.h"
#include "platform/window/Window.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

struct Args {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string screenshot;
    std::string url;
    std::string lang;
    std::uint64_t seed = 0;
    bool autoplay = false;
    std::optional<int> game; // the scene the scripted player plays
    bool all = false;        // the scripted player plays every game in turn
    // Scripted input for checks of the window: pointer steps at window pixels and key
    // presses, each at some seconds into the run. A click or a drag is a few such steps.
    struct Injected {
        enum Kind { Press, Move, Release, Key } kind = Key;
        double at = 0;
        int x = 0, y = 0;
        std::string key;
    };
    std::vector<Injected> inject;
    // Network settings for this run only, over the settings store's (nothing is stored).
    std::vector<std::pair<std::string, std::string>> settings;
};

// Bounds of what a run may be asked for: about 19 days of frames at 60 a second, and window
// pixels far beyond any screen. Anything outside is a mistake, not a request.
constexpr double kMaxFrames = 1e8;
constexpr double kMaxSeconds = kMaxFrames * kHeadlessFrame;
constexpr std::int64_t kAutoplayCalendarStart = 1798804800; // 2027-01-01 12:00 UTC
constexpr long kMaxPixel = 1000000;
// A tap is held this many frames, so the press and the release are seen apart; a drag moves
// over this many frames between them.
constexpr int kTapFrames = 3;
constexpr int kDragFrames = 10;
// Scene numbers are small; anything larger is a typing mistake.
constexpr long kMaxScene = 999;

// A whole text that is a finite number in [0, max].
bool ParseNumber(std::string_view text, double max, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string s(text);
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out) && out >= 0 && out <= max;
}

// A whole text that is a decimal integer in [-kMaxPixel, kMaxPixel].
bool ParsePixel(std::string_view text, int& out) {
    std::string s(text);
    if (s.empty() || (!std::isdigit((unsigned char)s[0]) && s[0] != '-')) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end != '\0' || v < -kMaxPixel || v > kMaxPixel) return false;
    out = int(v);
    return true;
}

// The settings the network reads; anything else is not taken from the command line. Addresses
// are web addresses only, numbers whole and positive.
bool ParseSetting(std::string_view text, std::pair<std::string, std::string>& out) {
    auto eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    std::string key(text.substr(0, eq)), value(text.substr(eq + 1));
    auto web = [](const std::string& v) {
        return v.empty() || v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
    };
    double n = 0;
    bool ok = false;
    if (key == "AttributionHost" || key == "SearchAdsHost" || key == "RemoteConfigUrl")
        ok = web(value);
    else if (key == "HttpTimeoutSeconds")
        ok = ParseNumber(value, 3600, n) && n >= 1 && n == std::floor(n);
    else if (key == "HttpMaxReplyBytes")
        ok = ParseNumber(value, 1 << 30, n) && n >= 1 && n == std::floor(n);
    if (ok) out = {key, value};
    return ok;
}

// "X,Y" at window pixels.
bool ParsePoint(std::string_view text, int& x, int& y) {
    auto comma = text.find(',');
    return comma != std::string_view::npos && ParsePixel(text.substr(0, comma), x) &&
           ParsePixel(text.substr(comma + 1), y);
}

// Splits "WHAT@T"; false without a time in range.
bool ParseAt(std::string_view text, std::string_view& what, double& at) {
    auto atSign = text.rfind('@');
    if (atSign == std::string_view::npos) return false;
    what = text.substr(0, atSign);
    return ParseNumber(text.substr(atSign + 1), kMaxSeconds, at);
}

// "NAME@T": one key press.
bool ParseKey(std::string_view text, std::vector<Args::Injected>& out) {
    std::string_view what;
    double at = 0;
    if (!ParseAt(text, what, at) || what.empty()) return false;
    out.push_back({Args::Injected::Key, at, 0, 0, std::string(what)});
    return true;
}

// "X,Y@T": a press, and its release some frames later at the same pixel.
bool ParseClick(std::string_view text, std::vector<Args::Injected>& out) {
    std::string_view what;
    double at = 0;
    int x = 0, y = 0;
    if (!ParseAt(text, what, at) || !ParsePoint(what, x, y)) return false;
    out.push_back({Args::Injected::Press, at, x, y, {}});
    out.push_back({Args::Injected::Release, at + kTapFrames * double(kHeadlessFrame), x, y, {}});
    return true;
}

// "X,Y>X2,Y2@T": a press at the first pixel, moves toward the second one frame apart, and the
// release there.
bool ParseDrag(std::string_view text, std::vector<Args::Injected>& out) {
    std::string_view what;
    double at = 0;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    if (!ParseAt(text, what, at)) return false;
    auto arrow = what.find('>');
    if (arrow == std::string_view::npos || !ParsePoint(what.substr(0, arrow), x, y) ||
        !ParsePoint(what.substr(arrow + 1), x2, y2))
        return false;
    const double frame = kHeadlessFrame;
    out.push_back({Args::Injected::Press, at, x, y, {}});
    for (int i = 1; i <= kDragFrames; ++i) {
        double f = double(i) / kDragFrames;
        out.push_back({Args::Injected::Move,
                       at + i * frame,
                       int(std::lround(x + (x2 - x) * f)),
                       int(std::lround(y + (y2 - y) * f)),
                       {}});
    }
    out.push_back({Args::Injected::Release, at + (kDragFrames + 1) * frame, x2, y2, {}});
    return true;
}

// A scene number: a whole decimal in [0, kMaxScene].
bool ParseGame(std::string_view text, std::optional<int>& out) {
    int n = 0;
    if (!ParsePixel(text, n) || n < 0 || n > kMaxScene) return false;
    out = n;
    return true;
}

// A seed is a whole unsigned 64-bit number in decimal.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    std::string s(text);
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0;
}

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: vroom [--headless] [--frames N | --seconds S] [--data-dir DIR]\n"
                 "             [--screenshot FILE] [--url URL] [--seed N] [--lang CODE]\n"
                 "             [--autoplay [--game N | --all]]  (N: scene number of a game on the carousel;\n"
                 "                                       5 taxi, the default; 2 ambulance; 8 police;\n"
                 "                                       16 airport, 14 and 15 its season prologues;\n"
                 "                                       --all: every game in turn, with a table)\n"
                 "             [--click X,Y@SECONDS]... [--drag X,Y>X2,Y2@SECONDS]...\n"
                 "             [--key NAME@SECONDS]...\n"
                 "             [--setting KEY=VALUE]...  (AttributionHost, SearchAdsHost, RemoteConfigUrl,\n"
                 "                                        HttpTimeoutSeconds, HttpMaxReplyBytes)\n");
}

// Returns the exit code on a bad command line.
std::optional<int> Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        double n = 0;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--headless")
            a.headless = true;
        else if (arg == "--autoplay")
            a.autoplay = true;
        else if (arg == "--all")
            a.all = true;
        else if (arg == "--frames" && value(v) && ParseNumber(v, kMaxFrames, n) && n == std::floor(n))
            a.frames = (long long)n;
        else if (arg == "--seconds" && value(v) && ParseNumber(v, kMaxSeconds, n))
            a.seconds = n;
        else if (arg == "--seed" && value(v) && ParseSeed(v, a.seed)) {
        } else if (arg == "--data-dir" && value(v))
            a.dataDir = v;
        else if (arg == "--screenshot" && value(v))
            a.screenshot = v;
        else if (arg == "--url" && value(v))
            a.url = v;
        else if (arg == "--lang" && value(v))
            a.lang = v;
        else if (arg == "--setting" && value(v) && ParseSetting(v, a.settings.emplace_back())) {
        } else if (arg == "--game" && value(v) && ParseGame(v, a.game)) {
        } else if (arg == "--click" && value(v) && ParseClick(v, a.inject)) {
        } else if (arg == "--drag" && value(v) && ParseDrag(v, a.inject)) {
        } else if (arg == "--key" && value(v) && ParseKey(v, a.inject)) {
        } else {
            std::fprintf(stderr, "vroom: bad argument '%.*s'\n", int(arg.size()), arg.data());
            Usage(stderr);
            return 2;
        }
    }
    if (a.game && !a.autoplay) {
        std::fprintf(stderr, "vroom: --game picks the game of --autoplay; add --autoplay\n");
        Usage(stderr);
        return 2;
    }
    if (a.all && (!a.autoplay || a.game)) {
        std::fprintf(stderr, "vroom: --all plays every game of --autoplay; add --autoplay, without --game\n");
        Usage(stderr);
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (auto code = Parse(argc, argv, args)) return *code;

    host::Log::SetStderr(true, host::LogLevel::Info);
    host::HostOptions options;
    options.dataDir = args.dataDir;
    options.seed = args.seed;
    // A scripted run is replayed by its seed alone: its calendar starts at a fixed noon, so a run
    // started late in the evening does not meet the next day's gift partway through.
    if (args.autoplay) options.calendarStart = kAutoplayCalendarStart;
    // The app's modules are made with the host: the window where there is one, then the back key.
    if (!args.headless && host::Window::DisplayAvailable())
        options.appModules.push_back([] { return std::make_unique<host::Window>(); });
    options.appModules.push_back([] { return std::make_unique<app::BackKey>(); });
    host::Host host(options);
    content::Install(host);
    for (auto& [key, value] : args.settings)
        host::RemoteServices::Get().settingsForThisRun[key] = value;
    auto& system = host::System::Get();
    system.launchUrl = args.url;
    system.systemLanguage = !args.lang.empty() ? args.lang : host::System::EnvironmentLanguage();
    // The flag chooses the language, also over one stored by an earlier run; an unknown code
    // is not stored, so it cannot stick to later runs.
    if (!args.lang.empty()) {
        const auto& codes = LocalizationManager::Codes();
        if (std::find(codes.begin(), codes.end(), args.lang) != codes.end())
            host.settings().SetString("AppLanguage", args.lang);
        else
            host::Log::Warning("--lang " + args.lang + ": not one of the app's languages");
    }

    bool windowed = !args.headless && host::Window::Open();
    if (!args.screenshot.empty()) host::Graphics::Get(); // draw every frame so the last one can be saved

    host.scenes().activeChanged.Add([](int from, int to) {
        host::Log::Info("active scene: " + std::to_string(from) + " -> " + std::to_string(to));
    });
    host.scenes().Load(0);

    std::size_t injected = 0;
    std::stable_sort(args.inject.begin(), args.inject.end(),
                     [](const Args::Injected& a, const Args::Injected& b) { return a.at < b.at; });
    // At most one pointer step a frame, so that a slow frame of the window cannot fold a
    // press and its release into one again.
    auto injectDue = [&](double elapsed) {
        bool pointed = false;
        for (; injected < args.inject.size() && args.inject[injected].at <= elapsed; ++injected) {
            const auto& e = args.inject[injected];
            using host::Window;
            if (e.kind == Args::Injected::Key) {
                Window::InjectKey(e.key);
                continue;
            }
            if (pointed) break;
            pointed = true;
            Window::InjectPointer(e.kind == Args::Injected::Press  ? Window::Pointer::Press
                                  : e.kind == Args::Injected::Move ? Window::Pointer::Move
                                                                   : Window::Pointer::Release,
                                  e.x, e.y);
        }
    };

    std::optional<app::AutoplayAll> all;
    if (args.autoplay && args.all) {
        all.emplace(app::AutoplayAll::Options());
        // Each game's run is bounded by the player; --seconds and --frames bound the whole.
        long long frames = 0;
        for (; !all->finished(); ++frames) {
            if (args.frames && frames >= *args.frames) break;
            if (args.seconds && double(frames) * kHeadlessFrame >= *args.seconds) break;
            all->BeforeFrame();
            host.Frame(kHeadlessFrame);
        }
        host.NotifyQuit();
        if (!args.screenshot.empty() && host::Graphics::Get().SaveScreenshot(args.screenshot))
            host::Log::Info("screenshot written: " + args.screenshot);
        std::fputs(all->Table().c_str(), stdout);
        if (!all->finished())
            std::fprintf(stderr,
                         "autoplay --all: FAILED: stopped by the frame limit before the run was over\n");
        return all->succeeded() ? 0 : 1;
    }

    std::optional<app::Autoplay> autoplay;
    if (args.autoplay) {
        app::Autoplay::Options play;
        if (args.game) play.game = *args.game;
        autoplay.emplace(play, nullptr);
    }

    long long frames = 0;
    if (windowed) {
        // Real time, about 60 frames a second, until the window closes (or the limits).
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        double elapsed = 0; // the time the host has seen: frames are capped, so a slow machine
                            // still plays the scripted input and the limit at the same moments
        while (!host::Window::Get()->quitRequested()) {
            auto now = clock::now();
            float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
            injectDue(elapsed);
            if (autoplay) autoplay->BeforeFrame();
            host.Frame(dt);
            elapsed += dt;
            ++frames;
            if (autoplay && autoplay->finished()) break;
            if (args.frames && frames >= *args.frames) break;
            if (args.seconds && elapsed >= *args.seconds) break;
            auto spent = clock::now() - now;
            auto budget = std::chrono::microseconds(16667);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    } else if (autoplay) {
        // The player ends the run: back in the menu, or stuck. Limits still apply when given.
        for (; !autoplay->finished(); ++frames) {
            if (args.frames && frames >= *args.frames) break;
            if (args.seconds && double(frames) * kHeadlessFrame >= *args.seconds) break;
            autoplay->BeforeFrame();
            host.Frame(kHeadlessFrame);
        }
    } else {
        // Headless runs are bounded: 60 s of virtual time unless told otherwise.
        frames = args.frames ? *args.frames
                             : (long long)((args.seconds ? *args.seconds : 60.0) / kHeadlessFrame + 0.5);
        for (long long i = 0; i < frames; ++i) {
            injectDue(double(i) * kHeadlessFrame);
            host.Frame(kHeadlessFrame);
        }
    }
    host.NotifyQuit();
    // Windowed, the picture is what the window shows.
    if (!args.screenshot.empty() && (windowed ? host::Window::Get()->SaveScreenshot(args.screenshot)
                                              : host::Graphics::Get().SaveScreenshot(args.screenshot)))
        host::Log::Info("screenshot written: " + args.screenshot);
    host::Log::Info("stopped after " + std::to_string(frames) + " frames");
    if (autoplay && !autoplay->succeeded()) {
        if (autoplay->failure().empty())
            std::fprintf(stderr, "autoplay: FAILED: stopped by the frame limit before the run was over\n");
        return 1;
    }
    return 0;
}
