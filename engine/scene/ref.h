#pragma once
// A reference to a scene object or component: the engine's Handle, which reads null once its
// target is destroyed, from the moment its last owner lets go and before any destructor runs.
// The scene holds the only owning pointers, so no code can reach freed memory through a Ref.

#include "engine/core/lifetime.h"

namespace engine {

template <typename T>
using Ref = Handle<T>;

}  // namespace engine
