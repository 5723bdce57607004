/*
 * Sends each log line to stderr, when the echo is on and the level reaches its threshold, then to
 * the registered sinks in the order they were added.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <vector>

namespace host {
namespace {
struct SinkEntry {
    int token;
    Log::Sink sink;
};
struct LogState {
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
    bool toStderr = false;
    LogLevel stderrLevel = LogLevel::Info;
};
// Built on the first call, so logging works even from another file's static initializers.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The threshold limits only the echo: with it at Warning, an Info line still reaches the
    // sinks.
    if (s.toStderr && level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    // A sink may remove itself while we write: iterate over a copy.
    auto sinks = s.sinks;
    for (auto& e : sinks)
        if (e.sink) e.sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    s.sinks.push_back({s.nextToken, std::move(sink)});
    // Tokens count up from 1 and are not reused, so removing with a stale one does nothing.
    return s.nextToken++;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [&](const SinkEntry& e) { return e.token == token; });
}

void Log::SetStderr(bool on, LogLevel minLevel) {
    State().toStderr = on;
    State().stderrLevel = minLevel;
}

} // namespace host
