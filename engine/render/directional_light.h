#pragma once
// The sun of the scene: lights lit materials from its transform's forward direction.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    engine::Color Color = engine::Color::White();
    float Intensity = 1.0f;

    // The direction the light travels (unit length).
    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Membership _membership;  // in the renderer's members while enabled
};

}  // namespace engine
