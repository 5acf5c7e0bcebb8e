/*
 * Holds a picture as RGBA bytes, as a painter that makes those bytes on the first read, or as
 * regions, which leave the byte store empty. A pending painter takes precedence over stored bytes
 * until Pixels runs it. Replacements are checked before any member changes, so a throw leaves the
 * old picture and its revision in place.
 */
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
    // Widened before multiplying, so a large size does not overflow int. A 2 x 3 texture needs 2 *
    // 3 * 4 = 24 bytes.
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
    // Checks the member, because the parameter has already been moved from.
    CheckPixels(_width, _height, _rgba);
}

Texture::Texture(int width, int height, Painter paint, std::string name)
    : _width(width), _height(height), _name(std::move(name)) {
    CheckSize(_width, _height);
    // This raises the revision too, so a painted texture starts at 2 and not at 1.
    PaintLater(std::move(paint));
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
    // Built on the first call and then shared, so a change to its pixels or filtering shows
    // wherever it is used.
    static const auto white =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (_painter) {
        // A painter whose pixels do not fit stays, so every use of them throws.
        std::vector<std::uint8_t> painted = _painter();
        CheckPixels(_width, _height, painted);
        _painter = nullptr;
        // The revision stays as it is, since PaintLater already raised it for this picture.
        _rgba = std::move(painted);
    }
    return _rgba;
}

void Texture::SetPixels(std::vector<std::uint8_t>&& rgba) {
    CheckReplacement(rgba);
    // A painter left pending would overwrite the new bytes at the next read.
    _painter = nullptr;
    _rgba = std::move(rgba);
    ++_revision;
}

void Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    CheckReplacement(rgba);
    _painter = nullptr;
    _rgba.assign(rgba.begin(), rgba.end());
    ++_revision;
}

void Texture::PaintLater(Painter paint) {
    CheckTakesRgba();
    if (!paint) {
        throw std::invalid_argument("painted texture '" + _name + "' needs its painter");
    }
    _painter = std::move(paint);
    _rgba = {};
    ++_revision;
}

void Texture::CheckTakesRgba() const {
    if (_regions) {
        throw std::invalid_argument("alpha texture '" + _name + "' takes no RGBA pixels");
    }
}

void Texture::CheckReplacement(const std::vector<std::uint8_t>& rgba) const {
    // Comes first, so that an alpha texture is refused for its format and not for a byte count.
    CheckTakesRgba();
    CheckPixels(_width, _height, rgba);
}

}  // namespace engine
