#pragma once
// What a game that ends or pauses does to the scene it leaves: balls and baskets leave the
// field with a short drop (their objects go back to the pools at its end), the brake line
// slides away, and the aiming look goes: the camera's field of view back, the preview hidden.

#include "engine/tween/tween_handle.h"
#include "game/links/mono_entities_pool.h"
#include "game/records/game_scene_context.h"

namespace game {

class FieldClearing {
public:
    FieldClearing() = delete;

    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kBrakeLineY = -50.0f;
    static constexpr float kBrakeLineSeconds = 1.0f;

    // Tweens the object's world y to `y` (after `delay`) and hands it back to the pool then.
    static engine::TweenHandle DropAndRelease(MonoEntity& object, MonoEntitiesPool& pool, float y,
                                              float delay = 0.0f);
    static void HideBrakeLine(const GameSceneContext& sceneContext);
    static void EndAiming(const GameSceneContext& sceneContext);
};

}  // namespace game
