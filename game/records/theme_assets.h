#pragma once
// The display-mode dependent part of a theme: its colours and the templates of the scenery,
// the brake line and the aiming-trajectory drawer, for either the light or the dark mode.

#include "engine/scene/prefab.h"
#include "game/records/theme_colors.h"

namespace game {

struct ThemeAssets {
    ThemeColors Colors;
    engine::PrefabPtr BackgroundPrefab;  // null: no scenery
    engine::PrefabPtr BrakeLinePrefab;
    engine::PrefabPtr TrajectoryPrefab;
};

}  // namespace game
