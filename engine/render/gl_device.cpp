/*
 * Turns meshes, textures and flat triangles into GL draw calls, keeping GPU copies in two maps
 * keyed by object address. A draw sets the state it depends on, then gets its program, binds its
 * textures and issues the call; Upload and Bind refresh a copy only when its owner or revision no
 * longer matches. A frame starts with BeginFrame, which also frees copies whose owners are gone,
 * and SetViewport then confines clears and draws to one camera's rectangle. GL state carries over
 * from call to call, so each step must undo what an earlier one may have left.
 */
#include "engine/render/gl_device.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/mip_levels.h"

namespace engine {

namespace {

// The layout of one vertex in the GPU buffer. Upload describes these fields to GL by their
// offsets, so a field added or retyped here needs its Attribute call changed too.
struct MeshVertex {
    Vector3 Position;
    Vector3 Normal;
    Vector2 Uv;
};

// With 4 vertices, indices 0 to 3 pass and 4 fails. An empty index list passes, and Upload then
// reports the mesh as having nothing to draw.
bool IndicesInRange(const MeshData& mesh) {
    const auto count = mesh.Positions.size();
    return std::all_of(mesh.Indices.begin(), mesh.Indices.end(),
                       [count](std::uint32_t index) { return index < count; });
}

std::vector<MeshVertex> Interleave(const MeshData& mesh) {
    std::vector<MeshVertex> vertices(mesh.Positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].Position = mesh.Positions[i];
        // Normals and texture coordinates may be shorter than the positions or absent; vertices
        // without one get an upward normal and coordinates (0, 0).
        vertices[i].Normal = i < mesh.Normals.size() ? mesh.Normals[i] : kUp;
        vertices[i].Uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Vector2(0.0f);
    }
    return vertices;
}

// Records into the vertex array that is bound and points at the buffer bound to GL_ARRAY_BUFFER,
// so both must be bound first. The byte offset travels in a pointer argument because that is the
// form GL takes.
void Attribute(GLuint location, GLint size, GLenum type, GLboolean normalised, GLsizei stride,
               std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised, stride,
                          reinterpret_cast<const void*>(offset));
}

// The dialect of the context that is current.
ShaderDialect ContextDialect() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return ShaderSources::DialectOf(version != nullptr ? version : "");
}

}  // namespace

