// The app in a real window: vroom runs under a virtual X server, scripted clicks and keys go
// through SDL's event queue into the host's input, and the window's picture is checked.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::optional<fs::path> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

fs::path VroomBinary() {
#ifdef VROOM_BINARY
    if (fs::exists(VROOM_BINARY)) return VROOM_BINARY;
#endif
    // Next to the test binary, where the build puts both.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("vroom") : self.parent_path() / "vroom";
}

// A child process whose end is waited for with a limit; killed when the limit passes.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log,
            int keepFd = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        (void)keepFd; // inherited as it is: opened without close-on-exec
        std::vector<char*> args, envp;
        for (auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() { Kill(); }

    bool started() const { return pid_ > 0; }

    // The exit code, or nothing when it had to be killed.
    std::optional<int> Wait(std::chrono::seconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Kill();
        return std::nullopt;
    }

    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Rgb& o) const = default;
};

bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A screenshot read back, pixels addressed from the top left.
class Picture {
public:
    explicit Picture(const fs::path& bmp) {
        SDL_Surface* raw = SDL_LoadBMP(bmp.c_str());
        if (!raw) return;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return;
        width = s->w;
        height = s->h;
        pixels.resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                auto* p = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch + x * 4;
                pixels[std::size_t(y) * width + x] = {p[0], p[1], p[2]};
            }
        SDL_FreeSurface(s);
    }
    Rgb At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

