/*
 * Keeps layer names in a fixed array whose position is the layer index. An empty slot means a free
 * layer, so an empty name can be neither added nor found.
 */
#include "engine/scene/layers.h"

#include <stdexcept>

namespace engine {

Layers::Layers() {
    _names[0] = "Default";
}

int Layers::Add(std::string_view name) {
    if (name.empty()) {
        throw std::invalid_argument("Layers::Add: a layer needs a name");
    }
    // Looked up first, so adding a known name returns its index even when all slots are taken.
    if (const int existing = IndexOf(name); existing >= 0) {
        return existing;
    }
    for (int index = 0; index < kCount; ++index) {
        if (_names[index].empty()) {
            _names[index] = name;
            return index;
        }
    }
    throw std::length_error("Layers::Add: all " + std::to_string(kCount) +
                            " layers are taken, no room for '" + std::string(name) + "'");
}

int Layers::IndexOf(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    for (int index = 0; index < kCount; ++index) {
        if (_names[index] == name) {
            return index;
        }
    }
    return -1;
}

const std::string& Layers::NameOf(int index) const {
    if (index < 0 || index >= kCount) {
        throw std::out_of_range("Layers::NameOf: no layer " + std::to_string(index));
    }
    // An index in range that has no layer yet gives an empty name.
    return _names[index];
}

}  // namespace engine
