#pragma once
// The GLSL of the renderer, written once in the subset shared by desktop GL 3.3 and
// GLSL ES 3.00; a version header is prepended for the context at hand.

#include <string>
#include <string_view>

namespace engine {

enum class ShaderDialect { Desktop, Es };

struct ShaderSource {
    std::string_view Name;
    std::string_view Vertex;
    std::string_view Fragment;
};

class ShaderSources {
public:
    // Lit or unlit meshes with a base texture and emission.
    static const ShaderSource& Mesh();
    // Pre-transformed, tinted, textured triangles: overlay, particles, lines.
    static const ShaderSource& Colored();

    // The dialect of a context that reports glVersion as its GL_VERSION: OpenGL ES ones
    // (WebGL2 among them) say so first.
    static ShaderDialect DialectOf(std::string_view glVersion);
    static std::string WithHeader(std::string_view body, ShaderDialect dialect);
};

}  // namespace engine
