/*
 * Builds a ring or an arc of it as two rows of points, outer and inner, and gives them to the
 * painter as a band.
 */
#include "engine/ui/circle_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSegmentsPerTurn = 64;

}  // namespace

void CircleShape::AddLook(UiSnapshot& snapshot, const Font* regular, const Font* bold) const {
    Graphic::AddLook(snapshot, regular, bold);
    snapshot.Add(Thickness);
    snapshot.Add(FillAmount);
}

void CircleShape::Paint(UiPainter& painter, const UiRect& rect,
                        const std::optional<engine::Color>& colorOverride) {
    const float fill = std::clamp(FillAmount, -1.0f, 1.0f);
    const float radius = std::min(rect.Size.x, rect.Size.y) * 0.5f;
    if (fill == 0.0f || radius <= 0.0f || Thickness <= 0.0f) {
        return;
    }
    // At zero the inner points all fall on the centre, which turns the band into a disc or a pie
    // slice.
    const float innerRadius = std::max(radius - Thickness, 0.0f);
    // Segments follow the drawn share: a fill of 0.25 uses 16, and 0.01 rounds up to 1.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::abs(fill) * kSegmentsPerTurn)));
    const float direction = fill > 0.0f ? 1.0f : -1.0f;
    const float sweep = glm::two_pi<float>() * std::abs(fill);
    const Vector2 centre = rect.Center();
    _outer.clear();
    _inner.clear();
    // Both ends are included, so there is one more point than segments and a full turn ends where
    // it began.
    for (int i = 0; i <= segments; ++i) {
        const float angle = sweep * static_cast<float>(i) / static_cast<float>(segments);
        // Clockwise from straight up in a y-up frame.
        const Vector2 unit(direction * std::sin(angle), std::cos(angle));
        _outer.push_back(centre + unit * radius);
        _inner.push_back(centre + unit * innerRadius);
    }
    painter.Band(_outer, _inner, false, colorOverride.value_or(DrawColor()));
}

}  // namespace engine
