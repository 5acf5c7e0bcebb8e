/*
 * Swaps a basket's two models as a pair: everything that can be missing is checked first, then
 * both containers are emptied and refilled, and finally the link record is replaced as a whole.
 */
#include "game/links/basket_meshes_mono_link.h"

#include <stdexcept>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/cloth.h"
#include "engine/scene/scene.h"
#include "game/links/scene_children.h"

namespace game {

void BasketMeshesMonoLink::SetMesh(const engine::PrefabPtr& shieldPrefab,
                                   const engine::PrefabPtr& cartPrefab) {
    if (shieldPrefab == nullptr) {
        throw std::invalid_argument("BasketMeshesMonoLink.SetMesh: shieldPrefab is null.");
    }
    if (cartPrefab == nullptr) {
        throw std::invalid_argument("BasketMeshesMonoLink.SetMesh: cartPrefab is null.");
    }
    engine::Transform* shieldParent = shieldContainer.Get();
    engine::Transform* cartParent = cartContainer.Get();
    if (shieldParent == nullptr) {
        throw std::logic_error("BasketMeshesMonoLink on " + Object().Name() +
                               " has no shieldContainer.");
    }
    if (cartParent == nullptr) {
        throw std::logic_error("BasketMeshesMonoLink on " + Object().Name() +
                               " has no cartContainer.");
    }
    // From here on the old models are given up, so any new check belongs above this line, or a
    // failure would leave the basket half dressed.
    DestroyChildren(*shieldParent);
    DestroyChildren(*cartParent);
    engine::Scene& scene = GetScene();
    engine::SceneObject& shield = scene.Instantiate(*shieldPrefab, *shieldParent);
    // The net is searched from this new cart, not from cartContainer, where the old cart and its
    // cloth remain until the end of the frame.
    engine::SceneObject& cart = scene.Instantiate(*cartPrefab, *cartParent);
    // A net switched off in the template still belongs to this cart.
    engine::Cloth* netCloth = cart.GetComponentInChildren<engine::Cloth>(true);
    if (engine::EcsExtensionsUtilities::NotNullAndAlive(_entity)) {
        _entity.Replace(BasketMeshesLink{&shield, &cart, netCloth});
    }
}

}  // namespace game
