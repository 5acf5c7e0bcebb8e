/*
 * Starts the closing motions that FinishGameSystem and PauseGameSystem share, and keeps no state
 * of its own. The tweens run on after the calling system has finished its frame. An object goes
 * back to its pool only in its tween's completion callback.
 */
#include "game/score/field_clearing.h"

#include "engine/render/camera.h"
#include "engine/render/camera_tweens.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/ball/handle_ball_touch_system.h"
#include "game/links/required_part.h"
#include "game/ui/in_game.h"
#include "game/ui/trajectory_base.h"
#include "game/ui/tutorial_finger.h"

namespace game {

engine::TweenHandle FieldClearing::DropAndRelease(MonoEntity& object, MonoEntitiesPool& pool,
                                                  float y, float delay) {
    // The object may be gone when the tween ends, so the callback holds a Ref and skips the
    // release when that yields null. The pool is held by plain pointer and has to outlive the
    // tween.
    const engine::Ref<MonoEntity> target(object);
    MonoEntitiesPool* owner = &pool;
    return engine::TransformTweens::MoveY(object.GetTransform(), y, kDropSeconds)
        .SetDelay(delay)
        .OnComplete([target, owner] {
            if (MonoEntity* done = target.Get()) {
                owner->Release(*done);
            }
        });
}

void FieldClearing::HideBrakeLine(const GameSceneContext& sceneContext) {
    engine::TransformTweens::MoveY(Required(sceneContext.BrakeLine, "GameSceneContext.BrakeLine"),
                                   kBrakeLineY, kBrakeLineSeconds);
}

void FieldClearing::EndAiming(const GameSceneContext& sceneContext) {
    // A missing main camera or trajectory is passed over, while the in-game screen and its
    // tutorial finger are required.
    if (engine::Camera* camera = engine::Camera::Main(sceneContext.GetScene())) {
        engine::CameraTweens::FieldOfView(*camera, HandleBallTouchSystem::kRestingFieldOfView,
                                          HandleBallTouchSystem::kFieldOfViewSeconds);
    }
    if (TrajectoryBase* trajectory = sceneContext.trajectory.Get()) {
        trajectory->Object().SetActive(false);
    }
    Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").TutorialFinger,
             "InGame.TutorialFinger")
        .Hide();
}

}  // namespace game
