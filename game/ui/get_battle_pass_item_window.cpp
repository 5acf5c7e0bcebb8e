#include "game/ui/get_battle_pass_item_window.h"

#include <utility>

#include "game/frame/required_part.h"

namespace game {

void GetBattlePassItemWindow::SetEquipHandler(std::function<void()> handler) {
    RemoveEquipHandler();
    _equipToken = Required(EquipButton, "GetBattlePassItemWindow.EquipButton")
                      .Click.Subscribe(std::move(handler));
}

void GetBattlePassItemWindow::OnDestroy() {
    RemoveEquipHandler();
}

void GetBattlePassItemWindow::RemoveEquipHandler() {
    if (engine::Button* button = EquipButton.Get(); button != nullptr && _equipToken != 0) {
        button->Click.Unsubscribe(_equipToken);
    }
    _equipToken = 0;
}

}  // namespace game