GlDevice::GlDevice() {
    // The vertex array remembers this buffer and its layout, so DrawTriangles only has to refill
    // the buffer. The locations 0, 1 and 2 must agree with the inputs of the coloured shader.
    glGenVertexArrays(1, &_coloredVao);
    glGenBuffers(1, &_coloredBuffer);
    glBindVertexArray(_coloredVao);
    glBindBuffer(GL_ARRAY_BUFFER, _coloredBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    Attribute(0, 3, GL_FLOAT, GL_FALSE, stride, offsetof(Vertex2D, Position));
    Attribute(1, 2, GL_FLOAT, GL_FALSE, stride, offsetof(Vertex2D, Uv));
    Attribute(2, 4, GL_FLOAT, GL_FALSE, stride, offsetof(Vertex2D, Tint));
    glBindVertexArray(0);
    EnableMultisampling();
    // Meshes are clockwise seen from outside and the projection keeps the handedness.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

// The GL context must still be current here, as the delete calls act on it.
GlDevice::~GlDevice() {
    for (auto& [key, buffers] : _meshes) {
        glDeleteVertexArrays(1, &buffers.Vao);
        glDeleteBuffers(1, &buffers.Vertices);
        glDeleteBuffers(1, &buffers.Indices);
    }
    for (auto& [key, texture] : _textures) {
        glDeleteTextures(1, &texture.Id);
    }
    glDeleteVertexArrays(1, &_coloredVao);
    glDeleteBuffers(1, &_coloredBuffer);
}

void GlDevice::BeginFrame(int width, int height) {
    // Runs before any drawing, so no pointer handed out by Upload is in use when entries are
    // erased.
    ReleaseUnused();
    // glClear obeys the scissor rectangle and the depth mask. The last frame may have left a
    // camera's rectangle set and depth writes off, which would leave old pixels or depths behind.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::SetViewport(const Vector4& rect) {
    const auto x = static_cast<GLint>(std::lround(rect.x));
    const auto y = static_cast<GLint>(std::lround(rect.y));
    const auto width = static_cast<GLsizei>(std::lround(rect.z));
    const auto height = static_cast<GLsizei>(std::lround(rect.w));
    glViewport(x, y, width, height);
    // The viewport only maps coordinates and does not limit glClear; the scissor rectangle does,
    // so one camera's clear leaves the others' areas alone.
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
}

void GlDevice::Clear(const Color& color, bool depthOnly) {
    // A transparent mesh or a triangle batch drawn earlier leaves depth writes off, and the depth
    // clear would then do nothing.
    glDepthMask(GL_TRUE);
    if (depthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::DrawMesh(const std::shared_ptr<MeshData>& mesh, const Material& material,
                        const Matrix4& model, const Matrix4& worldToClip,
                        const SceneLighting& lighting) {
    const MeshBuffers* buffers = Upload(mesh);
    if (buffers == nullptr) {
        return;
    }
    SetBlend(material.Transparent ? BlendMode::Alpha : BlendMode::Opaque);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are hidden by nearer opaque ones but write no depth, so they do not cut
    // out other transparent surfaces drawn after them.
    glDepthMask(material.Transparent ? GL_FALSE : GL_TRUE);
    if (material.DoubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    // A mirroring scale turns clockwise triangles anticlockwise.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    GlProgram& program = Program(_meshProgram, ShaderSources::Mesh());
    glUseProgram(program.Id());
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // multiplies a normal's x by 0.5, not 2.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniformMatrix4fv(program.Uniform("uWorldToClip"), 1, GL_FALSE, glm::value_ptr(worldToClip));
    const Color& color = material.Color;
    glUniform4f(program.Uniform("uColor"), color.r, color.g, color.b, color.a);
    const Color emission = material.GetColor(Material::kEmissionColor);
    glUniform4f(program.Uniform("uEmissionColor"), emission.r, emission.g, emission.b, emission.a);
    glUniform1i(program.Uniform("uLit"), material.Lit ? 1 : 0);
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(lighting.Direction));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lighting.Color));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(lighting.Ambient));
    // The samplers take texture unit numbers, which must match the units given to Bind below.
    glUniform1i(program.Uniform("uMainTexture"), 0);
    glUniform1i(program.Uniform("uEmissionMap"), 1);
    Bind(material.MainTexture, 0);
    Bind(material.GetTexture(Material::kEmissionMap), 1);
    glBindVertexArray(buffers->Vao);
    // The null pointer is an offset of 0 into the index buffer that the vertex array recorded in
    // Upload.
    glDrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Builds the program on first use. If the build throws, the optional stays empty, so the next draw
// tries again.
GlProgram& GlDevice::Program(std::optional<GlProgram>& program, const ShaderSource& source) {
    if (!program) {
        program.emplace(source, ContextDialect());
    }
    return *program;
}

void GlDevice::DrawTriangles(const std::vector<Vertex2D>& vertices, const TexturePtr& texture,
                             const Matrix4& toClip, BlendMode blend, bool depthTested,
                             bool alphaIsCoverage) {
    if (vertices.empty()) {
        return;
    }
    SetBlend(blend);
    // Flat triangles may wind either way, so culling could drop some of them.
    glDisable(GL_CULL_FACE);
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Depth is not written even when it is tested, so later batches can still blend over this one.
    glDepthMask(GL_FALSE);
    GlProgram& program = Program(_coloredProgram, ShaderSources::Colored());
    glUseProgram(program.Id());
    glUniformMatrix4fv(program.Uniform("uToClip"), 1, GL_FALSE, glm::value_ptr(toClip));
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uAlphaIsCoverage"), alphaIsCoverage ? 1 : 0);
    const TexturePtr& image = texture ? texture : Texture::White();
    glUniform1i(program.Uniform("uAlphaOnly"), image->Format() == TextureFormat::Alpha8 ? 1 : 0);
    Bind(image, 0);
    glBindVertexArray(_coloredVao);
    glBindBuffer(GL_ARRAY_BUFFER, _coloredBuffer);
    // Replaces the whole storage on each call, so the driver can supply fresh memory instead of
    // waiting for earlier draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

std::vector<std::uint8_t> GlDevice::ReadPixels(int width, int height) const {
    const auto rowBytes = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 3, row 0 is copied from source row 2 and
    // row 2 from source row 0.
    for (int row = 0; row < height; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(
                                           rowBytes * static_cast<std::size_t>(height - 1 - row)),
                    rowBytes,
                    topDown.begin() +
                        static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    return topDown;
}

// The mesh must not be null. The address alone does not identify it, since a new mesh may sit
// where a freed one was; the weak owner tells them apart, and the revision catches edits to the
// same mesh.
const GlDevice::MeshBuffers* GlDevice::Upload(const std::shared_ptr<MeshData>& mesh) {
    MeshBuffers& buffers = _meshes[mesh.get()];
    if (buffers.Owner.lock() == mesh && buffers.Revision == mesh->Revision) {
        return buffers.IndexCount > 0 ? &buffers : nullptr;
    }
    if (buffers.Vao == 0) {
        glGenVertexArrays(1, &buffers.Vao);
        glGenBuffers(1, &buffers.Vertices);
        glGenBuffers(1, &buffers.Indices);
    }
    // Recorded before the index check, so a bad mesh is logged once per revision; later draws find
    // the entry current with a count of 0 and skip it.
    buffers.Owner = mesh;
    buffers.Revision = mesh->Revision;
    buffers.IndexCount = 0;
    if (!IndicesInRange(*mesh)) {
        Log::Error("mesh skipped: an index points past its " +
                   std::to_string(mesh->Positions.size()) + " vertices");
        return nullptr;
    }
    const std::vector<MeshVertex> vertices = Interleave(*mesh);
    glBindVertexArray(buffers.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_DYNAMIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must happen while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(std::uint32_t)),
                 mesh->Indices.data(), GL_DYNAMIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    Attribute(0, 3, GL_FLOAT, GL_FALSE, stride, offsetof(MeshVertex, Position));
    Attribute(1, 3, GL_FLOAT, GL_FALSE, stride, offsetof(MeshVertex, Normal));
    Attribute(2, 2, GL_FLOAT, GL_FALSE, stride, offsetof(MeshVertex, Uv));
    glBindVertexArray(0);
    buffers.IndexCount = static_cast<GLsizei>(mesh->Indices.size());
    return buffers.IndexCount > 0 ? &buffers : nullptr;
}

void GlDevice::Bind(const TexturePtr& texture, int unit) {
    // Selects the unit first, because the bind and the uploads that follow act on the active unit.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    TextureObject& object = _textures[texture.get()];
    if (object.Id == 0) {
        glGenTextures(1, &object.Id);
    }
    glBindTexture(GL_TEXTURE_2D, object.Id);
    if (object.Owner.lock() != texture) {
        // A new texture, or another one where a freed one was.
        object.Owner = texture;
        // Resetting both makes PaintRegions create new storage and paint again from region 0.
        object.Revision = 0;
        object.RegionsPainted = 0;
    }
    // GL assumes rows padded to 4 bytes by default. A one-channel region 5 pixels wide would be
    // read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (const TextureRegions* regions = texture->Regions()) {
        PaintRegions(*texture, *regions, object);
    } else if (object.Revision != texture->Revision()) {
        object.Revision = texture->Revision();
        UploadPixels(*texture);
    }
}

void GlDevice::UploadPixels(const Texture& texture) {
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    const bool smooth = texture.Smooth;
    if (smooth) {
        PixelImage level{texture.Width(), texture.Height(), {}};
        std::span<const std::uint8_t> above = pixels;
        // The levels must go down to 1 by 1, as a mipmapped filter needs the full chain: 4 by 2 is
        // followed by 2 by 1 and 1 by 1.
        for (GLint index = 1; level.Width > 1 || level.Height > 1; ++index) {
            level = HalvedImage(level.Width, level.Height, above);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.Width, level.Height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.Rgba.data());
            // Assigning the new level replaced the pixels the span pointed at, so it must be aimed
            // at the new ones before the next halving.
            above = level.Rgba;
        }
    }
    SetFilters(smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST, smooth ? GL_LINEAR : GL_NEAREST);
}

void GlDevice::PaintRegions(const Texture& texture, const TextureRegions& regions,
                            TextureObject& object) {
    if (object.Revision == 0) {
        object.Revision = texture.Revision();
        // Cleared, since glyphs are sampled up to their edges.
        const std::vector<std::uint8_t> clear(
            static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()),
            0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, clear.data());
        const GLint filter = texture.Smooth ? GL_LINEAR : GL_NEAREST;
        // Only level 0 exists here, so neither filter may be a mipmapped one.
        SetFilters(filter, filter);
    }
    // Goes on from where the last call stopped: with 5 of 8 regions painted, it paints 5, 6 and 7.
    // A painted region is not sent again.
    for (; object.RegionsPainted < regions.Count(); ++object.RegionsPainted) {
        const TextureRect rect = regions.Paint(object.RegionsPainted, _regionPixels);
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.X, rect.Y, rect.Width, rect.Height, GL_RED,
                        GL_UNSIGNED_BYTE, _regionPixels.data());
    }
}

// Applies to the texture bound on the active unit, so callers bind first.
void GlDevice::SetFilters(GLint minify, GLint magnify) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlDevice::SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        // Adds light to the colour and leaves the target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The maps hold weak owners, so they never keep a mesh or texture alive; its GL objects stay until
// this next runs. Erasing returns the following entry, so the loops advance only when they keep
// one.
void GlDevice::ReleaseUnused() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (!it->second.Owner.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.Vao);
        glDeleteBuffers(1, &it->second.Vertices);
        glDeleteBuffers(1, &it->second.Indices);
        it = _meshes.erase(it);
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second.Owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.Id);
        it = _textures.erase(it);
    }
}

}  // namespace engine
