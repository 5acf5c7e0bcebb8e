#pragma once
// Owns every running tween and sequence and advances them once per frame, in the frame's
// tween step. Registered as a scene service so shortcuts find it from their target.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/sequence_handle.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_store.h"
#include "engine/tween/value_tween.h"

namespace engine {

class Scene;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager registered with scene.SetService<TweenManager>; std::logic_error if none.
    static TweenManager& Of(const Scene& scene);

    // From the getter's value when the tween starts (after its delay) to `end`. A zero
    // duration sets `end` at the next update.
    template <typename T>
    TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        RequireDuration(duration);
        if (!getter || !setter) {
            throw std::invalid_argument("To: the getter and the setter must both be set");
        }
        return TweenHandle(Register(
            std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration)));
    }

    TweenHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      const ShakeSettings& settings);

    // An empty sequence; it runs from the next update whether or not items were added.
    SequenceHandle CreateSequence();

    // Advances every tween by deltaSeconds and runs the completions that fall due. Tweens
    // made meanwhile (in a completion) start at the next update.
    void Update(float deltaSeconds);

    // Kills, without completing, every tween that drives a target the test picks; a sequence
    // goes as a whole when all its unfinished tweens do, else it goes on without them.
    void KillTweensOf(const TargetTest& test);

    // Top-level tweens and sequences not yet finished or killed.
    std::size_t RunningCount() const;

private:
    static void RequireDuration(float duration);
    Handle<TweenNode> Register(std::unique_ptr<TweenNode> node);
    void StepNode(TweenNode& node, float deltaSeconds);
    void RemoveEnded();

    TweenStore _store;
    // Slots of top-level nodes in creation order; nested and ended ones leave after an update.
    std::vector<std::uint32_t> _running;
    bool _updating = false;
};

}  // namespace engine
