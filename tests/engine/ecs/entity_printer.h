#pragma once
// Prints entities readably in test failure messages.

#include <ostream>

#include "engine/ecs/entity.h"

namespace engine {

inline void PrintTo(const Entity& entity, std::ostream* out) {
    *out << "Entity(" << entity.GetIndex() << ", " << entity.GetGeneration() << ")";
}

}  // namespace engine
