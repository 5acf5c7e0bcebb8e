#pragma once
// The OpenGL context a window asks SDL for: desktop GL 3.3 core, or OpenGL ES 3.0 in a browser
// (WebGL2, the renderer's ES shader dialect). The build chooses which.

namespace engine {

// Sets SDL's attributes for the next context; samples 0 asks for no multisampling.
void RequestGlContext(int samples);
// Called once the context is current, to leave the pacing of frames to their driver.
void ConfigureSwap();
// What the request is called in messages, e.g. "OpenGL 3.3".
const char* GlContextName();

}  // namespace engine
