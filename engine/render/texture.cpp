/*
 * Stores RGBA pixels beside a fixed width and height, and refuses data that does not fit them. The
 * constructor and both SetPixels forms run the same size check, and each accepted replacement
 * raises the revision.
 */
#include "engine/render/texture.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

void CheckSize(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
    // Both factors are widened before multiplying, so the product is not computed in int; 2 x 3
    // pixels need 24 bytes.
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
    CheckSize(_width, _height, _rgba);
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built on the first call and kept until the program ends.
    static const auto white =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

void Texture::SetPixels(std::vector<std::uint8_t>&& rgba) {
    CheckSize(_width, _height, rgba);
    _rgba = std::move(rgba);
    ++_revision;
}

void Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    // Checked first, so a refused buffer leaves pixels and revision as they were.
    CheckSize(_width, _height, rgba);
    _rgba.assign(rgba.begin(), rgba.end());
    ++_revision;
}

}  // namespace engine
