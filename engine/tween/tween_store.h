#pragma once
// The slots that own a manager's tween nodes, reused once freed. Handles reach a node through
// its lifetime, which ends when its slot is freed or the store goes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine {

class TweenStore {
public:
    TweenStore() = default;
    ~TweenStore();
    TweenStore(const TweenStore&) = delete;
    TweenStore& operator=(const TweenStore&) = delete;

    // Returns the node's slot, which the node also records.
    std::uint32_t Add(std::unique_ptr<TweenNode> node);
    // The node in the slot, or null when the slot is free.
    TweenNode* At(std::uint32_t slot) const { return _slots[slot].get(); }
    // Frees the node and, for a sequence, everything inside it.
    void Free(std::uint32_t slot);

private:
    std::vector<std::unique_ptr<TweenNode>> _slots;
    std::vector<std::uint32_t> _freeSlots;
};

}  // namespace engine
