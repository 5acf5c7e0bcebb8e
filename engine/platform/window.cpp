/*
 * Creates an SDL window together with its GL context, settling for no multisampling when the
 * requested samples fail, and releases both with its hold on the video subsystem. Sizes come in
 * two units: the drawable in pixels, the window and its minimum in points, with PixelScale as the
 * ratio between them.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/gl_context.h"

namespace engine {

namespace {

// SDL counts subsystem users, so each window holds the video subsystem while it lives.
void InitVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("SDL video initialisation failed: ") + SDL_GetError());
    }
}

// SDL reads these while creating the window and context, so they are set again before each
// attempt.
void SetContextAttributes(const GlContextRequest& request, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.Profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.MajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.MinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

Window::Window(const WindowSettings& settings)
    : _minWidth(settings.MinWidth), _minHeight(settings.MinHeight) {
    InitVideo();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.Visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    const GlContextRequest& context = PlatformGlContext();
    // A failed attempt destroys its own window, so the next one starts afresh and nothing is left
    // behind when both fail.
    const auto tryCreate = [&](int samples) {
        SetContextAttributes(context, samples);
        _window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, settings.Width, settings.Height, flags);
        if (_window == nullptr) {
            return false;
        }
        _context = SDL_GL_CreateContext(_window);
        if (_context == nullptr) {
            SDL_DestroyWindow(_window);
            _window = nullptr;
            return false;
        }
        _samples = samples;
        return true;
    };
    // Multisampled visuals are missing on some drivers; a plain window is better than none.
    if (!tryCreate(settings.Samples) && (settings.Samples == 0 || !tryCreate(0))) {
        // The reason is copied before further SDL calls can change it. The destructor does not run
        // when a constructor throws, so the subsystem is released here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("Cannot create the ") + context.Name +
                                 " window: " + reason);
    }
    if (context.DriverPacesFrames) {
        // Vsync would add a second, competing limit.
        SDL_GL_SetSwapInterval(0);
    }
    if (settings.MinWidth > 0 && settings.MinHeight > 0) {
        SDL_SetWindowMinimumSize(_window, settings.MinWidth, settings.MinHeight);
    }
}

Window::~Window() {
    // The reverse of creation: the context goes before its window, and the video subsystem last.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return width;
}

int Window::DrawableHeight() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return height;
}

float Window::PixelScale() const {
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
    // A drawable 1600 pixels wide in a window of 800 points gives 2. The width stands for both
    // axes, and a zero width gives 1 rather than a division by zero.
    return pointWidth > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(pointWidth)
                          : 1.0f;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::KeepMinimumSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    // Only the side that is too short grows: with a minimum of 640 by 480, a 500 by 700 window
    // becomes 640 by 700. A window already large enough is not resized.
    if (width < _minWidth || height < _minHeight) {
        SDL_SetWindowSize(_window, std::max(width, _minWidth), std::max(height, _minHeight));
    }
}

}  // namespace engine
