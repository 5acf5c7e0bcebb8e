#pragma once
// Stretches its user-interface object across the whole window, beyond the sides of a canvas
// shown as a column in a wide window too: for the backdrops and tints that cover everything
// and catch the taps meant for what lies under them.

#include "engine/scene/component.h"

namespace engine {

class WindowFill final : public Component {
protected:
    void LateUpdate() override;
};

}  // namespace engine
