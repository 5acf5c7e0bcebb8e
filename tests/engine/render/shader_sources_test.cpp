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
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
}

}  // namespace
}  // namespace engine
