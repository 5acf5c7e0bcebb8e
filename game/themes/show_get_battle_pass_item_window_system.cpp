/*
 * Decides whether a reached number earns a reward window and fills that window. Run turns the
 * number into a track step, compares it with the step kept in the settings and passes new ones to
 * Show. Show raises the stored step, so the same number does not open the window twice. Tapping
 * Equip creates a request that REWORKChangeAssetInRuntimeSystem serves.
 */
#include "game/themes/show_get_battle_pass_item_window_system.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "game/links/required_part.h"
#include "game/records/flow_records.h"
#include "game/records/game_flow.h"
#include "game/records/theme_part_search.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"

namespace game {

// The cast cuts off the fraction, so 8 gives 3 - 1 = 2 and 12, with a logarithm of about 3.58,
// gives 2 as well. The number must be positive, because zero has no finite logarithm to convert.
int ShowGetBattlePassItemWindowSystem::StepOf(int number) {
    // Rounding the logarithm to single precision makes every power of two exact.
    const auto exponent = static_cast<float>(
        std::log(static_cast<double>(static_cast<float>(number))) / std::log(2.0));
    return static_cast<int>(exponent) - 1;
}

void ShowGetBattlePassItemWindowSystem::Inject(const engine::Injector& injector) {
    _getRequestFilter = &injector.GetFilter<GetBattlePassItemRequest>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _flow = &injector.Get<GameFlow>();
    _sounds = &injector.Get<SoundEffects>();
    _settings = &injector.Get<SettingsProvider>();
}

void ShowGetBattlePassItemWindowSystem::Run() {
    for (engine::Entity request : *_getRequestFilter) {
        const int number = request.Get<GetBattlePassItemRequest>().Number;
        request.Destroy();
        const int step = StepOf(number);
        // With step 3 stored, 16 gives 3 and is skipped, while 32 gives 4 and goes on.
        if (step <= _settings->BattlePassNumber()) {
            continue;
        }
        const engine::TexturePtr preview = TryGetPreview(number);
        // The stored step is not raised here, so a number without a picture does not use up its
        // place on the track.
        if (!preview) {
            // The requests not read yet wait for the next run.
            return;
        }
        Show(number, step, preview);
    }
}

engine::TexturePtr ShowGetBattlePassItemWindowSystem::TryGetPreview(int number) const {
    const ThemesLibrary& library = _staticDataProvider->ThemesLibrary;
    const auto match = FindForPreview(library, number);
    if (!match) {
        return nullptr;
    }
    return library[match->ThemeIndex].ShopInformation.Get(match->Slot).Preview;
}

void ShowGetBattlePassItemWindowSystem::Show(int number, int step,
                                             const engine::TexturePtr& preview) {
    InGame& inGame = Required(_sceneContext->Canvas.InGame, "CanvasContext.InGame");
    GetBattlePassItemWindow& window =
        Required(inGame.GetBattlePassItemWindow, "InGame.GetBattlePassItemWindow");
    Required(window.NumberLabel, "GetBattlePassItemWindow.NumberLabel")
        .SetText(std::to_string(number));
    // Moves the track forward on showing, whether or not the player equips the part.
    _settings->SetBattlePassNumber(step);
    Required(window.Preview, "GetBattlePassItemWindow.Preview").Picture = preview;
    Required(window.OnOffToggle, "GetBattlePassItemWindow.OnOffToggle").TurnOn();
    _sounds->Play(SoundId::Reward);
    // The game is looked up when Equip is tapped: the one that opened the window may be gone.
    const engine::Handle<GameFlow> flow(_flow, _flow->FlowLife());
    // Captures by value and without this, so the handler does not depend on the system still
    // existing when the button is tapped.
    window.SetEquipHandler([flow, number] {
        engine::World* world = flow ? flow->InGameWorld() : nullptr;
        if (world == nullptr) {
            engine::Log::Warning("Equip tap ignored: no game is in progress");
            return;
        }
        engine::WorldExtensions::NewEntityWith(*world, ChangeAssetWithNumberSystem{number});
    });
}

}  // namespace game
