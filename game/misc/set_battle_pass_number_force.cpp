/*
 * Hands Number to SettingsProvider as it stands, without checking its range.
 */
#include "game/misc/set_battle_pass_number_force.h"

#include "game/persistence/settings_provider.h"

namespace game {

void SetBattlePassNumberForce::Set() const {
    SettingsProvider::SetBattlePassNumber(Number);
}

}  // namespace game
