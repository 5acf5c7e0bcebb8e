/*
 * Gives the authored models a short way to make materials, drawn objects and prefabs. Unlit and
 * Glass start from Lit and change its flags, and AddPart creates a child and passes it to Draw. A
 * call to a material helper makes a new material, so a caller can recolour its own without
 * affecting others, though a texture passed in stays shared.
 */
#include "game/content/model_kit.h"

#include <utility>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace game::model_kit {

// The base of the other two kinds: a setting added here also reaches Unlit and Glass.
engine::MaterialPtr Lit(const engine::Color& color, engine::TexturePtr texture) {
    auto material = std::make_shared<engine::Material>();
    material->Color = color;
    material->MainTexture = std::move(texture);
    return material;
}

// Takes no texture, so it gets Lit's default white one and shows the plain colour.
engine::MaterialPtr Unlit(const engine::Color& color) {
    auto material = Lit(color);
    material->Lit = false;
    return material;
}

engine::MaterialPtr Glass(const engine::Color& color, engine::TexturePtr texture) {
    auto material = Lit(color, std::move(texture));
    material->Lit = false;
    material->Transparent = true;
    material->DoubleSided = true;
    return material;
}

void Draw(engine::SceneObject& object, std::shared_ptr<engine::MeshData> mesh,
          engine::MaterialPtr material) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.Mesh = std::move(mesh);
    renderer.Material = std::move(material);
}

// The child is positioned before it gets its renderer; the returned reference lets the caller add
// colliders or further parts to it.
engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name,
                             std::shared_ptr<engine::MeshData> mesh, engine::MaterialPtr material,
                             const engine::Vector3& localPosition) {
    engine::SceneObject& part =
        parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    part.GetTransform().SetLocalPosition(localPosition);
    Draw(part, std::move(mesh), std::move(material));
    return part;
}

// The prefab is shared as const, so its name and builder stay fixed for all its holders.
engine::PrefabPtr MakePrefab(std::string name, engine::Prefab::Builder builder) {
    return std::make_shared<const engine::Prefab>(std::move(name), std::move(builder));
}

}  // namespace game::model_kit
