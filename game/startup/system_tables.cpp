/*
 * Holds the run order of both systems groups as data and turns it into calls on engine::Systems.
 * RegisterSystems and RegisteredSystemNames walk the same rows with the same test, so the names
 * reported for a group match what gets registered for it. Moving a row therefore changes
 * behaviour, not just layout: several systems create requests that a lower row consumes in the
 * same run. The two theme systems stand in both groups, so requests can be served in either one.
 */
#include "game/startup/system_tables.h"

#include <array>

#include "game/ball/draw_trajectory_system.h"
#include "game/ball/handle_ball_touch_system.h"
#include "game/ball/rotate_ball_system.h"
#include "game/ball/spawn_ball_system.h"
#include "game/ball/throw_ball_system.h"
#include "game/baskets/check_close_stack_baskets_count_system.h"
#include "game/baskets/collapse_similar_baskets_system.h"
#include "game/baskets/process_goal_system.h"
#include "game/baskets/spawn_basket_system.h"
#include "game/records/flow_records.h"
#include "game/saving/save_load_system.h"
#include "game/score/calculate_score_system.h"
#include "game/score/finish_game_system.h"
#include "game/score/pause_game_system.h"
#include "game/score/process_finish_timer_system.h"
#include "game/score/process_miss_throws_system.h"
#include "game/score/process_particles_system.h"
#include "game/score/show_ad_system.h"
#include "game/screens/animate_game_start_system.h"
#include "game/screens/show_hide_menu_system.h"
#include "game/screens/show_menu_ball_system.h"
#include "game/screens/subscribe_systems.h"
#include "game/screens/update_progress_bar_system.h"
#include "game/startup/initialize_application_systems.h"
#include "game/startup/initialize_game_system.h"
#include "game/themes/rework_change_asset_in_runtime_system.h"
#include "game/themes/setup_current_theme_system.h"
#include "game/themes/show_get_battle_pass_item_window_system.h"
#include "game/themes/switch_flashlight_system.h"

