/*
 * Plays the visual effects of a goal as tween sequences on the camera, the basket and a temporary
 * label. Effects on lasting objects keep their running tween in a slot of a GoalEffectMemory
 * component on the object they change. Most of them first ask the slot's RestFrom for the value to
 * return to, and only then store the new tween; the shake instead completes its predecessor. The
 * plus number needs no slot, because every call creates its own object and destroys it at the end.
 */
#include "game/baskets/goal_effects.h"

#include <string>

#include "engine/render/camera_tweens.h"
#include "engine/render/material.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/required_part.h"
#include "game/ui/screen_point.h"

namespace game {

namespace {

engine::TweenManager& Tweens(const engine::Component& component) {
    return engine::TweenManager::Of(component.GetScene());
}

// The background goes to the blink colour and then back to the colour RestFrom answers, which is
// not assumed to be the one on screen at the moment.
void FlashCamera(engine::Camera& camera, const engine::Color& blink) {
    auto& slot = GoalEffectMemory::Of(camera.Object()).Background;
    const engine::Color rest = slot.RestFrom(camera.BackgroundColor);
    slot.Running = Tweens(camera)
                       .CreateSequence()
                       .Append(engine::CameraTweens::BackgroundColor(camera, blink,
                                                                     GoalEffects::kCameraFlashIn))
                       .Append(engine::CameraTweens::BackgroundColor(camera, rest,
                                                                     GoalEffects::kCameraFlashOut));
}

// The ring grows while it fades out. It must have a MeshRenderer, and a missing one throws before
// anything is changed.
void FlashEffectRing(engine::Transform& ring, const engine::Color& accent) {
    auto* renderer = ring.Object().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        throw std::logic_error("GoalEffects: the effect ring has no MeshRenderer");
    }
    auto& slot = GoalEffectMemory::Of(ring.Object()).Scale;
    const engine::Vector3 rest = slot.RestFrom(ring.LocalScale());
    // The accent colour starts fully transparent; the zero-length fade at the head of the sequence
    // makes it visible when the sequence begins.
    renderer->Instance()->Color = accent.WithAlpha(0.0f);
    const engine::Ref<engine::Transform> target(ring);
    slot.Running =
        Tweens(ring)
            .CreateSequence()
            .Append(engine::MaterialTweens::Fade(*renderer, 1.0f, 0.0f))
            .Append(engine::TransformTweens::Scale(ring, GoalEffects::kRingFlashScale,
                                                   GoalEffects::kRingFlashSeconds))
            .Join(engine::MaterialTweens::Fade(*renderer, 0.0f, GoalEffects::kRingFlashSeconds))
            .OnComplete([target, rest] {
                // The scale is put back only after the fade has reached zero, so the jump in size
                // is not seen. The ring may have been destroyed meanwhile, hence the Ref.
                if (engine::Transform* transform = target.Get()) {
                    transform->SetLocalScale(rest);
                }
            });
}

}  // namespace

// The component is added on first use and found again afterwards, so successive effects on one
// object share their slots.
GoalEffectMemory& GoalEffectMemory::Of(engine::SceneObject& object) {
    if (auto* memory = object.GetComponent<GoalEffectMemory>()) {
        return *memory;
    }
    return object.AddComponent<GoalEffectMemory>();
}

void GoalEffects::DoGoalVisualEffect(engine::Camera& camera,
                                     const BasketReferencesComponent& basket,
                                     const engine::Color& blink, const engine::Color& accent) {
    FlashCamera(camera, blink);
    FlashEffectRing(Required(basket.EffectRing, "BasketReferencesComponent.EffectRing"), accent);
}

void GoalEffects::ShakeCamera(engine::Camera& camera) {
    auto& slot = GoalEffectMemory::Of(camera.Object()).Shake;
    // A shake ends on the position it started from: one begun mid-shake would leave the
    // camera off its place, so the running one is finished first.
    slot.Running.Kill(true);
    slot.Running = engine::CameraTweens::ShakePosition(camera, kShakeSeconds, kShakeStrength,
                                                       kShakeVibrato, kShakeRandomness, true);
}

