/*
 * Puts one thing after another at the path of the remote configuration file and restarts the host
 * on each. Every case pairs a function that makes the entry with the log text it must cause, or
 * null when the file must be read. A few frames after each restart show that the start went on.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/services/Remote.h"
#include "tests/support/HostFixture.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

using RemoteConfigFileTest = vroomtest::HostTest;

// Each start reads "remote_config.json" once; what is not a small, shallow JSON object in a
// regular file is logged and ignored, and the start goes on.
TEST_F(RemoteConfigFileTest, OnlyASmallShallowRegularFileIsRead) {
    const fs::path file = dataDir / "remote_config.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the restart.
    auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    // nested(2) gives "[[]]".
    auto nested = [](int depth) {
        return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    };
    // The enclosing object counts as a level: nested(63) inside it makes 64, which is still read.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* logged; // nullptr: read
    } cases[] = {
        {"a member at the depth limit", [&] { write("{\"a\": " + nested(63) + ", \"v\": \"1.2\"}"); },
         nullptr},
        {"a member 100k deep", [&] { write("{\"a\": " + nested(100000) + "}"); }, "nested deeper than 64"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
        {"a folder", [&] { fs::create_directory(file); }, "not a regular file"},
        {"2 MB of text", [&] { write("{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"); }, "larger than"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain write would block on the FIFO left by an earlier case, or go through the link;
        // remove_all deletes the link itself and accepts a missing path.
        fs::remove_all(file);
        c.make();
        // Three cases in a row expect the same text, so only lines from this mark on count.
        const std::size_t before = logs().size();
        Restart();
        auto& remote = RemoteServices::Get();
        bool logged = false;
        for (std::size_t i = before; i < logs().size(); ++i)
            logged = logged || (c.logged && logs()[i].find(c.logged) != std::string::npos);
        if (c.logged) {
            EXPECT_TRUE(logged);
            EXPECT_FALSE(remote.sourceAvailable);
            EXPECT_TRUE(remote.serverValues.empty());
        } else {
            EXPECT_TRUE(remote.sourceAvailable);
            EXPECT_EQ(remote.serverValues["v"], "1.2");
            EXPECT_EQ(remote.serverValues["a"], nested(63));
        }
        Step(2);
    }
}

} // namespace
