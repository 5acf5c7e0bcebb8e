#pragma once
// The effects of a goal: the camera flash and shake, the basket's ring flash, deck punch and
// emission blink, and the rising "+N". Each kind remembers the value its object rests at only
// while no effect of that kind runs on it, so an effect started during another one returns to
// the true resting value instead of a value caught part-way.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"
#include "game/records/basket_records.h"

namespace game {

// Kept on the object an effect plays on (the camera, a basket's part); made on first use.
class GoalEffectMemory : public engine::Component {
public:
    template <typename T>
    struct Slot {
        engine::TweenHandle Running;
        T Rest{};

        // The resting value, taken from `current` unless an effect of this kind still runs.
        const T& RestFrom(const T& current) {
            if (!Running.IsActive()) {
                Rest = current;
            }
            return Rest;
        }
    };
    struct Emission {
        engine::TexturePtr Map;
        engine::Color Color;
    };

    Slot<engine::Color> Background;
    Slot<bool> Shake;
    Slot<engine::Vector3> Scale;
    Slot<Emission> Blink;

    static GoalEffectMemory& Of(engine::SceneObject& object);
};

class GoalEffects {
public:
    GoalEffects() = delete;

    static constexpr float kCameraFlashIn = 0.1f;
    static constexpr float kCameraFlashOut = 0.2f;
    static constexpr float kRingFlashScale = 4.0f;
    static constexpr float kRingFlashSeconds = 0.5f;
    static constexpr float kDeckPunchScale = 1.05f;
    static constexpr float kDeckPunchSeconds = 0.1f;
    static constexpr float kBlinkSeconds = 0.1f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 1.0f;
    static constexpr float kShakeVibrato = 20.0f;
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr float kPlusRise = 100.0f;
    static constexpr float kPlusRiseSeconds = 1.0f;
    static constexpr float kPlusFadeInSeconds = 0.2f;
    static constexpr float kPlusFadeOutSeconds = 0.3f;

    // The camera's background flashes the blink colour; the basket's effect ring, tinted with
    // the accent, grows and fades.
    static void DoGoalVisualEffect(engine::Camera& camera, const BasketReferencesComponent& basket,
                                   const engine::Color& blink, const engine::Color& accent);
    static void ShakeCamera(engine::Camera& camera);
    static void PlayBasketAnimation(const BasketReferencesComponent& basket);
    static void PlayBasketBlinkAnimation(const BasketReferencesComponent& basket);
    // A "+{number}" label from the template rises from the point of the screen where the basket
    // stands; placed in the container's own units, so it lands there at every window size.
    static void ShowPlusNumber(const engine::PrefabPtr& plusNumber,
                               engine::RectTransform& container, const engine::Vector3& screenPoint,
                               int number, const engine::Color& color);
};

}  // namespace game
