#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "engine/core/signal.h"

// The log. Callable from any thread. A line that keeps repeating is written a few times and then only counted.
namespace rr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

void Log(LogLevel level, std::string_view text);
void LogFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args args);

template <class... Args>
void LogInfo(fmt::format_string<Args...> pattern, Args&&... args) {
    LogFormatted(LogLevel::Info, pattern, fmt::make_format_args(args...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> pattern, Args&&... args) {
    LogFormatted(LogLevel::Warning, pattern, fmt::make_format_args(args...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> pattern, Args&&... args) {
    LogFormatted(LogLevel::Error, pattern, fmt::make_format_args(args...));
}

// Lines below this level are not written to standard error. Subscribers and captures still get them.
void SetLogOutputLevel(LogLevel level);

// The listener hears of lines on the main thread, when the frame loop calls DeliverLogLines.
[[nodiscard]] Subscription SubscribeToLog(std::function<void(const LogLine&)> listener);
void DeliverLogLines();

// Logs the exception being handled. Call it from a catch block.
void LogCurrentException(std::string_view where);

// Runs a callback; an exception that escapes it is logged and the game goes on.
template <class Fn>
void Guarded(std::string_view where, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        LogCurrentException(where);
    }
}

// Collects every line logged while it lives, in place of standard error. Of nested captures the newest gets the line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Infos() const { return Texts(LogLevel::Info); }
    std::vector<std::string> Warnings() const { return Texts(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }

    // Hands over the lines so far and starts afresh.
    std::vector<LogLine> Take();

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<std::string> Texts(LogLevel level) const;

    std::vector<LogLine> lines_;
};

}  // namespace rr
