#pragma once
// Turns the part descriptions of the themes file into templates and pictures. The game's
// content code builds the real models; the loader only knows this interface.

#include "engine/core/json_fields.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"

namespace game {

class ThemePartFactory {
public:
    virtual ~ThemePartFactory() = default;

    // Each gets the description object; a description it cannot use raises DataFileError
    // through the fields it reads.
    virtual engine::PrefabPtr Ball(const engine::JsonFields& description) = 0;
    virtual engine::PrefabPtr Cart(const engine::JsonFields& description) = 0;
    virtual engine::PrefabPtr Shield(const engine::JsonFields& description) = 0;
    // Null when the description asks for no scenery.
    virtual engine::PrefabPtr Background(const engine::JsonFields& description) = 0;
    virtual engine::PrefabPtr BrakeLine(const engine::JsonFields& description) = 0;
    virtual engine::PrefabPtr Trajectory(const engine::JsonFields& description) = 0;
    virtual engine::TexturePtr Preview(const engine::JsonFields& description) = 0;
};

}  // namespace game
