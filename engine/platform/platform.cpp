#include "engine/platform/platform.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

Platform::Platform() {
    // Subsystems start with what needs them; this only marks the span SDL lives in.
    if (SDL_Init(0) != 0) {
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    }
}

Platform::~Platform() {
    SDL_Quit();
}

std::unique_ptr<Window> Platform::OpenWindow(const WindowSettings& settings) {
    return std::make_unique<Window>(settings);
}

std::unique_ptr<SdlAudioOutput> Platform::OpenAudio() {
    return SdlAudioOutput::Open();
}

}  // namespace engine
