#pragma once
// The OpenGL side of the renderer: programs (each built on its first draw, so a frame that
// never draws a mesh never builds the mesh program), GPU copies of meshes and textures (uploaded
// again when their revision changes; an alpha texture's new regions painted into its copy) and
// the draw calls. Needs a current GL 3.3 or
// OpenGL ES 3.0 context.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/mesh_data.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_program.h"
#include "engine/render/material.h"

namespace engine {

struct SceneLighting {
    Vector3 Direction{0.0f, -1.0f, 0.0f};  // travel direction of the light
    Vector3 Color{0.0f};                   // colour times intensity; black without a light
    Vector3 Ambient{0.0f};
};

enum class BlendMode { Opaque, Alpha, Additive };

class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    void BeginFrame(int width, int height);
    // Limits drawing and clearing to the pixel rectangle (x, y, width, height).
    void SetViewport(const Vector4& rect);
    void Clear(const Color& color, bool depthOnly);
    void DrawMesh(const std::shared_ptr<MeshData>& mesh, const Material& material,
                  const Matrix4& model, const Matrix4& worldToClip, const SceneLighting& lighting);
    void DrawTriangles(const std::vector<Vertex2D>& vertices, const TexturePtr& texture,
                       const Matrix4& toClip, BlendMode blend, bool depthTested,
                       bool alphaIsCoverage);
    // RGBA rows of the back buffer, top row first.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    struct MeshBuffers {
        std::weak_ptr<MeshData> Owner;
        std::uint64_t Revision = 0;
        GLuint Vao = 0;
        GLuint Vertices = 0;
        GLuint Indices = 0;
        GLsizei IndexCount = 0;
    };
    struct TextureObject {
        std::weak_ptr<Texture> Owner;
        std::uint64_t Revision = 0;  // 0 until the first upload
        std::size_t RegionsPainted = 0;
        GLuint Id = 0;
    };

    // Null when the mesh is empty or its indices point past its vertices.
    const MeshBuffers* Upload(const std::shared_ptr<MeshData>& mesh);
    void Bind(const TexturePtr& texture, int unit);
    void UploadPixels(const Texture& texture);
    // Paints the regions added since the last upload; the first upload makes the storage.
    void PaintRegions(const Texture& texture, const TextureRegions& regions, TextureObject& object);
    static void SetFilters(GLint minify, GLint magnify);
    void SetBlend(BlendMode blend);
    void ReleaseUnused();
    // Throws ShaderBuildError with the driver's log when the program fails to build.
    static GlProgram& Program(std::optional<GlProgram>& program, const ShaderSource& source);

    std::optional<GlProgram> _meshProgram;
    std::optional<GlProgram> _coloredProgram;
    std::unordered_map<const MeshData*, MeshBuffers> _meshes;
    std::unordered_map<const Texture*, TextureObject> _textures;
    GLuint _coloredVao = 0;
    GLuint _coloredBuffer = 0;
    std::vector<std::uint8_t> _regionPixels;  // one region at a time, reused
};

}  // namespace engine
