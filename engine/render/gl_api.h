#pragma once
// The OpenGL API the renderer draws with: desktop GL through libepoxy where it is installed,
// else OpenGL ES 3.0 (a browser's WebGL2). The renderer keeps to the calls the two share.

#if __has_include(<epoxy/gl.h>)
#include <epoxy/gl.h>
#else
#include <GLES3/gl3.h>
#endif

namespace engine {

// Desktop GL resolves multisampled buffers only when asked; OpenGL ES always does.
inline void EnableMultisampling() {
#ifdef GL_MULTISAMPLE
    glEnable(GL_MULTISAMPLE);
#endif
}

}  // namespace engine
