#pragma once
// A rectangle with optional rounded corners, filled, or only its border when BorderThickness
// is above zero (the border lies inside the rectangle).

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class BoxShape final : public Graphic {
public:
    float CornerRadius = 0.0f;
    float BorderThickness = 0.0f;

    void AddLook(UiSnapshot& snapshot, const Font* regular, const Font* bold) const override;
    void Paint(UiPainter& painter, const UiRect& rect,
               const std::optional<engine::Color>& colorOverride) override;

private:
    std::vector<Vector2> _outer;
    std::vector<Vector2> _inner;
};

}  // namespace engine
