#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/window/Window.h"
#include "tests/support/HostFixture.h"

namespace fs = std::filesystem;

namespace {

#ifdef VROOM_BINARY
// The exit code and the output of `vroom --headless <args>` on a fresh data folder.
std::pair<int, std::string> RunVroom(const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("vroom-args-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "d");
    // Today's gift counts as given, so the scripted taps meet the menu rather than its show.
    std::ofstream(dir / "d" / "settings.json") << R"({"Last_Played_Day_Of_Year": 366})";
    const fs::path out = dir / "out.log";
    const std::string cmd = std::string(VROOM_BINARY) + " --headless --data-dir " + (dir / "d").string() +
                            " " + args + " > " + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove_all(dir);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Numbers out of range are refused with the usage message, never converted with undefined
// behaviour nor run as asked.
TEST(ArgsTest, OutOfRangeNumbersAreRefusedWithTheUsageAndExitTwo) {
    const char* refused[] = {
        "--frames 1e19",
        "--frames inf",
        "--frames nan",
        "--frames 99999999999999",
        "--frames 1.5",
        "--seconds 1e308",
        "--seconds inf",
        "--seconds nan",
        "--seconds 1e7",
        "--seed 1e30",
        "--seed 18446744073709551616",
        "--seed -1",
        "--click 2147483647,-2147483648@1",
        "--click 1,2@nan",
        "--click 1,2@inf",
        "--click 1,2@1e300",
        "--click 1,2,3@1",
        "--click 1,@1",
        "--drag 1,2@1",
        "--drag '1,2>3@1'",
        "--drag '1,2>3,4'",
        "--drag '>3,4@1'",
        "--drag '1,2>3,4>5,6@1'",
        "--drag '1,2>3,4@inf'",
        "--drag '1,2>2147483647,4@1'",
        "--autoplay --game 1e3",
        "--autoplay --game 1000",
        "--autoplay --game ''",
    };
    for (const char* args : refused) {
        SCOPED_TRACE(args);
        auto [rc, out] = RunVroom(args);
        EXPECT_EQ(rc, 2);
        EXPECT_NE(out.find("bad argument"), std::string::npos);
        EXPECT_NE(out.find("usage: vroom"), std::string::npos);
    }
    const char* accepted[] = {
        "--frames 3",
        "--frames 3e0 --seed 18446744073709551615",
        "--seconds 0.05",
        "--frames 3 --click 1000000,-1000000@0",
        "--frames 3 --drag '1000000,-1000000>-1000000,1000000@0'",
    };
    for (const char* args : accepted) {
        SCOPED_TRACE(args);
        auto [rc, out] = RunVroom(args);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("stopped after 3 frames"), std::string::npos) << out;
    }
}

// Scripted pointer input plays the main menu as a finger would: a click is a tap on the
// vehicle in the middle of the ring, a drag turns the ring first, either way.
TEST(ArgsTest, ClicksTapAndDragsTurnTheRing) {
    const std::pair<const char*, const char*> cases[] = {
        {"--click 960,450@5", "active scene: 1 -> 19"},
        {"--drag '1400,900>600,900@5' --click 960,450@8", "active scene: 1 -> 12"},
        {"--drag '600,900>1400,900@5' --click 960,450@8", "active scene: 1 -> 20"},
        {"--click 960,900@5", nullptr}, // the planet under the ring is no button
    };
    for (auto [args, launched] : cases) {
        SCOPED_TRACE(args);
        auto [rc, out] = RunVroom(std::string("--seconds 11 ") + args);
        EXPECT_EQ(rc, 0) << out;
        if (launched)
            EXPECT_NE(out.find(launched), std::string::npos) << out;
        else
            EXPECT_EQ(out.find("active scene: 1 -> "), std::string::npos) << out;
    }
}
#endif

using InjectTest = vroomtest::HostTest;

// A click at the far edge of the int range lands where it was asked, not wrapped round.
TEST_F(InjectTest, AClickAtTheExtremesIsNotWrapped) {
    host::Window::InjectClick(INT_MAX, INT_MIN);
    Step();
    host::Vector3 at = host::Input::mousePosition();
    EXPECT_GT(at.x, 2e9f);
    EXPECT_GT(at.y, 2e9f); // the window's y runs down, the host's up
}

} // namespace
