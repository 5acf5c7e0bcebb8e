/*
 * Lists the game's systems in one compile-time table and registers them by group. Each row pairs a
 * name with a function pointer that adds the system to an engine::Systems; a null pointer keeps
 * the row listed but unregistered. RegisterSystems and RegisteredSystemNames walk the table with
 * the same filter, so the names come back in the order the systems are added. SystemTable exposes
 * all the rows, including the null ones.
 */
#include "game/frame/system_tables.h"

#include <array>

#include "game/ball/spawn_ball_system.h"
#include "game/baskets/check_close_stack_baskets_count_system.h"
#include "game/baskets/spawn_basket_system.h"
#include "game/frame/animate_game_start_system.h"
#include "game/frame/flow_records.h"
#include "game/frame/initialize_application_systems.h"
#include "game/frame/initialize_game_system.h"
#include "game/themes/rework_change_asset_in_runtime_system.h"
#include "game/themes/setup_current_theme_system.h"
#include "game/themes/show_get_battle_pass_item_window_system.h"
#include "game/themes/switch_flashlight_system.h"
#include "game/ui/show_hide_menu_system.h"
#include "game/ui/show_menu_ball_system.h"
#include "game/ui/subscribe_systems.h"
#include "game/ui/update_progress_bar_system.h"

namespace game {

namespace {

// Turns a system type into a plain function, so its address can sit in a constexpr row and be
// called without the caller knowing the type.
template <typename S>
void Add(engine::Systems& systems) {
    systems.Add<S>();
}

// Goes through OneFrame instead of Add, so it needs its own function to match the signature the
// rows expect.
void RemoveTouchUpEvents(engine::Systems& systems) {
    systems.OneFrame<TouchUpEvent>();
}

constexpr auto kApp = SystemsGroup::Application;
constexpr auto kGame = SystemsGroup::InGame;

// Row order is registration order within a group, so moving a row changes when its system is
// added. The array deduces its size, so a new row needs no count. Two theme systems have a row in
// both groups and are registered once for each.
constexpr std::array kTable{
    SystemTableEntry{kApp, "ApplicationInitSystems", "InitializeApplicationSystems",
                     &Add<InitializeApplicationSystems>},
    SystemTableEntry{kApp, "AlwaysExecuteSystems", "SubscribeSystems", &Add<SubscribeSystems>},
    SystemTableEntry{kApp, "", "SwitchFlashlightSystem", &Add<SwitchFlashlightSystem>},
    SystemTableEntry{kApp, "", "ShowMenuBallSystem", &Add<ShowMenuBallSystem>},
    SystemTableEntry{kApp, "", "ShowHideMenuSystem", &Add<ShowHideMenuSystem>},
    SystemTableEntry{kApp, "", "ProcessFinishTimerSystem", nullptr},
    SystemTableEntry{kApp, "ThemesSystems", "REWORKChangeAssetInRuntimeSystem",
                     &Add<REWORKChangeAssetInRuntimeSystem>},
    SystemTableEntry{kApp, "", "SetupCurrentThemeSystem", &Add<SetupCurrentThemeSystem>},

    SystemTableEntry{kGame, "InGameInitSystems", "InitializeGameSystem",
                     &Add<InitializeGameSystem>},
    SystemTableEntry{kGame, "TrajectorySystems", "DrawTrajectorySystem", nullptr},
    SystemTableEntry{kGame, "BallSystems", "SpawnBallSystem", &Add<SpawnBallSystem>},
    SystemTableEntry{kGame, "", "HandleBallTouchSystem", nullptr},
    SystemTableEntry{kGame, "", "RotateBallSystem", nullptr},
    SystemTableEntry{kGame, "", "ThrowBallSystem", nullptr},
    SystemTableEntry{kGame, "", "ProcessGoalSystem", nullptr},
    SystemTableEntry{kGame, "", "ProcessMissThrowsSystem", nullptr},
    SystemTableEntry{kGame, "BasketSystems", "SpawnBasketSystem", &Add<SpawnBasketSystem>},
    SystemTableEntry{kGame, "", "CheckCloseStackBasketsCountSystem",
                     &Add<CheckCloseStackBasketsCountSystem>},
    SystemTableEntry{kGame, "NumbersSystems", "UpdateProgressBarSystem",
                     &Add<UpdateProgressBarSystem>},
    SystemTableEntry{kGame, "", "CollapseSimilarBasketsSystem", nullptr},
    SystemTableEntry{kGame, "", "PauseGameSystem", nullptr},
    SystemTableEntry{kGame, "", "FinishGameSystem", nullptr},
    SystemTableEntry{kGame, "", "ShowGetBattlePassItemWindowSystem",
                     &Add<ShowGetBattlePassItemWindowSystem>},
    SystemTableEntry{kGame, "ScoreSystems", "CalculateScoreSystem", nullptr},
    SystemTableEntry{kGame, "", "ShowADSystem", nullptr},
    SystemTableEntry{kGame, "", "ProcessParticlesSystem", nullptr},
    SystemTableEntry{kGame, "ThemesSystems", "REWORKChangeAssetInRuntimeSystem",
                     &Add<REWORKChangeAssetInRuntimeSystem>},
    SystemTableEntry{kGame, "", "SetupCurrentThemeSystem", &Add<SetupCurrentThemeSystem>},
    SystemTableEntry{kGame, "SaveLoadSystems", "SaveLoadSystem", nullptr},
    SystemTableEntry{kGame, "OneFrame", "AnimateGameStartSystem", &Add<AnimateGameStartSystem>},
    SystemTableEntry{kGame, "", "OneFrame<TouchUpEvent>", &RemoveTouchUpEvents},
};

}  // namespace

// The span views static storage and stays valid for the whole run. Check Register for null before
// calling it through a row.
std::span<const SystemTableEntry> SystemTable() {
    return kTable;
}

// Keeps no record of earlier calls: a second call with the same group and systems runs every
// registration again.
void RegisterSystems(SystemsGroup group, engine::Systems& systems) {
    for (const SystemTableEntry& entry : kTable) {
        if (entry.Group == group && entry.Register != nullptr) {
            entry.Register(systems);
        }
    }
}

std::vector<std::string_view> RegisteredSystemNames(SystemsGroup group) {
    std::vector<std::string_view> names;
    for (const SystemTableEntry& entry : kTable) {
        // Must stay the same test as in RegisterSystems, or the names no longer match what is
        // registered. For Application, 7 of the 8 rows pass, because ProcessFinishTimerSystem has
        // a null pointer.
        if (entry.Group == group && entry.Register != nullptr) {
            names.push_back(entry.Name);
        }
    }
    return names;
}

}  // namespace game
