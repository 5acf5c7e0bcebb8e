/*
 * Runs a one-second caption animation that can overlap itself. Show counts itself in, and the
 * sequence's completion calls EndShow to count it out. _rest is recorded only when the count
 * leaves zero and restored only when it returns there, so overlapping shows share one resting
 * place.
 */
#include "game/ui/info_text.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace game {
namespace {

constexpr float kFadeDuration = 0.5f;
constexpr float kRiseDuration = 1.0f;
constexpr float kRiseHeight = 100.0f;

}  // namespace

void InfoText::Show(const char* caption) {
    engine::Label* shown = label.Get();
    if (shown == nullptr) {
        throw std::logic_error("InfoText: label is not set");
    }
    auto* rect = shown->Object().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("InfoText: the label has no RectTransform");
    }
    shown->SetText(caption);
    if (_runningShows == 0) {
        _rest = rect->AnchoredPosition;
    }
    ++_runningShows;
    // A Ref and not a bare this, because the sequence may complete after the component is gone.
    const engine::Ref<InfoText> self(this);
    // The fade in takes 0 to 0.5 s, the fade out 0.5 to 1 s, and the rise spans both.
    engine::TweenManager::Of(GetScene())
        .CreateSequence()
        .Append(engine::UiTweens::Fade(*shown, 1.0f, kFadeDuration))
        .Join(engine::UiTweens::AnchorPosY(*rect, _rest.y + kRiseHeight, kRiseDuration))
        .Join(engine::UiTweens::Fade(*shown, 0.0f, kFadeDuration).SetDelay(kFadeDuration))
        .SetTarget(engine::Ref<engine::RectTransform>(rect))
        .OnComplete([self] {
            if (InfoText* text = self.Get()) {
                text->EndShow();
            }
        });
}

void InfoText::EndShow() {
    // With two shows running, the first to end leaves 1 and returns, so the caption is not pulled
    // down under the second.
    if (--_runningShows > 0) {
        return;
    }
    if (engine::Label* shown = label.Get()) {
        if (auto* rect = shown->Object().GetComponent<engine::RectTransform>()) {
            rect->AnchoredPosition = _rest;
        }
    }
}

}  // namespace game
