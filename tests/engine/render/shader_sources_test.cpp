/*
 * Keeps the shader texts usable in both desktop GLSL 3.30 and GLSL ES 3.00. The stored stages must
 * carry no version line, because WithHeader puts the one for the dialect in front, and DialectOf
 * picks that dialect from the version string of the context.
 */
#include "engine/render/shader_sources.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ShaderSources, StayInTheSubsetSharedWithGlslEs) {
    // Words of desktop or old GLSL that GLSL ES 3.00 rejects.
    const char* forbidden[] = {"texture2D", "gl_FragColor", "attribute ",    "varying ",
                               "#version",  "double",       "noperspective", "gl_ClipDistance"};
    for (const ShaderSource* source : {&ShaderSources::Mesh(), &ShaderSources::Colored()}) {
        for (std::string_view stage : {source->Vertex, source->Fragment}) {
            for (const char* word : forbidden) {
                // This is a plain substring search, so a forbidden word also fails the test inside
                // a shader comment or a longer name.
                EXPECT_EQ(stage.find(word), std::string_view::npos)
                    << source->Name << " uses " << word;
            }
        }
    }
}

TEST(ShaderSources, HeadersForEachDialect) {
    EXPECT_EQ(ShaderSources::WithHeader("void main() {}", ShaderDialect::Desktop),
              "#version 330 core\nvoid main() {}");
    const std::string es = ShaderSources::WithHeader("void main() {}", ShaderDialect::Es);
    // Searching backwards from position 0 can match only at the very start, where GLSL needs the
    // version line.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
}

TEST(ShaderSources, DialectFollowsTheContextsVersion) {
    // The desktop strings begin with the number and the ES ones with "OpenGL ES"; an empty string
    // counts as desktop.
    const struct {
        const char* Version;
        ShaderDialect Dialect;
    } cases[] = {
        {"4.6 (Core Profile) Mesa 22.3.6", ShaderDialect::Desktop},
        {"3.3.0 NVIDIA 535.54", ShaderDialect::Desktop},
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", ShaderDialect::Es},
        {"OpenGL ES 3.2 Mesa 22.3.6", ShaderDialect::Es},
        {"", ShaderDialect::Desktop},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ShaderSources::DialectOf(entry.Version), entry.Dialect) << entry.Version;
    }
}

}  // namespace
}  // namespace engine