// Where the menu puts things at 1280 x 720: the camera shows 10 world units of height (72
// pixels a unit) around the origin; the ring has radius 11 around (0, -10), its slots 24
// degrees apart, and an item's origin is the middle of its body.
struct MenuLayout {
    static SDL_Point World(float x, float y) {
        return {int(std::lround(kWidth / 2.0f + x * 72)), int(std::lround(kHeight / 2.0f - y * 72))};
    }
    static SDL_Point Slot(int k) {
        float a = float(k) * 24 * 3.1415927f / 180;
        return World(11 * std::sin(a), -10 + 11 * std::cos(a));
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto xvfb = OnPath("Xvfb");
        if (!xvfb)
            GTEST_SKIP()
                << "Xvfb is not installed (scripts/install-deps installs it); the window is not tested";
        binary = VroomBinary();
        ASSERT_TRUE(fs::exists(binary)) << "vroom binary not found at " << binary;
        dir = fs::temp_directory_path() / ("vroom-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);

        // Xvfb picks a free display itself and writes its number to the pipe.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> argv = {
            xvfb->string(),
            "-displayfd",
            std::to_string(fds[1]),
            "-screen",
            "0",
            std::to_string(kWidth + 320) + "x" + std::to_string(kHeight + 180) + "x24",
            "-nolisten",
            "tcp",
            "-noreset"};
        server = std::make_unique<Process>(argv, std::vector<std::string>{"PATH=/usr/bin:/bin"},
                                           dir / "xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server->started() && std::chrono::steady_clock::now() < end) {
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadFile(dir / "xvfb.log");
        display = ":" + number;
    }

    void TearDown() override {
        if (server) server->Kill();
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }

    // Starts vroom in the window for `seconds`, with extra arguments; its log goes to <name>.log
    // and its screenshot to <name>.bmp.
    std::unique_ptr<Process> Start(const std::string& name, double seconds,
                                   std::vector<std::string> extra = {}) {
        // Today's gift has been given: the daily show stays out of the scripted clicks' way.
        fs::path data = dir / (name + "-data");
        if (!fs::exists(data / "settings.json")) {
            fs::create_directories(data);
            std::ofstream(data / "settings.json") << R"({"Last_Played_Day_Of_Year": 366})";
        }
        std::vector<std::string> argv = {binary.string(),
                                         "--seconds",
                                         std::to_string(seconds),
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         (dir / (name + "-data")).string(),
                                         "--screenshot",
                                         (dir / (name + ".bmp")).string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::vector<std::string> env = {"DISPLAY=" + display,    "PATH=/usr/bin:/bin",
                                        "HOME=" + dir.string(),  "SDL_VIDEODRIVER=x11",
                                        "SDL_AUDIODRIVER=dummy", "LANG=en_US.UTF-8"};
        // The sanitizer settings of a sanitized run reach the child too.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        return std::make_unique<Process>(argv, env, dir / (name + ".log"));
    }

    // Waits for a run to end by itself and reads its picture.
    Picture Finish(Process& run, const std::string& name) {
        auto code = run.Wait(std::chrono::seconds(90));
        std::string log = ReadFile(dir / (name + ".log"));
        EXPECT_EQ(code, std::optional<int>(0)) << "vroom did not end well:\n" << log;
        EXPECT_NE(log.find("window opened"), std::string::npos) << "no window was opened:\n" << log;
        Picture picture(dir / (name + ".bmp"));
        EXPECT_EQ(picture.width, kWidth) << log;
        EXPECT_EQ(picture.height, kHeight);
        return picture;
    }

    static std::string Click(SDL_Point p, double at) {
        return std::to_string(p.x) + "," + std::to_string(p.y) + "@" + std::to_string(at);
    }

    // The main menu is on the picture: many colours, the sky above, the planet below, and a
    // vehicle in each of the three middle slots of the ring with sky between them.
    void ExpectMenu(const Picture& shot) {
        ASSERT_EQ(shot.width, kWidth);
        std::set<Rgb> colours;
        for (int y = 0; y < shot.height; y += 8)
            for (int x = 0; x < shot.width; x += 8)
                colours.insert(shot.At(x, y));
        EXPECT_GE(colours.size(), 6u) << "the picture is nearly flat";

        Rgb sky = shot.At(8, 8);
        EXPECT_TRUE(Near(shot.At(kWidth - 8, 8), sky)) << "sky " << sky << " vs " << shot.At(kWidth - 8, 8);
        SDL_Point ground = MenuLayout::World(0, -4.6f);
        Rgb planet = shot.At(ground.x, ground.y);
        EXPECT_FALSE(Near(planet, sky)) << "no planet under the ring";
        // A vehicle is a drawing with windows and gaps, and the ring may still be settling:
        // some pixel near the slot's centre (within about half a unit) is neither sky nor planet.
        const int reach = std::abs(MenuLayout::World(0.5f, 0).x - MenuLayout::World(0, 0).x);
        for (int k : {-1, 0, 1}) {
            SDL_Point slot = MenuLayout::Slot(k);
            bool vehicle = false;
            for (int dy = -reach; dy <= reach && !vehicle; dy += 3)
                for (int dx = -reach; dx <= reach && !vehicle; dx += 3) {
                    int x = std::clamp(slot.x + dx, 0, kWidth - 1),
                        y = std::clamp(slot.y + dy, 0, kHeight - 1);
                    Rgb item = shot.At(x, y);
                    vehicle = !Near(item, sky) && !Near(item, planet);
                }
            EXPECT_TRUE(vehicle) << "slot " << k << " at " << slot.x << "," << slot.y
                                 << " shows only sky or planet";
        }
        for (float x : {-2.6f, 2.6f}) {
            SDL_Point gap = MenuLayout::World(x, 3.4f);
            EXPECT_TRUE(Near(shot.At(gap.x, gap.y), sky)) << "no sky between the slots at x " << x;
        }
    }

    fs::path binary, dir;
    std::string display;
    std::unique_ptr<Process> server;
};

TEST_F(WindowTest, TheMenuShowsAndATapBesideTheRingTurnsIt) {
    // Two runs side by side: one left alone, one that taps the sky left of the ring once the
    // menu is up (a tap on a vehicle beside the middle only nudges the ring, and the right
    // edge belongs to the star counter).
    auto still = Start("still", 8);
    auto clicked = Start("clicked", 8, {"--click", Click(MenuLayout::World(-7.5f, 1.5f), 4.5)});
    Picture before = Finish(*still, "still");
    Picture after = Finish(*clicked, "clicked");
    ASSERT_FALSE(HasFailure());
    ExpectMenu(before);
    ExpectMenu(after);

    // A ring step ends on its last frame below the end, and the window caps a frame at a tenth
    // of a second: on a loaded machine an item stops short of its slot, by up to a third of the
    // way (the ease at 0.6). So the left neighbour's middle is looked for on the last part of its
    // straight way in, where nothing of it stood before the tap.
    SDL_Point centre = MenuLayout::Slot(0), left = MenuLayout::Slot(-1);
    auto onItsWayIn = [&](const Picture& shot, Rgb colour) {
        for (int percent = 60; percent <= 100; ++percent) {
            float f = float(percent) / 100;
            int x = int(std::lround(float(left.x) + float(centre.x - left.x) * f)),
                y = int(std::lround(float(left.y) + float(centre.y - left.y) * f));
            if (Near(shot.At(x, y), colour)) return true;
        }
        return false;
    };
    Rgb wasLeft = before.At(left.x, left.y);
    EXPECT_FALSE(Near(before.At(centre.x, centre.y), wasLeft, 4))
        << "neighbours look alike; the turn cannot be seen";
    EXPECT_FALSE(onItsWayIn(before, wasLeft))
        << "the left neighbour's colour " << wasLeft << " is in the middle already; the turn cannot be seen";
    EXPECT_TRUE(onItsWayIn(after, wasLeft))
        << "the left neighbour " << wasLeft << " should stand in the middle, found "
        << after.At(centre.x, centre.y);
}

TEST_F(WindowTest, ClickingTheMiddleGameStartsItAndEscapeComesBack) {
    auto run = Start("launch", 14, {"--click", Click(MenuLayout::Slot(0), 4.5), "--key", "Escape@10"});
    Picture shot = Finish(*run, "launch");
    std::string log = ReadFile(dir / "launch.log");
    ASSERT_FALSE(HasFailure());
    auto left = log.find("active scene: 1 -> ");
    ASSERT_NE(left, std::string::npos) << "the click started no game:\n" << log;
    EXPECT_NE(log.find("-> 1\n", left), std::string::npos) << "Escape did not lead back to the menu:\n"
                                                           << log;
    ExpectMenu(shot);
}

} // namespace

// --- the same scenes headless: what the programmer art puts on the screen --------------

#include "content/art/Art.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/SplineLine.h"
#include "tests/support/DrivingFixture.h"

namespace {

using host::Color;
using host::Color32;
using host::Vector3;

class ProgrammerArtTest : public vroomtest::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        host::Screen::SetSize(640, 360);
        auto& cam = host::SceneObject::Create("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetLocalPosition({0, 1, -10});
        camera = &cam.AddComponent<host::Camera>();
        camera->orthographicSize = 5; // 36 pixels a unit
        camera->backgroundColor = content::art::Colour("sky");
        host::Graphics::Get();
    }
    void TearDown() override {
        if (const char* dir = std::getenv("VROOM_ART_SHOTS"))
            host::Graphics::Get().SaveScreenshot(
                fs::path(dir) /
                (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"));
        DrivingTest::TearDown();
    }
    Rgb At(float x, float y) {
        Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        Color32 c = host::Graphics::Get().PixelAt(int(s.x), int(s.y));
        return {c.r, c.g, c.b};
    }
    static Rgb Of(Color c) {
        Color32 b(c);
        return {b.r, b.g, b.b};
    }
    host::Camera* camera = nullptr;
};

TEST_F(ProgrammerArtTest, TheRoadIsABandOverSolidGroundAndTheCarStandsOnIt) {
    content::LayRoad(3, {-30, 0, 0});
    CarBaseController& car = SpawnCar({0, 0.05f, 0});
    Step(3);
    EXPECT_TRUE(Near(At(-6, 0.3f), Of(content::art::Colour("road")))) << At(-6, 0.3f);
    EXPECT_TRUE(Near(At(-6, -2), Of(content::art::Colour("grass"))))
        << "no ground under the road: " << At(-6, -2);
    EXPECT_TRUE(Near(At(-6, -3.9f), Of(content::art::Colour("grass"))));
    EXPECT_TRUE(Near(At(-6, 4), Of(content::art::Colour("sky"))));
    EXPECT_TRUE(Near(At(0, 2.6f), Of(content::art::Colour("car")))) << "car body " << At(0, 2.6f);
    // The wheels are pictures with a tyre, a rim and a hub, not flat discs.
    Vector3 hub = car.wheels[1]->position();
    Rgb tyre = At(hub.x, hub.y - 0.48f), rim = At(hub.x, hub.y + 0.25f);
    EXPECT_LT(tyre.r, 60);
    EXPECT_GT(rim.r, 90);
}

TEST_F(ProgrammerArtTest, ClosedShapesAreFilledAndLinesDrawnAlongTheirPoints) {
    // An L-shaped outline: a fan from its first corner would spill over the notch.
    auto& o = host::SceneObject::Create("Puddle");
    auto& shape = o.AddComponent<host::SplineShape>();
    shape.openEnded = false;
    shape.color = Color::red();
    for (Vector3 p : {Vector3{-4, -2, 0}, Vector3{4, -2, 0}, Vector3{4, 0, 0}, Vector3{0, 0, 0},
                      Vector3{0, 3, 0}, Vector3{-4, 3, 0}})
        shape.spline.InsertPointAt(shape.spline.GetPointCount(), p);
    auto& line = host::SceneObject::Create("Trail").AddComponent<host::LineRenderer>();
    line.positions = {{-7, -3, 0}, {7, -3, 0}};
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = Color::green();
    Step();
    EXPECT_TRUE(Near(At(-2, 2), Of(Color::red())));
    EXPECT_TRUE(Near(At(2, -1), Of(Color::red())));
    EXPECT_TRUE(Near(At(2, 2), Of(content::art::Colour("sky")))) << "the notch is filled: " << At(2, 2);
    EXPECT_TRUE(Near(At(5, -3), Of(Color::green())));
    EXPECT_TRUE(Near(At(5, -3.6f), Of(content::art::Colour("sky"))));
}

TEST_F(ProgrammerArtTest, ShapesFarBiggerThanTheScreenAreCutToItAndStillFillIt) {
    // A disc thousands of screens wide whose edge crosses the view, over a turned picture
    // bigger still.
    auto& disc = host::SceneObject::Create("Planet");
    disc.transform().SetLocalPosition({0, -20000, 0});
    content::art::Paint(disc, "planet", {40000, 40000}, Color::green(), 0, host::SpriteShape::Circle);
    auto& board = host::SceneObject::Create("Board");
    // Turned 30 degrees, behind the disc, its edge 10000 units off the view.
    board.transform().SetLocalPosition({19995 * std::cos(0.5236f), 19995 * std::sin(0.5236f), 0});
    board.transform().SetLocalRotation(host::Quaternion::Euler(0, 0, 30));
    content::art::PaintPicture(board, "round box", {59990, 59990}, Color::red(), -1);
    Step();
    EXPECT_TRUE(Near(At(-5, -2), Of(Color::green()))) << At(-5, -2);
    EXPECT_TRUE(Near(At(-5, 3), Of(Color::red()))) << At(-5, 3);
    EXPECT_TRUE(Near(At(6, 2), Of(Color::red()))) << At(6, 2);
}

TEST_F(ProgrammerArtTest, PicturedSpritesShowTheirPictureTinted) {
    auto& star = host::SceneObject::Create("Star");
    content::art::PaintPicture(star, "star", {4, 4}, content::art::Colour("star"), 0);
    Step();
    // A star: its middle coloured, the notches between its points left clear.
    EXPECT_TRUE(Near(At(0, 0), Of(content::art::Colour("star")), 20)) << At(0, 0);
    EXPECT_TRUE(Near(At(0, 1.3f), Of(content::art::Colour("star")), 20)) << "top point " << At(0, 1.3f);
    EXPECT_TRUE(Near(At(0, -1.8f), Of(content::art::Colour("sky"))))
        << "the notch under the star " << At(0, -1.8f);
    // Unknown names still get a colour of their own, the same every time.
    EXPECT_EQ(Of(content::art::Colour("something new")), Of(content::art::Colour("something new")));
    EXPECT_NE(content::art::Colour("something new").a, 0);
}

} // namespace
