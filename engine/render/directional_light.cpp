/*
 * Enabling adds the light to the render members and disabling removes it; its direction is read
 * from the transform on each call.
 */
#include "engine/render/directional_light.h"

#include "engine/render/render_members.h"
#include "engine/scene/join_module.h"
#include "engine/scene/transform.h"

namespace engine {

Vector3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

void DirectionalLight::OnEnable() {
    JoinModule(*this, &RenderMembers::Lights, _membership);
}

void DirectionalLight::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
