/*
 * Keeps named colours and textures in two maps; a lookup tries the stored value, then the built-in
 * emission default, and otherwise throws.
 */
#include "engine/render/material.h"

#include <stdexcept>
#include <utility>

namespace engine {

void Material::SetColor(const std::string& name, const engine::Color& color) {
    _colors[name] = color;
}

engine::Color Material::GetColor(const std::string& name) const {
    if (auto found = _colors.find(name); found != _colors.end()) {
        return found->second;
    }
    if (name == kEmissionColor) {
        return engine::Color::Black();
    }
    throw std::out_of_range("material has no colour named \"" + name + "\"");
}

void Material::SetTexture(const std::string& name, TexturePtr texture) {
    // Passing null stores white instead of removing the name, so a later GetTexture finds an entry
    // and does not throw.
    _textures[name] = texture ? std::move(texture) : Texture::White();
}

TexturePtr Material::GetTexture(const std::string& name) const {
    if (auto found = _textures.find(name); found != _textures.end()) {
        return found->second;
    }
    if (name == kEmissionMap) {
        return Texture::White();
    }
    throw std::out_of_range("material has no texture named \"" + name + "\"");
}

}  // namespace engine
