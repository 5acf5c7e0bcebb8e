#pragma once
// Base of everything the user interface draws: a colour (alpha included), whether it takes
// pointer hits, and the tint a button lays over it to show its state.

#include <optional>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Graphic : public Component {
public:
    engine::Color Color = engine::Color::White();
    bool RaycastTarget = true;

    // Multiplied with the colour when drawn; the colour itself stays as set.
    void SetTint(const engine::Color& tint) { _tint = tint; }
    const engine::Color& Tint() const { return _tint; }
    engine::Color DrawColor() const;

    // Drawn in the 3D world through the camera rather than on a canvas, and never hit.
    virtual bool IsInWorld() const { return false; }

    // Draws into the painter inside `rect`; `colorOverride` replaces every colour (shadows).
    virtual void Paint(UiPainter& painter, const UiRect& rect,
                       const std::optional<engine::Color>& colorOverride) = 0;

private:
    engine::Color _tint = engine::Color::White();
};

// Componentwise product, the way tints combine.
engine::Color Multiply(const engine::Color& a, const engine::Color& b);

}  // namespace engine
