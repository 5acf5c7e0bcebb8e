#pragma once
// Where the main camera stands for a field of any shape: the shipped 3 stacks of 4, and any
// smaller field, are seen from the authored place; a wider or taller one from farther back along
// the same line of sight through its bottom row, so that every board stays inside a portrait
// view and no row comes higher on the screen than the shipped field's top, under the counters.

#include "engine/core/math.h"

namespace game {

struct GameStaticData;

engine::Vector3 FramingCameraPosition(const GameStaticData& data);

}  // namespace game
