/*
 * Show builds one tween sequence for both rings and keeps its handle, so that the next call can
 * finish it first. Parts are looked up before the old pulse is touched, and a missing one throws
 * while that pulse runs on.
 */
#include "game/ui/ball_effect.h"

#include <stdexcept>

#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/links/required_part.h"

namespace game {
namespace {

engine::MeshRenderer& RendererOf(engine::Transform& ring) {
    auto* renderer = ring.Object().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        throw std::logic_error("BallEffect: a ring has no MeshRenderer");
    }
    return *renderer;
}

}  // namespace

void BallEffect::Show() {
    engine::Transform& small = Required(SmallRing, "BallEffect.SmallRing");
    engine::Transform& large = Required(LargeRing, "BallEffect.LargeRing");
    engine::MeshRenderer& smallRenderer = RendererOf(small);
    engine::MeshRenderer& largeRenderer = RendererOf(large);
    // Must come before the heights are read. Completing the old pulse puts the rings back at rest;
    // read halfway, a small ring lifted by 0.2 would take that as its new rest and climb further
    // with each quick throw.
    _sequence.Kill(true);
    const float smallY = small.LocalPosition().y;
    const float largeY = large.LocalPosition().y;

    _sequence = engine::TweenManager::Of(GetScene()).CreateSequence();
    // Append starts a new step and Join runs beside it, which gives three steps: an instant flash,
    // 0.3 seconds of rising, scaling and fading, and an instant return. The return comes after the
    // fade, so the jump back is not seen.
    _sequence.Append(engine::MaterialTweens::Fade(smallRenderer, kFlashAlpha, 0.0f))
        .Join(engine::MaterialTweens::Fade(largeRenderer, kFlashAlpha, 0.0f))
        .Append(engine::TransformTweens::LocalMoveY(small, smallY + kSmallRise, kDuration))
        .Join(engine::TransformTweens::LocalMoveY(large, largeY + kLargeRise, kDuration))
        .Join(engine::TransformTweens::Scale(small, kSmallPeakScale, kDuration))
        .Join(engine::TransformTweens::Scale(large, kLargePeakScale, kDuration))
        .Join(engine::MaterialTweens::Fade(smallRenderer, 0.0f, kDuration))
        .Join(engine::MaterialTweens::Fade(largeRenderer, 0.0f, kDuration))
        .Append(engine::TransformTweens::LocalMoveY(small, smallY, 0.0f))
        .Join(engine::TransformTweens::LocalMoveY(large, largeY, 0.0f))
        .Join(engine::TransformTweens::Scale(small, kSmallRestScale, 0.0f))
        .Join(engine::TransformTweens::Scale(large, kLargeRestScale, 0.0f));
}

}  // namespace game
