/*
 * Builds a GL program from the two shader bodies of a ShaderSource and answers uniform lookups on
 * it. The constructor compiles the vertex stage, then the fragment stage, then links them; a
 * failure at any step deletes the GL objects made so far and leaves as a ShaderBuildError. Uniform
 * locations are asked of the driver once per name and then come from the map.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zero byte is allocated, so an empty log still reads back as an empty C string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(GLenum stage, std::string_view body, ShaderDialect dialect, std::string_view name) {
    const std::string text = ShaderSources::WithHeader(body, dialect);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw ShaderBuildError("shader \"" + std::string(name) + "\" (" +
                               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                               ") failed to compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const ShaderSource& source, ShaderDialect dialect) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, source.Vertex, dialect, source.Name);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, source.Fragment, dialect, source.Name);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader has to be
        // released here.
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // GL only marks an attached shader for deletion, so both live on until the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(_id, true);
        glDeleteProgram(_id);
        throw ShaderBuildError("shader \"" + std::string(source.Name) +
                               "\" failed to link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_id);
}

GLint GlProgram::Uniform(std::string_view name) {
    auto found = _uniforms.find(name);
    if (found == _uniforms.end()) {
        std::string key(name);
        // GL needs a terminated string, which a string_view does not promise. A result of -1 is
        // cached too, so a dropped uniform costs one query.
        const GLint location = glGetUniformLocation(_id, key.c_str());
        found = _uniforms.emplace(std::move(key), location).first;
    }
    return found->second;
}

}  // namespace engine
