#include "engine/tween/tween_store.h"

#include <utility>

#include "engine/tween/sequence.h"

namespace engine {

TweenStore::Id TweenStore::Add(std::unique_ptr<TweenNode> node) {
    std::uint32_t slot = 0;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    _slots[slot].Node = std::move(node);
    return {slot, _slots[slot].Generation};
}

TweenNode* TweenStore::Find(Id id) const {
    if (id.Slot >= _slots.size() || _slots[id.Slot].Generation != id.Generation) {
        return nullptr;
    }
    return _slots[id.Slot].Node.get();
}

void TweenStore::Free(std::uint32_t slot) {
    std::unique_ptr<TweenNode> node = std::move(_slots[slot].Node);
    ++_slots[slot].Generation;
    _freeSlots.push_back(slot);
    if (node->IsSequence()) {
        for (const std::uint32_t child : static_cast<const Sequence&>(*node).ChildSlots()) {
            Free(child);
        }
    }
}

}  // namespace engine
