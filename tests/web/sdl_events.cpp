// Initialises SDL2's timer and events, passes a touch event through the queue, and checks
// that the browser's video and audio drivers are built in (they cannot start under node).
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// Looks for an exact name among the drivers that SDL lists by index; a count of zero or less gives
// false.
bool HasDriver(int count, const char* (*driverName)(int), const char* wanted) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(driverName(i), wanted) == 0) {
            return true;
        }
    }
    return false;
}

bool TouchPassesThroughQueue() {
    SDL_Event sent{};
    sent.type = SDL_FINGERDOWN;
    sent.tfinger.fingerId = 7;
    sent.tfinger.x = 0.25f;
    // SDL_PushEvent returns 1 on success, 0 when a filter drops the event and a negative number on
    // error.
    if (SDL_PushEvent(&sent) != 1) {
        return false;
    }
    SDL_Event received;
    // Other events may be queued ahead of the touch, so they are drained until it turns up or the
    // queue is empty.
    while (SDL_PollEvent(&received)) {
        if (received.type == SDL_FINGERDOWN) {
            // 0.25 has an exact float form, so comparing with == is sound here.
            return received.tfinger.fingerId == 7 && received.tfinger.x == 0.25f;
        }
    }
    return false;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    const bool touch = TouchPassesThroughQueue();
    const bool video = HasDriver(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver, "emscripten");
    const bool audio = HasDriver(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver, "emscripten");
    SDL_version version;
    SDL_GetVersion(&version);
    std::printf(
        "SDL %d.%d.%d: timer and events up, touch event %s, video driver %s, audio driver %s\n",
        version.major, version.minor, version.patch, touch ? "ok" : "lost",
        video ? "ok" : "missing", audio ? "ok" : "missing");
    SDL_Quit();
    // The exit code is 0 only if all three checks passed.
    return touch && video && audio ? 0 : 1;
}
