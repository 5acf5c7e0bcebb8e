/*
 * Passes the click to the scene's SceneReloader and touches nothing afterwards, since the reload
 * destroys this button along with its scene.
 */
#include "game/ui/restart_button.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/ui/scene_reloader.h"

namespace game {

void RestartButton::OnClick() {
    auto* reloader = GetScene().GetService<SceneReloader>();
    if (reloader == nullptr) {
        engine::Log::Warning("RestartButton: no SceneReloader is registered; nothing is reloaded");
        return;
    }
    reloader->ReloadActiveScene();
}

}  // namespace game
