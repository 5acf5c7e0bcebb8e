/*
 * Works out the pointer's state at the end of a frame and removes events that the flags already
 * imply.
 */
#include "engine/input/input_frame.h"

namespace engine {

bool HeldAtEnd(const InputFrame& frame) {
    if (frame.PointerEvents.empty()) {
        // A tap within one frame is held in that frame only.
        return frame.PointerHeld && !frame.PointerUp;
    }
    return frame.PointerEvents.back().Edge == PointerEdge::Press;
}

InputFrame Simplified(InputFrame frame) {
    InputFrame flagsOnly = frame;
    flagsOnly.PointerEvents.clear();
    std::vector<PointerEvent> implied;
    ForEachPointerEvent(flagsOnly,
                        [&implied](const PointerEvent& event) { implied.push_back(event); });
    // A release followed by a press is kept, because the flags imply the press first.
    if (frame.PointerEvents == implied) {
        frame.PointerEvents.clear();
    }
    return frame;
}

}  // namespace engine
