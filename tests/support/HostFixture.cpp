/*
 * Gives each test a host of its own on a new temporary folder, with its log lines collected, and
 * moves time on by calling Frame. Pointer helpers feed the input and then step, so the program has
 * seen an event when the call returns. Everything builds on SetUp having made the folder, the log
 * sink and the host, in that order; TearDown undoes them, host first.
 */
#include "tests/support/HostFixture.h"

#include <atomic>
#include <sstream>
#include <unistd.h>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Ui.h"

namespace vroomtest {

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    // There is no current test outside a running one, hence the plain name below.
    auto info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Names of parameterised tests contain slashes, which would turn into nested folders.
    for (auto& ch : name)
        if (ch == '/') ch = '_';
    auto dir = std::filesystem::temp_directory_path() /
               ("vroom-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Shared by SetUp and Restart, so a restarted host gets the same folder, seed and starting date.
host::HostOptions HostTest::Options() {
    host::HostOptions o;
    o.dataDir = dataDir;
    o.seed = 12345;
    o.calendarStart = 1798761600; // 2027-01-01 00:00 UTC
    return o;
}

void HostTest::SetUp() {
    dataDir = FreshFolder();
    // Added before the host is built, so that lines logged during its construction are caught too.
    sink_ = host::Log::AddSink([this](host::LogLevel, std::string_view text) { logs_.emplace_back(text); });
    host_ = std::make_unique<host::Host>(Options());
}

void HostTest::TearDown() {
    // The host goes while the sink is still there, so its last lines are collected, and before its
    // folder is deleted.
    host_.reset();
    host::Log::RemoveSink(sink_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void HostTest::Restart() {
    // The old host is destroyed before the new one is built, so two never share the folder. The
    // folder and the collected log lines carry over.
    host_.reset();
    host_ = std::make_unique<host::Host>(Options());
}

void HostTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        host_->Frame(dt);
}

void HostTest::StepSeconds(float seconds, float dt) {
    // Measured in real time, so the wait also ends when game time is frozen. The small allowance
    // keeps a rounded sum of frame times that falls just short of the end from costing one frame
    // more.
    double end = host_->clock().realTime + seconds - 1e-6;
    while (host_->clock().realTime < end)
        host_->Frame(dt);
}

::testing::AssertionResult HostTest::StepUntil(const std::function<bool()>& done, StepLimit limit) {
    const auto& clock = host_->clock();
    const long long firstFrame = clock.frame;
    const double gameStart = clock.gameTime, realStart = clock.realTime;
    auto spent = [&] {
        std::ostringstream s;
        s << (clock.frame - firstFrame) << " frames, " << (clock.gameTime - gameStart) << " s of game time";
        return s.str();
    };
    if (auto* frames = std::get_if<Frames>(&limit)) {
        // The condition is tested before every frame and once after the last: Frames{3} allows
        // three frames and four tests, Frames{0} a single test.
        for (int i = 0; i < frames->count; ++i) {
            if (done()) return ::testing::AssertionSuccess();
            Step();
        }
        if (done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "still false at the frame limit of " << frames->count << " (" << spent() << ")";
    }
    const double seconds = std::get<Seconds>(limit).value;
    // A stopped game clock would never reach the limit: real time ends it then.
    const double realCap = seconds * 100 + 10;
    // The limit is in game time, with real time as a backstop: for 2 s of game time it gives up
    // after 2 * 100 + 10 = 210 s of real time.
    while (clock.gameTime - gameStart < seconds - 1e-6) {
        if (done()) return ::testing::AssertionSuccess();
        if (clock.realTime - realStart >= realCap)
            return ::testing::AssertionFailure()
                   << "still false after " << realCap
                   << " s of real time with the game clock nearly stopped (" << spent() << ")";
        Step();
    }
    if (done()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "still false at the limit of " << seconds << " s of game time (" << spent() << ")";
}

host::Vector2 HostTest::ScreenOf(host::Vector3 world) {
    // Needs a main camera in the scene.
    host::Vector3 p = host::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void HostTest::Press(host::Vector2 screen, int finger) {
    host::Input::Get().Press(screen, finger);
    Step();
}

void HostTest::MoveTo(host::Vector2 screen, int finger) {
    host::Input::Get().Move(screen, finger);
    Step();
}

void HostTest::Release(int finger) {
    host::Input::Get().Release(finger);
    Step();
}

// Press and release each take a frame, so the finger is down for one whole frame.
void HostTest::Tap(host::Vector2 screen) {
    Press(screen);
    Release();
}

void HostTest::TapUi(const host::SceneObject& element) {
    Tap(host::UiSystem::ScreenPointOf(element));
}

void HostTest::QuickTap(host::Vector2 screen) {
    // Both events fall into the same frame, unlike in Tap.
    host::Input::Get().Press(screen);
    host::Input::Get().Release();
    Step();
}

void HostTest::Slide(host::Vector2 from, host::Vector2 to, int frames, int finger) {
    // Starts at 1 because the finger is taken to be at the start already: with 4 frames it visits
    // 1/4, 1/2, 3/4 and the end itself.
    for (int i = 1; i <= frames; ++i)
        MoveTo(from + (to - from) * (float(i) / float(frames)), finger);
}

void HostTest::SlideWorld(host::Vector3 from, host::Vector3 to, int frames, int finger) {
    // The path is straight in the world, and each point on it is handed over separately.
    for (int i = 1; i <= frames; ++i)
        MoveToWorld(host::Vector3::Lerp(from, to, float(i) / float(frames)), finger);
}

void HostTest::Drag(host::Vector2 from, host::Vector2 to, int frames, int holdFrames) {
    Press(from);
    Slide(from, to, frames);
    // The finger rests at the end for these frames, so the release does not follow straight on the
    // last movement.
    Step(holdFrames);
    Release();
}

void HostTest::DragWorld(host::Vector3 from, host::Vector3 to, int frames, int holdFrames) {
    PressWorld(from);
    SlideWorld(from, to, frames);
    Step(holdFrames);
    Release();
}

host::RecordingProductAnalytics* HostTest::RecordProductAnalytics() {
    auto fake = std::make_unique<host::RecordingProductAnalytics>();
    // The plain pointer is taken before ownership moves to Services, and is good only while this
    // recorder stays installed.
    auto* made = fake.get();
    host::Services::Get().SetProductAnalytics(std::move(fake));
    return made;
}

host::RecordingPlatformAnalytics* HostTest::RecordPlatformAnalytics() {
    auto fake = std::make_unique<host::RecordingPlatformAnalytics>();
    auto* made = fake.get();
    host::Services::Get().SetPlatformAnalytics(std::move(fake));
    return made;
}

void HostTest::OpenEmptyScene(int number, const std::string& name) {
    host_->scenes().Register(number, name, [](host::Scene&) {});
    host_->scenes().Load(number);
}

host::Camera& HostTest::AddMainCamera(float orthographicSize, host::Vector3 at) {
    auto& cam = host::SceneObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition(at);
    auto& camera = cam.AddComponent<host::Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

bool HostTest::Logged(const std::string& part) const {
    for (auto& l : logs_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

int HostTest::CountLogged(const std::string& line) const {
    int n = 0;
    for (auto& l : logs_)
        n += l == line ? 1 : 0;
    return n;
}

} // namespace vroomtest
