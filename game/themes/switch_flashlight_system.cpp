/*
 * Applies a switch between the light and dark looks. It stores the flag, starts fades of the
 * camera and vignette colours itself, and leaves the rest to SetupCurrentThemeSystem through two
 * requests. Both depend on the flag being stored first.
 */
#include "game/themes/switch_flashlight_system.h"

#include "engine/ecs/world_extensions.h"
#include "engine/render/camera.h"
#include "engine/render/camera_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/required_part.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"

namespace game {

void SwitchFlashlightSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _switchFlashlightFilter = &injector.GetFilter<SwitchFlashlightRequest>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _settings = &injector.Get<SettingsProvider>();
}

void SwitchFlashlightSystem::Run() {
    for (engine::Entity request : *_switchFlashlightFilter) {
        const bool isTurnOn = request.Get<SwitchFlashlightRequest>().IsTurnOn;
        // The wanted state was copied out above, because the component goes with the entity.
        request.Destroy();
        // Stored first, so every reader in this frame already sees the new set.
        _settings->SetIsFlashlightOn(isTurnOn);
        // Reads the flag stored just above, so these are the colours to fade to, not the ones on
        // screen.
        const ThemeColors colors =
            StoredAssets(*_settings, _staticDataProvider->ThemesLibrary, ThemeSlot::Background)
                .Colors;
        SetCameraBackgroundColor(colors.BackgroundColor);
        SetVignetteColor(colors.VignetteColor);
        SetTextColor();
        // Created after the Colors request from SetTextColor, so the texts are recoloured before
        // the background is replaced.
        engine::WorldExtensions::NewEntityWith(
            *_world, SetupCurrentThemeRequest{SetupThemeMode::Background});
    }
}

void SwitchFlashlightSystem::SetCameraBackgroundColor(const engine::Color& color) {
    engine::CameraTweens::BackgroundColor(RequiredMainCamera(_sceneContext->GetScene()), color,
                                          kFadeSeconds);
}

void SwitchFlashlightSystem::SetVignetteColor(const engine::Color& color) {
    engine::UiTweens::Color(Required(_sceneContext->Canvas.Vignette, "CanvasContext.Vignette"),
                            color, kFadeSeconds);
}

// Sets no colour here: the Colors step recolours the texts, and the accent parts with them.
void SwitchFlashlightSystem::SetTextColor() {
    engine::WorldExtensions::NewEntityWith(*_world,
                                           SetupCurrentThemeRequest{SetupThemeMode::Colors});
}

}  // namespace game
