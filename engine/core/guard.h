#pragma once
// Runs one callback so that an exception ends only that callback: it is logged with its
// message and the caller goes on. Every engine callback site goes through here.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void LogCallbackFailure(std::string_view where, std::string_view message);

// Returns false when the callback threw.
template <typename F>
bool RunGuarded(std::string_view where, F&& callback) {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (const std::exception& error) {
        LogCallbackFailure(where, error.what());
    } catch (...) {
        LogCallbackFailure(where, "unknown exception");
    }
    return false;
}

}  // namespace engine
