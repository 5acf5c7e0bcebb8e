/*
 * Turns a rectangle into outline points and hands them to the painter, either as one filled shape
 * or as a band between an outer and an inner outline. The two outlines live in member vectors that
 * Paint refills, so their storage is reused between paints.
 */
#include "engine/ui/box_shape.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 8;

}  // namespace

// The canvas cache compares these values to decide on a repaint, so a field that Paint reads has
// to be added here too.
void BoxShape::AddLook(UiSnapshot& snapshot, const Font* regular, const Font* bold) const {
    Graphic::AddLook(snapshot, regular, bold);
    snapshot.Add(CornerRadius);
    snapshot.Add(BorderThickness);
}

void BoxShape::Paint(UiPainter& painter, const UiRect& rect,
                     const std::optional<engine::Color>& colorOverride) {
    const engine::Color color = colorOverride.value_or(DrawColor());
    const float shortSide = std::min(rect.Size.x, rect.Size.y);
    // Half the shorter side is the largest corner that fits: a 100 x 40 box with CornerRadius 30
    // gets 20.
    const float radius = std::clamp(CornerRadius, 0.0f, shortSide * 0.5f);
    // Both outlines get the same number of points so the band pairs them up.
    const int segments = radius > 0.0f ? kCornerSegments : 0;
    RoundedRectOutline(rect, radius, segments, _outer);
    // A border that meets itself leaves no hole: on a 40-unit short side, a thickness of 20
    // already fills the box.
    if (BorderThickness <= 0.0f || BorderThickness * 2.0f >= shortSide) {
        painter.ConvexFill(Texture::White(), _outer, rect, color);
        return;
    }
    const Vector2 inset(BorderThickness, BorderThickness);
    const UiRect inner{rect.Min + inset, rect.Size - inset * 2.0f};
    _inner.clear();
    // Taking the thickness off the radius keeps both arcs on one centre: radius 20 with a border
    // of 6 gives 14 inside.
    const float innerRadius = std::max(radius - BorderThickness, 0.0f);
    if (segments > 0 && innerRadius == 0.0f) {
        // Square inner corners: repeat each corner point so the counts still match.
        RoundedRectOutline(inner, 0.0f, 0, _inner);
        std::vector<Vector2> repeated;
        for (const Vector2& corner : _inner) {
            repeated.insert(repeated.end(), static_cast<std::size_t>(segments + 1), corner);
        }
        _inner = std::move(repeated);
    } else {
        RoundedRectOutline(inner, innerRadius, segments, _inner);
    }
    painter.Band(_outer, _inner, true, color);
}

}  // namespace engine
