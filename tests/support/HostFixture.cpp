#include "tests/support/HostFixture.h"

#include <atomic>
#include <unistd.h>

namespace vroomtest {

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (auto& ch : name)
        if (ch == '/') ch = '_';
    auto dir = std::filesystem::temp_directory_path() /
               ("vroom-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

host::HostOptions HostTest::Options() {
    host::HostOptions o;
    o.dataDir = dataDir;
    o.seed = 12345;
    o.calendarStart = 1798761600; // 2027-01-01 00:00 UTC
    return o;
}

void HostTest::SetUp() {
    dataDir = FreshFolder();
    sink_ = host::Log::AddSink([this](host::LogLevel, std::string_view text) { logs_.emplace_back(text); });
    host_ = std::make_unique<host::Host>(Options());
}

void HostTest::TearDown() {
    host_.reset();
    host::Log::RemoveSink(sink_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void HostTest::Restart() {
    host_.reset();
    host_ = std::make_unique<host::Host>(Options());
}

void HostTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        host_->Frame(dt);
}

void HostTest::StepSeconds(float seconds, float dt) {
    double end = host_->clock().realTime + seconds - 1e-6;
    while (host_->clock().realTime < end)
        host_->Frame(dt);
}

bool HostTest::Logged(const std::string& part) const {
    for (auto& l : logs_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace vroomtest
