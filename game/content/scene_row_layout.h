#pragma once
// Places the children of its object in a horizontal row, a fixed step apart, every frame, so
// the points and items that code adds under it need no placing of their own.

#include "engine/scene/component.h"

namespace game {

class SceneRowLayout : public engine::Component {
public:
    float Spacing = 100.0f;
    // Children before this index keep their own place (the strip's fill bar).
    int FirstChild = 0;
    // Centres the row on the parent's pivot; otherwise it starts there.
    bool Centered = false;

protected:
    void LateUpdate() override;
};

}  // namespace game
