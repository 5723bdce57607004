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
    // Scripted input for checks of the window: clicks at window pixels and key presses,
    // each at some seconds into the run.
    struct Injected {
        double at = 0;
        int x = 0, y = 0;
        std::string key; // empty: a click
    };
    std::vector<Injected> inject;
    // Network settings for this run only, over the settings store's (nothing is stored).
    std::vector<std::pair<std::string, std::string>> settings;
};

// Bounds of what a run may be asked for: about 19 days of frames at 60 a second, and window
// pixels far beyond any screen. Anything outside is a mistake, not a request.
constexpr double kMaxFrames = 1e8;
constexpr double kMaxSeconds = kMaxFrames * kHeadlessFrame;
constexpr long kMaxPixel = 1000000;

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

// "X,Y@T" or "NAME@T"; false on anything else.
bool ParseInjected(std::string_view text, bool click, Args::Injected& out) {
    auto atSign = text.rfind('@');
    if (atSign == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(atSign + 1), kMaxSeconds, out.at)) return false;
    std::string_view what = text.substr(0, atSign);
    if (!click) {
        out.key = what;
        return !what.empty();
    }
    auto comma = what.find(',');
    return comma != std::string_view::npos && ParsePixel(what.substr(0, comma), out.x) &&
           ParsePixel(what.substr(comma + 1), out.y);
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
                 "             [--screenshot FILE] [--url URL] [--seed N] [--lang CODE] [--autoplay]\n"
                 "             [--click X,Y@SECONDS]... [--key NAME@SECONDS]...\n"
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
        } else if ((arg == "--click" || arg == "--key") && value(v) &&
                   ParseInjected(v, arg == "--click", a.inject.emplace_back())) {
        } else {
            std::fprintf(stderr, "vroom: bad argument '%.*s'\n", int(arg.size()), arg.data());
            Usage(stderr);
            return 2;
        }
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
    auto injectDue = [&](double elapsed) {
        for (; injected < args.inject.size() && args.inject[injected].at <= elapsed; ++injected) {
            const auto& e = args.inject[injected];
            if (e.key.empty())
                host::Window::InjectClick(e.x, e.y);
            else
                host::Window::InjectKey(e.key);
        }
    };

    std::optional<app::Autoplay> autoplay;
    if (args.autoplay) autoplay.emplace();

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
