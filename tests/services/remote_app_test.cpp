/*
 * Runs the built program as a child process against an HTTP server that lives in the test process,
 * then checks exit codes, received requests and the settings file. The helper polls the server in
 * the same loop that waits for the child, so requests are answered only while that loop turns. The
 * runs share one data folder and one server, whose list of requests adds up over them, so their
 * order matters.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/HostFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace fs = std::filesystem;
using vroomtest::LocalHttpServer;

namespace {

#ifdef VROOM_BINARY
// Runs `vroom --headless <args>` on `dir`, serving `server` until it exits; its exit code.
int RunVroomServed(LocalHttpServer& server, const fs::path& dir, const std::string& args) {
    // The shell splits `args` at spaces, so it may hold several options; the paths are unquoted
    // and must hold no spaces. The log lies beside the data folder, and each run overwrites it.
    const std::string cmd = std::string(VROOM_BINARY) + " --headless --data-dir " + dir.string() + " " +
                            args + " > " + (dir.parent_path() / "out.log").string() + " 2>&1";
    pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs; a blocking wait would leave its
    // requests unanswered.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        server.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Exit codes lie between 0 and 255, so -1 can only mean a time-out or a death by signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The app asks the configured URL at start-up and keeps the published version; a setting that
// is not a web address is refused before anything runs.
TEST(RemoteAppTest, TheCommandLineConfigurationUrlIsFetchedAtStartUp) {
    const fs::path root = vroomtest::FreshFolder();
    const fs::path data = root / "d";
    LocalHttpServer server;
    server.Serve("/config", LocalHttpServer::Route::Reply(200, R"({"app_version":"2.5.1"})"));

    EXPECT_EQ(RunVroomServed(server, data, "--frames 30"), 0);
    EXPECT_TRUE(server.received.empty()); // nothing is sent unless configured

    EXPECT_EQ(RunVroomServed(server, data, "--frames 900 --setting RemoteConfigUrl=" + server.Url("/config")),
              0);
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].method, "GET");
    std::ifstream in(data / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    // The match includes the space after the colon, so it depends on how the settings file is laid
    // out.
    EXPECT_NE(text.str().find(R"("App_version": "2.5.1")"), std::string::npos) << text.str() << [&] {
        std::ifstream log(root / "out.log");
        std::stringstream t;
        t << log.rdbuf();
        return t.str();
    }();
    EXPECT_EQ(text.str().find("127.0.0.1"), std::string::npos); // this run's setting is not stored

    for (const char* bad : {"RemoteConfigUrl=file:///etc/passwd", "AttributionHost=ftp://x", "Unknown=1",
                            "HttpTimeoutSeconds=0", "HttpMaxReplyBytes=1e40"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RunVroomServed(server, data, std::string("--frames 3 --setting ") + bad), 2);
    }
    fs::remove_all(root);
}
#endif

} // namespace
