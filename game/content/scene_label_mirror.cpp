/*
 * Compares the two texts in LateUpdate and calls SetText just on a difference; a missing label
 * skips the copy.
 */
#include "game/content/scene_label_mirror.h"

namespace game {

void SceneLabelMirror::LateUpdate() {
    const engine::Label* source = Source.Get();
    engine::Label* target = Target.Get();
    if (source != nullptr && target != nullptr && target->Text() != source->Text()) {
        target->SetText(source->Text());
    }
}

}  // namespace game
