#pragma once
// A ring inside the largest circle that fits the rectangle. FillAmount in -1..1 is the share of
// the ring drawn from 12 o'clock, clockwise when positive; Thickness at or above the radius
// draws a filled disc.

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class CircleShape final : public Graphic {
public:
    float Thickness = 10.0f;  // layout units, measured inwards from the edge
    float FillAmount = 1.0f;

    void AddLook(UiSnapshot& snapshot, const Font* regular, const Font* bold) const override;
    void Paint(UiPainter& painter, const UiRect& rect,
               const std::optional<engine::Color>& colorOverride) override;

private:
    std::vector<Vector2> _outer;
    std::vector<Vector2> _inner;
};

}  // namespace engine
