#pragma once
// Plain log lines on standard error, with a hook so tests can read what was logged. Lines may
// come from any thread; each reaches the sink whole.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Replaces the sink (standard error by default); returns the previous one.
    static Sink SetSink(Sink sink);

    // Outside text (a file's content, an address) as a log line may quote it: in double
    // quotes, with control bytes and everything beyond ASCII escaped, cut after
    // kQuotedBytes bytes with the full size noted, so it can neither forge nor flood a line.
    static std::string Quote(std::string_view text);
    static constexpr std::size_t kQuotedBytes = 80;

private:
    static void Write(LogLevel level, std::string_view message);
};

// Captures every line logged while it lives; restores the previous sink when it dies. Safe to
// read while another thread logs.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, each ended by a line break.
    std::string Text() const;
    int LineCount() const;
    bool Contains(std::string_view fragment) const;

private:
    std::string _text;
    Log::Sink _previous;
};

}  // namespace engine
