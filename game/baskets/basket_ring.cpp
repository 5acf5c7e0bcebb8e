/*
 * Wraps a single local-height tween in a new sequence of the ring's scene and returns the handle,
 * so that the caller can still add a delay or a completion step.
 */
#include "game/baskets/basket_ring.h"

#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace game {

engine::SequenceHandle BasketRing::Move(engine::Transform& ring, float localY, float seconds) {
    engine::SequenceHandle sequence = engine::TweenManager::Of(ring.GetScene()).CreateSequence();
    sequence.Append(engine::TransformTweens::LocalMoveY(ring, localY, seconds));
    return sequence;
}

}  // namespace game
