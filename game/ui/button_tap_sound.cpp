/*
 * Plays one sound per UI click; the scoped subscription kept in _click ends with this component,
 * so the handler can capture this.
 */
#include "game/ui/button_tap_sound.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/services/sound_effects.h"

namespace game {

void ButtonTapSound::Awake() {
    if (auto* ui = GetScene().GetService<engine::UiSystem>()) {
        _click = ui->Clicked.SubscribeScoped([this] {
            if (auto* sounds = GetScene().GetService<SoundEffects>()) {
                sounds->Play(SoundId::Tap);
            }
        });
    }
}

}  // namespace game
