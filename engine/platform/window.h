#pragma once
// The window (a page's canvas in a browser) with its OpenGL context (SDL2; see gl_context.h):
// multisampled, high-DPI aware, resizable to any aspect ratio. Creating one throws
// std::runtime_error with SDL's reason.

#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string Title;
    int Width = 540;  // in screen points; the drawable may have more pixels on high-DPI screens
    int Height = 960;
    // The smallest size the window may be made, in screen points; 0 by 0 for none.
    int MinWidth = 0;
    int MinHeight = 0;
    int Samples = 4;  // multisample anti-aliasing; falls back to none when unsupported
    bool Visible = true;
};

class Window {
public:
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    // Size of the drawable surface in pixels (what the renderer and the input use).
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    float PixelScale() const;
    int Samples() const { return _samples; }
    void SwapBuffers();
    // Window managers keep to the minimum size; without one, a resize below it is undone here.
    void KeepMinimumSize();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _samples = 0;
    int _minWidth = 0;
    int _minHeight = 0;
};

}  // namespace engine
