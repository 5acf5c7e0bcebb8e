#pragma once
// Drop shadow of the graphic on the same object: a copy drawn behind it, moved by Offset
// (layout units) in Color, whose alpha is multiplied by the graphic's own alpha.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Shadow final : public Component {
public:
    Vector2 Offset{4.0f, -4.0f};
    engine::Color Color{0.0f, 0.0f, 0.0f, 0.5f};
};

}  // namespace engine
