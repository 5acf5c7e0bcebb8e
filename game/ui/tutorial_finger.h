#pragma once
// The drag hint of the in-game screen: a finger and stretching lines that loop a pull down from
// the ball and its release until the player touches the screen or the game ends.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/sequence_handle.h"
#include "engine/ui/image.h"

namespace game {

class TutorialFinger : public engine::Component {
public:
    // The pull it shows, in canvas units down from where the finger goes down: one that drops
    // the ball into a bottom basket.
    static constexpr float kPull = 110.0f;
    static constexpr float kLinesWidth = 200.0f;

    engine::Ref<engine::Image> stretchLines;
    engine::Ref<engine::Image> finger;

    // Restarts the loop from the rest state, also while it already runs.
    void Show();
    // Stops the loop where it stands and puts both images back to rest at the next tween step.
    void Hide();

private:
    // Inactive when no loop runs; a dead handle's Kill does nothing.
    engine::SequenceHandle _sequence;
};

}  // namespace game
