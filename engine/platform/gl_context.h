#pragma once
// The OpenGL context a window asks SDL for: desktop GL 3.3 core, or OpenGL ES 3.0 in a browser
// (WebGL2, the renderer's ES shader dialect). The build chooses which.

namespace engine {

struct GlContextRequest {
    int Profile = 0;  // an SDL_GLprofile
    int MajorVersion = 0;
    int MinorVersion = 0;
    const char* Name = "";  // in messages, e.g. "OpenGL 3.3"
    // Whether the frame driver paces frames itself, so the swap must not wait for vsync; a
    // browser's animation frames pace them instead.
    bool DriverPacesFrames = true;
};

const GlContextRequest& PlatformGlContext();

}  // namespace engine
