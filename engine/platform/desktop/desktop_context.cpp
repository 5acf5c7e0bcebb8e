/*
 * Supplies the desktop's request for an OpenGL 3.3 core context, built on first use.
 */
#include <SDL2/SDL.h>

#include "engine/platform/gl_context.h"

namespace engine {

const GlContextRequest& PlatformGlContext() {
    static const GlContextRequest request{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3", true};
    return request;
}

}  // namespace engine
