#pragma once
// A fixed trajectory drawn through hand-placed points: at creation the trajectory drawer on
// this object or below it takes the positions of trajectoryPoints' children, which then go.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

class PreviewTrajectory : public engine::Component {
public:
    engine::Ref<engine::Transform> trajectoryPoints;

protected:
    void Awake() override;
};

}  // namespace game
