#include "game/ui/button_tap_sound.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/ui/sound_effects.h"

namespace game {

void ButtonTapSound::Awake() {
    if (auto* ui = GetScene().GetService<engine::UiSystem>()) {
        _token = ui->Clicked.Subscribe([] { SoundEffects::Play(SoundId::Tap); });
    }
}

void ButtonTapSound::OnDestroy() {
    if (auto* ui = GetScene().GetService<engine::UiSystem>()) {
        ui->Clicked.Unsubscribe(_token);
    }
}

}  // namespace game
