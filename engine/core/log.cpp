/*
 * Passes log lines to one replaceable sink shared by the whole process. Write calls the sink with
 * the mutex held, so a sink must not log or replace the sink itself. LogCapture installs its own
 * sink and later puts back the one it found, so nested captures must end in reverse order.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // The view need not end in a NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    // Built on first use, so code that logs during static initialisation already finds a sink.
    static Log::Sink sink = WriteToStderr;
    return sink;
}

// The file writer logs from its own thread; one line at a time reaches the sink.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    // An empty function would throw when called, so it selects standard error instead.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

std::string Log::Quote(std::string_view text) {
    const std::string_view kept = text.substr(0, kQuotedBytes);
    // The cut can split a UTF-8 character; the replace handler substitutes such bytes where the
    // default would throw.
    std::string quoted = nlohmann::json(std::string(kept))
                             .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    // The one control byte that the JSON escapes leave as it is.
    for (std::size_t at = quoted.find('\x7f'); at != std::string::npos; at = quoted.find('\x7f')) {
        quoted.replace(at, 1, "\\u007f");
    }
    if (kept.size() < text.size()) {
        quoted += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::lock_guard lock(SinkMutex());
    CurrentSink()(level, message);
}

LogCapture::LogCapture() {
    // Runs inside Write under the mutex that Text also takes, which is what guards _text.
    _previous = Log::SetSink([this](LogLevel, std::string_view message) {
        _text.append(message);
        _text.push_back('\n');
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

std::string LogCapture::Text() const {
    const std::lock_guard lock(SinkMutex());
    return _text;
}

int LogCapture::LineCount() const {
    const std::string text = Text();
    // Counts line breaks, so a message "a\nb" adds two.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Text().find(fragment) != std::string::npos;
}

}  // namespace engine
