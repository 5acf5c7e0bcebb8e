#include "engine/render/texture.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
}

void CheckPixels(int width, int height, const std::vector<std::uint8_t>& rgba) {
    CheckSize(width, height);
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (rgba.size() != expected) {
        throw std::invalid_argument("texture of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " needs " + std::to_string(expected) +
                                    " bytes, got " + std::to_string(rgba.size()));
    }
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : _width(width), _height(height), _rgba(std::move(rgba)), _name(std::move(name)) {
    CheckPixels(_width, _height, _rgba);
}

Texture::Texture(int width, int height, std::shared_ptr<const TextureRegions> regions,
                 std::string name)
    : _width(width), _height(height), _regions(std::move(regions)), _name(std::move(name)) {
    CheckSize(_width, _height);
    if (!_regions) {
        throw std::invalid_argument("alpha texture '" + _name + "' needs its regions");
    }
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

void Texture::SetPixels(std::vector<std::uint8_t>&& rgba) {
    CheckReplacement(rgba);
    _rgba = std::move(rgba);
    ++_revision;
}

void Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    CheckReplacement(rgba);
    _rgba.assign(rgba.begin(), rgba.end());
    ++_revision;
}

void Texture::CheckReplacement(const std::vector<std::uint8_t>& rgba) const {
    if (_regions) {
        throw std::invalid_argument("alpha texture '" + _name + "' takes no RGBA pixels");
    }
    CheckPixels(_width, _height, rgba);
}

}  // namespace engine
