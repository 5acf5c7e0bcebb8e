#pragma once
// How a mesh looks: base colour and texture, named colour and texture properties (emission),
// lit or unlit, opaque or alpha-blended. Shared by the renderers that use it.

#include <map>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kEmissionMap = "_EmissionMap";

    engine::Color Color = engine::Color::White();
    TexturePtr MainTexture = Texture::White();
    bool Lit = true;
    bool Transparent = false;  // alpha-blended and drawn back to front after opaque objects
    bool DoubleSided = false;

    void SetColor(const std::string& name, const engine::Color& color);
    // The colour set under name, else its default ("_EmissionColor" is black); throws
    // std::out_of_range for a name that was never set and has no default.
    engine::Color GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, TexturePtr texture);
    // As GetColor; "_EmissionMap" defaults to Texture::White().
    TexturePtr GetTexture(const std::string& name) const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::map<std::string, TexturePtr, std::less<>> _textures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
