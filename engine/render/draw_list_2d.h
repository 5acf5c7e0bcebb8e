#pragma once
// Flat, textured, tinted triangles that the renderer draws after the 3D scene: the user
// interface fills one list per frame. Each batch has its own transform to clip space (an
// orthographic pixel projection for the screen canvas, a camera's view-projection for labels
// that sit on 3D objects).

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Vertex2D {
    Vector3 Position;  // pixels (z 0) for the screen canvas, world units for world-space batches
    Vector2 Uv;
    Color Tint;
};

struct DrawBatch2D {
    TexturePtr Image;  // never null; Texture::White() for plain colour
    Matrix4 ToClip{1.0f};
    bool DepthTested = false;      // world-space labels are hidden behind nearer geometry
    bool AlphaIsCoverage = false;  // the texture's alpha is glyph coverage (text), colour from Tint
    std::vector<Vertex2D> Triangles;  // three vertices per triangle
};

class DrawList2D {
public:
    // Keeps the vertex storage for the next frame's batches, so a steady frame allocates nothing.
    void Clear();
    // Starts a new batch unless the last one has the same image, transform and flags.
    std::vector<Vertex2D>& Batch(const TexturePtr& image, const Matrix4& toClip,
                                 bool depthTested = false, bool alphaIsCoverage = false);
    // Adds another list's batches after these, joining batches as Batch would.
    void Append(const DrawList2D& other);
    const std::vector<DrawBatch2D>& Batches() const { return _batches; }

private:
    std::vector<DrawBatch2D> _batches;
    std::vector<std::vector<Vertex2D>> _spare;
};

}  // namespace engine
