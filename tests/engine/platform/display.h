#pragma once
// Whether a test can open a real window: a display exists and SDL is not told to use none.

#include <cstdlib>
#include <string_view>

namespace engine {

inline bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace engine
