#pragma once
// A column of buttons that try each haptic of the platform directly, without the player's
// vibration setting, and a plain vibration: for checking the feel on a device.

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace game {

class TestVibrationButtons : public engine::Component {
public:
    // A plain button; its first label, if any, gets the caption.
    engine::PrefabPtr ButtonPrefab;

protected:
    void Awake() override;
};

}  // namespace game
