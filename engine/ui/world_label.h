#pragma once
// A label drawn in the 3D world at its object's transform: text in the object's local x-y plane,
// readable from a camera looking along +z, sizes in world units, hidden behind nearer geometry.
// It joins the scene's UI system's members while it is enabled.

#include "engine/ui/label.h"

namespace engine {

class WorldLabel final : public Label {
public:
    bool IsInWorld() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Membership _membership;
};

}  // namespace engine
