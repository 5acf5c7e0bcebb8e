/*
 * Takes slots from the shared generation table, the last freed first, and returns them with the
 * generation raised.
 */
#include "engine/core/lifetime.h"

namespace engine {

Lifetime::Lifetime() {
    detail::LifeTable& lives = detail::Lives();
    if (lives.FreeSlots.empty()) {
        _slot = static_cast<std::uint32_t>(lives.Generations.size());
        lives.Generations.push_back(1);
    } else {
        _slot = lives.FreeSlots.back();
        lives.FreeSlots.pop_back();
    }
    _generation = lives.Generations[_slot];
}

void Lifetime::End() {
    if (_slot == 0) {
        return;
    }
    detail::LifeTable& lives = detail::Lives();
    // A handle copied at generation 1 no longer matches 2, even after a new Lifetime takes the
    // slot.
    ++lives.Generations[_slot];
    lives.FreeSlots.push_back(_slot);
    _slot = 0;
    _generation = 0;
}

}  // namespace engine
