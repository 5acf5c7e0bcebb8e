/*
 * Attaches one replaceable handler to the equip button; assigning _equip drops the subscription
 * made by the previous call.
 */
#include "game/ui/get_battle_pass_item_window.h"

#include <utility>

#include "game/links/required_part.h"

namespace game {

void GetBattlePassItemWindow::SetEquipHandler(std::function<void()> handler) {
    _equip = Required(EquipButton, "GetBattlePassItemWindow.EquipButton")
                 .Click.SubscribeScoped(std::move(handler));
}

}  // namespace game
