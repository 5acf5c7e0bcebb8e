/*
 * Each run turns every tagged preview ball a little, taking its transform from the TransformLink
 * and the time step from that transform's own scene.
 */
#include "game/screens/show_menu_ball_system.h"

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/scene/scene.h"
#include "game/records/link_records.h"

namespace game {

void ShowMenuBallSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _menuBallPreviewFilter = &injector.GetFilter<MenuBallPreviewTag>();
}

void ShowMenuBallSystem::Run() {
    for (engine::Entity ball : *_menuBallPreviewFilter) {
        engine::Transform& transform =
            *engine::EcsExtensionsUtilities::GetOrThrowException<TransformLink>(ball).Transform;
        const float deltaTime = transform.GetScene().Time().DeltaTime;
        // Scaling by the frame time keeps the speed independent of the frame rate: a 0.05 s frame
        // turns the ball 1 degree.
        transform.Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), kDegreesPerSecond * deltaTime,
                         engine::Space::Self);
    }
}

}  // namespace game
