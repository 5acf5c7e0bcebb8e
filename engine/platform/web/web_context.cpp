#include <SDL2/SDL.h>

#include "engine/platform/gl_context.h"

namespace engine {

void RequestGlContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // WebGL multisamples through its context's antialias attribute, which these two set.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// The page's animation frames pace the frames; there is no swap interval to set.
void ConfigureSwap() {}

const char* GlContextName() {
    return "OpenGL ES 3.0 (WebGL2)";
}

}  // namespace engine
