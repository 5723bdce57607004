#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace host {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Plain-text log lines. Game code writes its diagnostics here; the app echoes them to
// stderr and tests capture them through a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Echo to stderr for lines at or above `minLevel`; off when `on` is false.
    static void SetStderr(bool on, LogLevel minLevel = LogLevel::Info);
};

} // namespace host