// Scales the deck up and back in two steps of equal length. The peak is a multiple of the rest
// scale, not of the current one, so a punch begun during another does not build on its enlarged
// size.
void GoalEffects::PlayBasketAnimation(const BasketReferencesComponent& basket) {
    engine::Transform& deck = Required(basket.Deck, "BasketReferencesComponent.Deck");
    auto& slot = GoalEffectMemory::Of(deck.Object()).Scale;
    const engine::Vector3 rest = slot.RestFrom(deck.LocalScale());
    slot.Running =
        Tweens(deck)
            .CreateSequence()
            .Append(engine::TransformTweens::Scale(deck, rest * kDeckPunchScale, kDeckPunchSeconds))
            .Append(engine::TransformTweens::Scale(deck, rest, kDeckPunchSeconds));
}

// Makes the deck's material glow white for kBlinkSeconds. It uses the Blink slot, apart from the
// punch's Scale slot on the same deck, so the two can run together.
void GoalEffects::PlayBasketBlinkAnimation(const BasketReferencesComponent& basket) {
    engine::Transform& deck = Required(basket.Deck, "BasketReferencesComponent.Deck");
    auto* renderer = deck.Object().GetComponentInChildren<engine::MeshRenderer>();
    // A deck without a renderer skips the blink, whereas the ring flash throws in that case.
    if (renderer == nullptr) {
        return;
    }
    const engine::MaterialPtr material = renderer->Instance();
    auto& slot = GoalEffectMemory::Of(deck.Object()).Blink;
    // The emission has to be read before the white is written below, or the white itself would be
    // handed over as the value to restore.
    const GoalEffectMemory::Emission rest =
        slot.RestFrom({material->GetTexture(engine::Material::kEmissionMap),
                       material->GetColor(engine::Material::kEmissionColor)});
    material->SetTexture(engine::Material::kEmissionMap, engine::Texture::White());
    material->SetColor(engine::Material::kEmissionColor, engine::Color::White());
    // A weak pointer keeps the waiting sequence from holding the material alive; if it is gone,
    // there is nothing to restore.
    const std::weak_ptr<engine::Material> blinking = material;
    // The sequence has no tweens and serves as a timer: its delay is the length of the blink.
    slot.Running =
        Tweens(deck).CreateSequence().SetDelay(kBlinkSeconds).OnComplete([blinking, rest] {
            if (const auto target = blinking.lock()) {
                target->SetTexture(engine::Material::kEmissionMap, rest.Map);
                target->SetColor(engine::Material::kEmissionColor, rest.Color);
            }
        });
}

// Creates a label at the screen point that rises, fades and removes itself. A null prefab throws
// before anything is created.
void GoalEffects::ShowPlusNumber(const engine::PrefabPtr& plusNumber,
                                 engine::RectTransform& container,
                                 const engine::Vector3& screenPoint, int number,
                                 const engine::Color& color) {
    if (plusNumber == nullptr) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'prefab')");
    }
    engine::SceneObject& object =
        container.GetScene().Instantiate(*plusNumber, container.GetTransform());
    auto& rect = RequiredComponent<engine::RectTransform>(object);
    auto& label = RequiredComponent<engine::Label>(object);
    // With both anchors on one corner of the container, the position set next is an offset from
    // that corner, whatever anchors the prefab had.
    rect.AnchorMin = rect.AnchorMax = engine::Vector2(0.0f);
    rect.AnchoredPosition = AnchoredPositionAt(container, screenPoint);
    label.SetText(std::string("+").append(std::to_string(number)));
    label.Color = color;
    const float startY = rect.AnchoredPosition.y;
    const engine::Ref<engine::SceneObject> target(object);
    // The label is hidden first, fades in while it rises, and fades out once both are over. The
    // step back to startY comes last, when it can no longer be seen.
    Tweens(label)
        .CreateSequence()
        .Append(engine::UiTweens::Fade(label, 0.0f, 0.0f))
        .Append(engine::UiTweens::AnchorPosY(rect, startY + kPlusRise, kPlusRiseSeconds)
                    .SetEase(engine::Ease::OutQuint))
        .Join(engine::UiTweens::Fade(label, 1.0f, kPlusFadeInSeconds))
        .Append(engine::UiTweens::Fade(label, 0.0f, kPlusFadeOutSeconds))
        .Append(engine::UiTweens::AnchorPosY(rect, startY, 0.0f))
        .OnComplete([target] {
            // The object may already have been destroyed by the time the sequence ends, so the Ref
            // is checked first.
            if (engine::SceneObject* done = target.Get()) {
                done->GetScene().Destroy(*done);
            }
        });
}

}  // namespace game
