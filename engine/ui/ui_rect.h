#pragma once
// An axis-aligned rectangle in user-interface units: its bottom-left corner and its size.

#include "engine/core/math.h"

namespace engine {

struct UiRect {
    Vector2 Min{0.0f, 0.0f};
    Vector2 Size{0.0f, 0.0f};

    Vector2 Max() const { return Min + Size; }
    Vector2 Center() const { return Min + Size * 0.5f; }
    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(Vector2 point) const {
        const Vector2 max = Max();
        return point.x >= Min.x && point.y >= Min.y && point.x <= max.x && point.y <= max.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
