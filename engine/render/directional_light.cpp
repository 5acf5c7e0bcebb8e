#include "engine/render/directional_light.h"

#include "engine/scene/transform.h"

namespace engine {

Vector3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

}  // namespace engine
