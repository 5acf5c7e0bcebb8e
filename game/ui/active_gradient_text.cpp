/*
 * Builds one tween sequence that turns the label's characters white and back to the label's own
 * colour. Play checks its argument and the label first, then kills the sequence it started before
 * and keeps the handle of the new one, which is what Stop acts on.
 */
#include "game/ui/active_gradient_text.h"

#include <stdexcept>
#include <string>

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"

namespace game {
namespace {

constexpr float kToWhiteDelay = 0.04f;
constexpr float kToWhiteDuration = 0.2f;
constexpr float kBackDelay = 0.08f;
constexpr float kBackDuration = 0.4f;

}  // namespace

void ActiveGradientText::Play(int loopsCount) {
    // Tested before anything is touched, so a bad count such as 0 or -2 throws and leaves an
    // earlier flash running.
    if (loopsCount == 0 || loopsCount < -1) {
        throw std::invalid_argument(
            "ActiveGradientText: loopsCount must be at least 1 or -1, not " +
            std::to_string(loopsCount));
    }
    auto* label = Object().GetComponent<engine::Label>();
    if (label == nullptr) {
        throw std::logic_error("ActiveGradientText: its object has no Label");
    }
    if (!label->IsActiveAndEnabled()) {
        return;
    }
    // Read now, so a label recoloured before this call flashes back to its new colour.
    const engine::Color restColor = label->Color;
    // Must come before _sequence is overwritten: otherwise the old sequence would go on colouring
    // the same characters, and with its handle lost Stop could no longer reach it.
    Stop();
    _sequence = engine::TweenManager::Of(GetScene()).CreateSequence();
    for (int i = 0; i < label->CharacterCount(); ++i) {
        _sequence.Insert(0.0f, engine::UiTweens::CharacterColor(*label, i, engine::Color::White(),
                                                                kToWhiteDuration)
                                   .SetDelay(kToWhiteDelay));
        _sequence.Insert(0.0f, engine::UiTweens::CharacterColor(*label, i, restColor, kBackDuration)
                                   .SetDelay(kBackDelay));
    }
    _sequence.SetLoops(loopsCount)
        .SetDelay(kStartDelay)
        .SetTarget(engine::Ref<engine::Label>(label));
}

void ActiveGradientText::Stop() {
    _sequence.Kill();
    _sequence = {};
}

}  // namespace game
