#pragma once
// The slots that hold a manager's tween nodes. Handles keep a weak reference to it and a
// slot generation, so a finished tween, or a dead manager, reads as inactive.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine {

class TweenStore {
public:
    struct Id {
        std::uint32_t Slot = 0;
        std::uint32_t Generation = 0;
    };

    Id Add(std::unique_ptr<TweenNode> node);
    // The node still in this slot generation, killed or not; null once it was freed.
    TweenNode* Find(Id id) const;
    // The node in the slot, or null when the slot is free.
    TweenNode* At(std::uint32_t slot) const { return _slots[slot].Node.get(); }
    // Frees the node and, for a sequence, everything inside it.
    void Free(std::uint32_t slot);

private:
    struct Slot {
        std::unique_ptr<TweenNode> Node;
        std::uint32_t Generation = 0;
    };

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
};

}  // namespace engine
