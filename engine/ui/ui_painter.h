#pragma once
// Turns user-interface shapes into draw-list triangles: points in an element's layout units go
// through the element's matrix into the batch's space (pixels, or world units for world labels).

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Font;

class UiPainter {
public:
    UiPainter(DrawList2D& list, const Matrix4& toClip, bool depthTested);

    // Layout units to the batch's space for what follows.
    void SetTransform(const Matrix4& toTarget);
    // How many screen pixels one layout unit covers; text rasterises at this density.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit) { _pixelsPerUnit = pixelsPerUnit; }
    // Shifts everything drawn, in layout units (drop shadows).
    void SetOffset(Vector2 offset) { _offset = offset; }

    void Quad(const TexturePtr& texture, const UiRect& rect, const UiRect& uv, const Color& color,
              bool alphaIsCoverage = false);
    // A convex outline filled from its centre; uvs map `uvFrame` onto 0..1 with v = 0 at the
    // frame's top, because textures store their top row first.
    void ConvexFill(const TexturePtr& texture, std::span<const Vector2> outline,
                    const UiRect& uvFrame, const Color& color);
    // The band between two outlines with the same number of points.
    void Band(std::span<const Vector2> outer, std::span<const Vector2> inner, bool closed,
              const Color& color);

    // Fonts for labels that name none.
    const Font* DefaultFont = nullptr;
    const Font* DefaultBoldFont = nullptr;

private:
    Vertex2D MakeVertex(Vector2 point, Vector2 uv, const Color& color) const;

    DrawList2D& _list;
    Matrix4 _toClip;
    bool _depthTested;
    Matrix4 _toTarget{1.0f};
    Vector2 _offset{0.0f, 0.0f};
    float _pixelsPerUnit = 1.0f;
};

// Outline of a rectangle with rounded corners, counter-clockwise from the bottom-right corner;
// the radius is clamped to half the shorter side. `segments` points per corner.
void RoundedRectOutline(const UiRect& rect, float radius, int segments, std::vector<Vector2>& out);

}  // namespace engine
