/*
 * Under one mutex, a logged line is queued for subscribers and then goes either to the newest
 * capture or, if there is none, to standard error. The queue starts filling once somebody has
 * subscribed, and DeliverLogLines empties it to the listeners later, away from the thread that
 * logged. Standard error alone applies the output level and thins out repeats.
 */
#include "engine/core/log.h"

#include <mutex>
#include <unordered_map>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace rr {
namespace {

constexpr int64_t kRepeatsWrittenInFull = 3;
constexpr size_t kMaxCountedLines = 4096;
constexpr size_t kMaxUndeliveredLines = 256;

struct LogState {
    LogState() { output.set_pattern("%T.%e %^%l%$ %v"); }

    std::mutex mutex;
    // The single-threaded sink does no locking of its own, so it may be used only while `mutex` is
    // held.
    spdlog::logger output{"log", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    LogLevel outputLevel = LogLevel::Info;
    std::unordered_map<size_t, int64_t> timesSeen;  // by the hash of the text
    std::vector<LogCapture*> captures;
    std::vector<LogLine> undelivered;
    bool everSubscribed = false;
    Signal<const LogLine&> subscribers;
};

// Never destroyed, so that destructors of other statics may still log.
LogState& State() {
    // The union's empty destructor leaves the LogState inside it undestroyed at exit.
    static union Immortal {
        Immortal() : state() {}
        ~Immortal() {}
        LogState state;
    } immortal;
    return immortal.state;
}

// Divides out the tens: 100 ends at 1 and passes, 30 ends at 3 and fails. Zero would loop forever;
// Write passes only counts above 3.
bool IsPowerOfTen(int64_t n) {
    while (n % 10 == 0) n /= 10;
    return n == 1;
}

void Write(LogState& state, LogLevel level, std::string_view text) {
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    if (level < state.outputLevel) return;
    // Bounds the table when texts keep varying. Forgetting the counts means that a repeating line
    // is written in full again, three times.
    if (state.timesSeen.size() > kMaxCountedLines) state.timesSeen.clear();

    const int64_t times = ++state.timesSeen[std::hash<std::string_view>{}(text)];
    if (times <= kRepeatsWrittenInFull) {
        state.output.log(kLevels[static_cast<int>(level)], "{}", text);
    } else if (IsPowerOfTen(times)) {
        state.output.log(kLevels[static_cast<int>(level)], "{} ({} times so far)", text, times);
    }
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    // Beyond 256 waiting lines, new ones are dropped for subscribers until the next delivery, but
    // still reach the capture or standard error.
    if (state.everSubscribed && state.undelivered.size() < kMaxUndeliveredLines) {
        state.undelivered.push_back({level, std::string(text)});
    }
    if (state.captures.empty()) {
        Write(state, level, text);
    } else {
        state.captures.back()->lines_.push_back({level, std::string(text)});
    }
}

void LogFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args args) {
    fmt::memory_buffer text;
    fmt::vformat_to(fmt::appender(text), pattern, args);
    Log(level, {text.data(), text.size()});
}

void SetLogOutputLevel(LogLevel level) {
    const std::scoped_lock lock(State().mutex);
    State().outputLevel = level;
}

Subscription SubscribeToLog(std::function<void(const LogLine&)> listener) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    // With nobody attached, lines still pile up after an earlier subscription; a new listener must
    // not hear those.
    if (state.subscribers.Empty()) state.undelivered.clear();
    state.everSubscribed = true;
    return state.subscribers.Subscribe(std::move(listener));
}

void DeliverLogLines() {
    LogState& state = State();
    std::vector<LogLine> lines;
    {
        const std::scoped_lock lock(state.mutex);
        // Swapped out so that listeners run without the lock: one that logs would otherwise block
        // on the mutex its own thread holds. Its line waits for the next delivery.
        lines.swap(state.undelivered);
    }
    for (const LogLine& line : lines) state.subscribers.Emit(line);
}

void LogCurrentException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& error) {
        LogError("[{}] {}", where, error.what());
    } catch (...) {
        LogError("[{}] unknown exception", where);
    }
}

LogCapture::LogCapture() {
    const std::scoped_lock lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::scoped_lock lock(State().mutex);
    // Removed by address, so captures need not end in the reverse order of their creation.
    std::erase(State().captures, this);
}

std::vector<LogLine> LogCapture::Take() {
    const std::scoped_lock lock(State().mutex);
    return std::exchange(lines_, {});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    const std::scoped_lock lock(State().mutex);
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

}  // namespace rr
