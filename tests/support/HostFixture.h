#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "platform/core/Log.h"

namespace vroomtest {

// A new empty folder under the system's temp folder, named after the running test.
std::filesystem::path FreshFolder();

// A fresh host and data folder per test, a fixed frame time, a seeded random generator and
// the log captured.
class HostTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    host::Host& host() { return *host_; }

    // Advances whole frames of kFrame (or `dt`) seconds of real time.
    void Step(int frames = 1, float dt = kFrame);
    // Advances frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kFrame);

    bool Logged(const std::string& part) const;
    const std::vector<std::string>& logs() const { return logs_; }

    // Rebuilds the host on the same data folder (as a restart of the app would).
    void Restart();

    virtual host::HostOptions Options();

    std::filesystem::path dataDir;

private:
    std::unique_ptr<host::Host> host_;
    std::vector<std::string> logs_;
    int sink_ = 0;
};

} // namespace vroomtest
