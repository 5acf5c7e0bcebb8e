/*
 * Appends triangles to the draw-list batch picked by texture, clip matrix, depth testing and, for
 * quads, how alpha is read. Each shape method builds its corners in layout units and passes them
 * through MakeVertex, which applies the current offset and transform. Both settings hold until
 * they are set again, and changing them does not move vertices already added.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiPainter::UiPainter(DrawList2D& list, const Matrix4& toClip, bool depthTested)
    : _list(list), _toClip(toClip), _depthTested(depthTested) {}

void UiPainter::SetTransform(const Matrix4& toTarget) {
    _toTarget = toTarget;
}

Vertex2D UiPainter::MakeVertex(Vector2 point, Vector2 uv, const Color& color) const {
    // The offset goes in before the matrix, so a shadow's shift scales and rotates with its
    // element.
    const Vector4 target = _toTarget * Vector4(point + _offset, 0.0f, 1.0f);
    return {Vector3(target), uv, color};
}

void UiPainter::Quad(const TexturePtr& texture, const UiRect& rect, const UiRect& uv,
                     const Color& color, bool alphaIsCoverage) {
    auto& triangles = _list.Batch(texture, _toClip, _depthTested, alphaIsCoverage);
    const Vector2 max = rect.Max();
    const Vector2 uvMax = uv.Max();
    const Vertex2D a = MakeVertex(rect.Min, uv.Min, color);
    const Vertex2D b = MakeVertex({max.x, rect.Min.y}, {uvMax.x, uv.Min.y}, color);
    const Vertex2D c = MakeVertex(max, uvMax, color);
    const Vertex2D d = MakeVertex({rect.Min.x, max.y}, {uv.Min.x, uvMax.y}, color);
    // Two triangles share the diagonal from bottom-left to top-right. A uv rectangle of negative
    // height flips the picture: Min.y 1 with height -1 puts v = 1 at the bottom and 0 at the top.
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

void UiPainter::ConvexFill(const TexturePtr& texture, std::span<const Vector2> outline,
                           const UiRect& uvFrame, const Color& color) {
    if (outline.size() < 3) {
        return;
    }
    auto& triangles = _list.Batch(texture, _toClip, _depthTested);
    // Keeps the uv division below from dividing by zero when the frame has no width or height.
    const Vector2 size = glm::max(uvFrame.Size, Vector2(1e-6f));
    auto vertex = [&](Vector2 point) {
        const Vector2 uv = (point - uvFrame.Min) / size;
        return MakeVertex(point, {uv.x, 1.0f - uv.y}, color);
    };
    const Vertex2D first = vertex(outline[0]);
    // A fan from the first outline point: n points give n - 2 triangles. It covers the shape
    // correctly only when the outline is convex.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.insert(triangles.end(), {first, vertex(outline[i]), vertex(outline[i + 1])});
    }
}

void UiPainter::Band(std::span<const Vector2> outer, std::span<const Vector2> inner, bool closed,
                     const Color& color) {
    const std::size_t count = std::min(outer.size(), inner.size());
    if (count < 2) {
        return;
    }
    auto& triangles = _list.Batch(Texture::White(), _toClip, _depthTested);
    // A closed band joins its last points to the first ones through the modulo; an open one stops
    // an edge earlier. Four points make four edges closed and three open.
    const std::size_t edges = closed ? count : count - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const std::size_t j = (i + 1) % count;
        const Vertex2D o0 = MakeVertex(outer[i], {0.5f, 0.5f}, color);
        const Vertex2D o1 = MakeVertex(outer[j], {0.5f, 0.5f}, color);
        const Vertex2D i0 = MakeVertex(inner[i], {0.5f, 0.5f}, color);
        const Vertex2D i1 = MakeVertex(inner[j], {0.5f, 0.5f}, color);
        triangles.insert(triangles.end(), {o0, o1, i1, o0, i1, i0});
    }
}

void RoundedRectOutline(const UiRect& rect, float radius, int segments, std::vector<Vector2>& out) {
    out.clear();
    // A 40 x 20 rectangle asked for radius 15 gets 10, so its short sides become half circles.
    const float r = std::clamp(radius, 0.0f, std::min(rect.Size.x, rect.Size.y) * 0.5f);
    const Vector2 max = rect.Max();
    const Vector2 centres[4] = {{max.x - r, rect.Min.y + r},
                                {max.x - r, max.y - r},
                                {rect.Min.x + r, max.y - r},
                                {rect.Min.x + r, rect.Min.y + r}};
    // Without a radius each corner is a single point, and the max below avoids 0 / 0. Otherwise
    // both ends of the arc are included, so 8 segments give 9 points per corner and 36 in all.
    const int steps = r > 0.0f ? std::max(segments, 1) : 0;
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner turns a quarter circle on from the one before: the bottom-right arc runs
        // from -90 to 0 degrees, the next from 0 to 90.
        const float start = glm::radians(-90.0f + 90.0f * static_cast<float>(corner));
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + glm::radians(90.0f) * static_cast<float>(i) /
                                            static_cast<float>(std::max(steps, 1));
            out.push_back(centres[corner] + r * Vector2(std::cos(angle), std::sin(angle)));
        }
    }
}

}  // namespace engine
