#pragma once
// A linked GLSL program on the current GL context; compile and link errors throw
// ShaderBuildError with the driver's log.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl_api.h"
#include "engine/render/shader_sources.h"

namespace engine {

class ShaderBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlProgram {
public:
    GlProgram(const ShaderSource& source, ShaderDialect dialect);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return _id; }
    // -1 for a uniform the linker dropped, which GL then ignores.
    GLint Uniform(std::string_view name);

private:
    // Looked up by string_view without building a string on every draw.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    GLuint _id = 0;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> _uniforms;
};

}  // namespace engine