namespace game {

namespace {

// Gives every system type a plain function with the same signature, so its address can sit in the
// Register field of a row. A new system needs no code here, just a row that names &Add<ItsType>.
template <typename S>
void Add(engine::Systems& systems) {
    systems.Add<S>();
}

// Has the signature of Add, so that clearing the event can take a row of its own. That row closes
// the in-game group, which puts it after the systems that may read TouchUpEvent; moved higher, it
// could take the event away from the rows below it.
void RemoveTouchUpEvents(engine::Systems& systems) {
    systems.OneFrame<TouchUpEvent>();
}

constexpr auto kApp = SystemsGroup::Application;
constexpr auto kGame = SystemsGroup::InGame;

// The array size is deduced from the rows, so adding one needs no count to be changed. Keep
// REWORKChangeAssetInRuntimeSystem directly above SetupCurrentThemeSystem in both groups: the
// first creates the SetupCurrentThemeRequest that the second applies. SwitchFlashlightSystem
// creates the same kind of request, so it too must stay above, as it does now in row 3 of the
// application group against row 8.
constexpr std::array kTable{
    SystemTableEntry{kApp, "ApplicationInitSystems", "InitializeApplicationSystems",
                     &Add<InitializeApplicationSystems>},
    SystemTableEntry{kApp, "AlwaysExecuteSystems", "SubscribeSystems", &Add<SubscribeSystems>},
    SystemTableEntry{kApp, "", "SwitchFlashlightSystem", &Add<SwitchFlashlightSystem>},
    SystemTableEntry{kApp, "", "ShowMenuBallSystem", &Add<ShowMenuBallSystem>},
    SystemTableEntry{kApp, "", "ShowHideMenuSystem", &Add<ShowHideMenuSystem>},
    SystemTableEntry{kApp, "", "ProcessFinishTimerSystem", &Add<ProcessFinishTimerSystem>},
    SystemTableEntry{kApp, "ThemesSystems", "REWORKChangeAssetInRuntimeSystem",
                     &Add<REWORKChangeAssetInRuntimeSystem>},
    SystemTableEntry{kApp, "", "SetupCurrentThemeSystem", &Add<SetupCurrentThemeSystem>},

    SystemTableEntry{kGame, "InGameInitSystems", "InitializeGameSystem",
                     &Add<InitializeGameSystem>},
    SystemTableEntry{kGame, "TrajectorySystems", "DrawTrajectorySystem",
                     &Add<DrawTrajectorySystem>},
    SystemTableEntry{kGame, "BallSystems", "SpawnBallSystem", &Add<SpawnBallSystem>},
    SystemTableEntry{kGame, "", "HandleBallTouchSystem", &Add<HandleBallTouchSystem>},
    SystemTableEntry{kGame, "", "RotateBallSystem", &Add<RotateBallSystem>},
    SystemTableEntry{kGame, "", "ThrowBallSystem", &Add<ThrowBallSystem>},
    SystemTableEntry{kGame, "", "ProcessGoalSystem", &Add<ProcessGoalSystem>},
    SystemTableEntry{kGame, "", "ProcessMissThrowsSystem", &Add<ProcessMissThrowsSystem>},
    SystemTableEntry{kGame, "BasketSystems", "SpawnBasketSystem", &Add<SpawnBasketSystem>},
    SystemTableEntry{kGame, "", "CheckCloseStackBasketsCountSystem",
                     &Add<CheckCloseStackBasketsCountSystem>},
    SystemTableEntry{kGame, "NumbersSystems", "UpdateProgressBarSystem",
                     &Add<UpdateProgressBarSystem>},
    SystemTableEntry{kGame, "", "CollapseSimilarBasketsSystem", &Add<CollapseSimilarBasketsSystem>},
    SystemTableEntry{kGame, "", "PauseGameSystem", &Add<PauseGameSystem>},
    SystemTableEntry{kGame, "", "FinishGameSystem", &Add<FinishGameSystem>},
    SystemTableEntry{kGame, "", "ShowGetBattlePassItemWindowSystem",
                     &Add<ShowGetBattlePassItemWindowSystem>},
    SystemTableEntry{kGame, "ScoreSystems", "CalculateScoreSystem", &Add<CalculateScoreSystem>},
    SystemTableEntry{kGame, "", "ShowADSystem", &Add<ShowADSystem>},
    SystemTableEntry{kGame, "", "ProcessParticlesSystem", &Add<ProcessParticlesSystem>},
    SystemTableEntry{kGame, "ThemesSystems", "REWORKChangeAssetInRuntimeSystem",
                     &Add<REWORKChangeAssetInRuntimeSystem>},
    SystemTableEntry{kGame, "", "SetupCurrentThemeSystem", &Add<SetupCurrentThemeSystem>},
    SystemTableEntry{kGame, "SaveLoadSystems", "SaveLoadSystem", &Add<SaveLoadSystem>},
    SystemTableEntry{kGame, "OneFrame", "AnimateGameStartSystem", &Add<AnimateGameStartSystem>},
    SystemTableEntry{kGame, "", "OneFrame<TouchUpEvent>", &RemoveTouchUpEvents},
};

}  // namespace

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const SystemTableEntry> SystemTable() {
    return kTable;
}

// Nothing is cleared or checked for duplicates here, so call it once per group for a given Systems
// object; a second call would run the same registrations again.
void RegisterSystems(SystemsGroup group, engine::Systems& systems) {
    for (const SystemTableEntry& entry : kTable) {
        // The null test comes before the call because a row may hold a place in the order without
        // having a function to call.
        if (entry.Group == group && entry.Register != nullptr) {
            entry.Register(systems);
        }
    }
}

// The views point at string literals, so they stay valid after the vector is gone. For the
// application group the result is eight names, from InitializeApplicationSystems to
// SetupCurrentThemeSystem.
std::vector<std::string_view> RegisteredSystemNames(SystemsGroup group) {
    std::vector<std::string_view> names;
    for (const SystemTableEntry& entry : kTable) {
        // Must stay the same condition as in RegisterSystems, or the list would no longer describe
        // what runs.
        if (entry.Group == group && entry.Register != nullptr) {
            names.push_back(entry.Name);
        }
    }
    return names;
}

}  // namespace game
