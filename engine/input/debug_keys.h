#pragma once
// The keys of debug-only tools. A run that asks for them (--debug) registers one as a scene
// service; behaviours with debug keys answer them only through it, so in any other run a
// player's keyboard cannot reach them.

#include "engine/input/input.h"

namespace engine {

class DebugKeys {
public:
    explicit DebugKeys(const Input& input) : _input(input) {}

    bool GetKeyDown(Key key) const { return _input.GetKeyDown(key); }

private:
    const Input& _input;
};

}  // namespace engine
