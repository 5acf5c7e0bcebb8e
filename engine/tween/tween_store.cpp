#include "engine/tween/tween_store.h"

#include <utility>

#include "engine/tween/sequence.h"

namespace engine {

TweenStore::~TweenStore() {
    // Every handle reads dead before any node's callbacks are destroyed.
    for (const auto& node : _slots) {
        if (node != nullptr) {
            node->_lifetime.End();
        }
    }
}

std::uint32_t TweenStore::Add(std::unique_ptr<TweenNode> node) {
    std::uint32_t slot = 0;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        // Room for every slot to be free, so freeing one in a frame never allocates.
        _freeSlots.reserve(_slots.capacity());
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    node->Store = this;
    node->Slot = slot;
    _slots[slot] = std::move(node);
    return slot;
}

void TweenStore::Free(std::uint32_t slot) {
    std::unique_ptr<TweenNode> node = std::move(_slots[slot]);
    node->_lifetime.End();
    _freeSlots.push_back(slot);
    if (node->IsSequence()) {
        for (const std::uint32_t child : static_cast<const Sequence&>(*node).ChildSlots()) {
            Free(child);
        }
    }
}

}  // namespace engine
