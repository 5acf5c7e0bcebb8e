/*
 * Looks up the background theme chosen in the settings, instantiates its brake line prefab under
 * the scene's BrakeLine transform and tweens that parent to its resting height. All of this
 * happens in Init, so the scene context and the settings must be ready by then.
 */
#include "game/screens/animate_game_start_system.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "game/links/required_part.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"

namespace game {

void AnimateGameStartSystem::Inject(const engine::Injector& injector) {
    _sceneContext = &injector.Get<GameSceneContext>();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _settings = &injector.Get<SettingsProvider>();
}

void AnimateGameStartSystem::Init() {
    AnimateBrakeLine();
}

void AnimateGameStartSystem::AnimateBrakeLine() {
    const Theme theme =
        _staticDataProvider->ThemesLibrary[StoredThemeIndex(*_settings, ThemeSlot::Background)];
    const engine::PrefabPtr brakeLinePrefab = CurrentAssets(*_settings, theme).BrakeLinePrefab;
    engine::Transform& brakeLine = Required(_sceneContext->BrakeLine, "GameSceneContext.BrakeLine");
    if (!brakeLinePrefab) {
        throw std::invalid_argument("prefab");
    }
    // The new object is a child of the transform that moves, so it is carried along and needs no
    // tween of its own.
    _sceneContext->GetScene().Instantiate(*brakeLinePrefab, brakeLine);
    engine::TransformTweens::MoveY(brakeLine, kBrakeLineY, kBrakeLineSeconds);
}

}  // namespace game
