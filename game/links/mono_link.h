#pragma once
// A link that writes its editor-set record onto the bound entity; typed links derive from it and
// fill the record from their scene object instead.

#include "game/links/mono_link_base.h"

namespace game {

template <typename T>
class MonoLink : public MonoLinkBase {
public:
    T Value{};

    void Make(engine::Entity entity) override { entity.Replace(Value); }
};

}  // namespace game
