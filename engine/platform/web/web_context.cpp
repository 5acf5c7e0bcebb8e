#include <SDL2/SDL.h>

#include "engine/platform/gl_context.h"

namespace engine {

// WebGL multisamples through its context's antialias attribute, which SDL's multisample
// attributes set.
const GlContextRequest& PlatformGlContext() {
    static const GlContextRequest request{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0 (WebGL2)",
                                          false};
    return request;
}

}  // namespace engine
