/*
 * Writes Number through a SceneSettings built from the component's scene at each call.
 */
#include "game/misc/set_battle_pass_number_force.h"

#include "game/services/settings_provider.h"

namespace game {

void SetBattlePassNumberForce::Set() const {
    SceneSettings(GetScene()).SetBattlePassNumber(Number);
}

}  // namespace game
