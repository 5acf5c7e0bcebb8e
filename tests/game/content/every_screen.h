#pragma once
// Every screen and window of the canvas turned on at once (the shop through the menu's button),
// for checks that go over all of them; they take ScreenToggleAnimator::kDuration to show.

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/records/game_scene_context.h"
#include "game/ui/about_screen.h"
#include "game/ui/finish.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "game/ui/shop_screen.h"

namespace game {

inline void TurnOnEveryScreen(const CanvasContext& canvas) {
    for (engine::Toggle* toggle :
         {canvas.Menu->OnOffToggle.Get(), canvas.InGame->OnOffToggle.Get(),
          canvas.InGame->GetBattlePassItemWindow->OnOffToggle.Get(),
          canvas.InGame->ShowADAnimationToggle.Get(), canvas.Finish->WithADOnOffToggle.Get(),
          canvas.Finish->WithoutADOnOffToggle.Get(), canvas.Shop->ShowAssetsWindowToggle.Get(),
          canvas.About->LicenceWindowToggle.Get()}) {
        toggle->TurnOn();
    }
    canvas.Menu->ShopButton->Click.Invoke();
    canvas.Menu->LeaderboardsButton->Click.Invoke();
    canvas.Menu->ChallengesButton->Click.Invoke();
}

}  // namespace game
