#pragma once
// Every error line logged while it lives, for tests that play and expect none; the previous
// sink comes back when it dies.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace engine {

class ErrorLines {
public:
    ErrorLines() {
        _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                _lines += std::string(line) + "\n";
            }
        });
    }
    ~ErrorLines() { Log::SetSink(std::move(_previous)); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    const std::string& Lines() const { return _lines; }

private:
    std::string _lines;
    Log::Sink _previous;
};

}  // namespace engine
