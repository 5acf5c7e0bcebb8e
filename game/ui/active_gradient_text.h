#pragma once
// A flash of white that runs over the characters of the label on the same scene object, once,
// a number of times or endlessly.

#include "engine/scene/component.h"
#include "engine/tween/sequence_handle.h"

namespace game {

class ActiveGradientText : public engine::Component {
public:
    static constexpr float kStartDelay = 0.5f;

    // loopsCount -1 repeats until Stop or the next Play. Does nothing while the label is
    // inactive, leaving any earlier flash running.
    void Play(int loopsCount);
    // Kills the flash where it stands, without completing it.
    void Stop();

private:
    // Inactive when none runs; a dead handle's Kill does nothing.
    engine::SequenceHandle _sequence;
};

}  // namespace game
