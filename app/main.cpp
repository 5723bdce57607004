#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/services/System.h"
#include "platform/window/Window.h"

#include <chrono>
#include <thread>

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
};

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: vroom [--headless] [--frames N | --seconds S] [--data-dir DIR]\n"
                 "             [--screenshot FILE] [--url URL] [--seed N] [--lang CODE] [--autoplay]\n");
}

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string s(text);
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && out >= 0;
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
        } else if (arg == "--headless") a.headless = true;
        else if (arg == "--autoplay") a.autoplay = true;
        else if (arg == "--frames" && value(v) && ParseNumber(v, n)) a.frames = (long long)n;
        else if (arg == "--seconds" && value(v) && ParseNumber(v, n)) a.seconds = n;
        else if (arg == "--seed" && value(v) && ParseNumber(v, n)) a.seed = std::uint64_t(n);
        else if (arg == "--data-dir" && value(v)) a.dataDir = v;
        else if (arg == "--screenshot" && value(v)) a.screenshot = v;
        else if (arg == "--url" && value(v)) a.url = v;
        else if (arg == "--lang" && value(v)) a.lang = v;
        else {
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
    host::Host host(options);
    content::Install(host);
    auto& system = host::System::Get();
    system.launchUrl = args.url;
    const char* locale = std::getenv("LANG");
    system.systemLanguage = !args.lang.empty() ? args.lang : host::System::LanguageFromLocale(locale ? locale : "");

    bool windowed = !args.headless && host::Window::Open();
    if (!args.screenshot.empty()) host::Graphics::Get(); // draw every frame so the last one can be saved

    host.scenes().activeChanged.Add([](int from, int to) {
        host::Log::Info("active scene: " + std::to_string(from) + " -> " + std::to_string(to));
    });
    host.scenes().Load(0);

    long long frames = 0;
    if (windowed) {
        // Real time, about 60 frames a second, until the window closes (or the limits).
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        auto begin = last;
        while (!host::Window::Get()->quitRequested()) {
            auto now = clock::now();
            float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
            host.Frame(dt);
            ++frames;
            if (args.frames && frames >= *args.frames) break;
            if (args.seconds && std::chrono::duration<double>(now - begin).count() >= *args.seconds) break;
            auto spent = clock::now() - now;
            auto budget = std::chrono::microseconds(16667);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    } else {
        // Headless runs are bounded: 60 s of virtual time unless told otherwise.
        frames = args.frames ? *args.frames
                             : (long long)((args.seconds ? *args.seconds : 60.0) / kHeadlessFrame + 0.5);
        for (long long i = 0; i < frames; ++i) host.Frame(kHeadlessFrame);
    }
    host.NotifyQuit();
    if (!args.screenshot.empty() && host::Graphics::Get().SaveScreenshot(args.screenshot))
        host::Log::Info("screenshot written: " + args.screenshot);
    host::Log::Info("stopped after " + std::to_string(frames) + " frames");
    return 0;
}
