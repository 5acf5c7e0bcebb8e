/*
 * Holds the GLSL for lit meshes and for tinted triangles, and adapts it to desktop GL or GL ES.
 * The bodies carry no version line, so each must pass through WithHeader before it is compiled.
 */
#include "engine/render/shader_sources.h"

namespace engine {

namespace {

// The attribute locations must match the vertex layout the meshes are uploaded with.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uWorldToClip;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uWorldToClip * (uModel * vec4(aPosition, 1.0));
}
)";

// Normals flip on back faces, so both sides of a surface are lit. Light from behind is clamped to
// 0 and leaves the ambient part; emission is added afterwards, so it shows in the dark, and alpha
// is untouched by both.
constexpr std::string_view kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform vec4 uEmissionColor;
uniform sampler2D uEmissionMap;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTexture, vUv);
    vec3 lighting = vec3(1.0);
    if (uLit) {
        vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
        lighting = uAmbient + uLightColor * max(dot(normal, -uLightDirection), 0.0);
    }
    vec3 emission = uEmissionColor.rgb * texture(uEmissionMap, vUv).rgb;
    fragColor = vec4(base.rgb * lighting + emission, base.a);
}
)";

constexpr std::string_view kColoredVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vTint;
void main() {
    vUv = aUv;
    vTint = aTint;
    gl_Position = uToClip * vec4(aPosition, 1.0);
}
)";

// With uAlphaOnly the red channel serves as alpha over white. With uAlphaIsCoverage the texel's
// colour is ignored and only its alpha scales the tint's: 0.5 and 0.5 give 0.25.
constexpr std::string_view kColoredFragment = R"(
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
uniform bool uAlphaIsCoverage;
uniform bool uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uAlphaOnly) {
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    }
    fragColor = uAlphaIsCoverage ? vec4(vTint.rgb, vTint.a * texel.a) : vTint * texel;
}
)";

}  // namespace

const ShaderSource& ShaderSources::Mesh() {
    static const ShaderSource source{"mesh", kMeshVertex, kMeshFragment};
    return source;
}

const ShaderSource& ShaderSources::Colored() {
    static const ShaderSource source{"colored", kColoredVertex, kColoredFragment};
    return source;
}

ShaderDialect ShaderSources::DialectOf(std::string_view glVersion) {
    // ES contexts begin their version string with this prefix, while desktop ones begin with the
    // number.
    return glVersion.starts_with("OpenGL ES") ? ShaderDialect::Es : ShaderDialect::Desktop;
}

std::string ShaderSources::WithHeader(std::string_view body, ShaderDialect dialect) {
    // The version line must precede any code. ES fragment shaders have no default float precision,
    // so one is declared here.
    std::string header = dialect == ShaderDialect::Desktop
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision mediump int;\n";
    return header + std::string(body);
}

}  // namespace engine
