#pragma once
// Small helpers the authored models share: materials by kind and child objects that draw a
// mesh, so every template reads as a list of parts.

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/mesh_data.h"
#include "engine/render/material.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_object.h"

namespace game::model_kit {

engine::MaterialPtr Lit(const engine::Color& color,
                        engine::TexturePtr texture = engine::Texture::White());
engine::MaterialPtr Unlit(const engine::Color& color);
// Alpha-blended, unlit and seen from both sides: nets, flashes.
engine::MaterialPtr Glass(const engine::Color& color,
                          engine::TexturePtr texture = engine::Texture::White());

// Puts a mesh renderer on the object itself.
void Draw(engine::SceneObject& object, std::shared_ptr<engine::MeshData> mesh,
          engine::MaterialPtr material);
// A new child at a local position that draws the mesh.
engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name,
                             std::shared_ptr<engine::MeshData> mesh, engine::MaterialPtr material,
                             const engine::Vector3& localPosition = engine::Vector3(0.0f));

engine::PrefabPtr MakePrefab(std::string name, engine::Prefab::Builder builder);

}  // namespace game::model_kit
