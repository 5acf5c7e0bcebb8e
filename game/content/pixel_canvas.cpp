/*
 * Rasterises shapes given as signed-distance functions into a grid of float colours. Painting
 * walks the grid in square blocks, drops the blocks a shape cannot reach, and turns distance into
 * coverage for each remaining pixel before blending it over what is there. Later shapes therefore
 * lie on top of earlier ones, and the order of paint calls matters. Bytes are made only at the
 * end, when the grid is exported for a texture.
 */
#include "game/content/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

// Source-over blending on straight alpha: colours are weighted by alpha, then divided by the
// combined alpha. White at alpha 0.5 over opaque black gives alpha 0.5 + 1 * 0.5 = 1 and channels
// of 0.5.
engine::Color Over(const engine::Color& top, const engine::Color& bottom) {
    const float alpha = top.a + bottom.a * (1.0f - top.a);
    // Two fully clear colours would otherwise divide by zero in mix.
    if (alpha <= 0.0f) {
        return engine::Color::Clear();
    }
    const auto mix = [&](float t, float b) {
        return (t * top.a + b * bottom.a * (1.0f - top.a)) / alpha;
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), alpha};
}

// Clamps before scaling so an out-of-range channel cannot wrap; 0.5 becomes 127.5 and rounds to
// 128.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, const engine::Color& fill)
    : _width(width), _height(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("PixelCanvas needs a positive size");
    }
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void PixelCanvas::Paint(const Shape& shape, const engine::Color& color, float feather) {
    Paint(
        shape, [&color](engine::Vector2) { return color; }, feather);
}

void PixelCanvas::Paint(const Shape& shape, const Pattern& pattern, float feather) {
    // Distances change by at most one pixel per pixel, so one sample tells whether a whole
    // block lies outside the shape's soft edge.
    const float blockReach = std::sqrt(2.0f) * (kBlock - 1) / 2.0f;
    for (int by = 0; by < _height; by += kBlock) {
        for (int bx = 0; bx < _width; bx += kBlock) {
            const engine::Vector2 centre(bx + kBlock / 2.0f, by + kBlock / 2.0f);
            // From a block's centre to its farthest pixel centre is 3.5 pixels on each axis, about
            // 4.95 diagonally. With feather 1 a block is skipped once its centre is about 5.45 or
            // more outside the edge.
            if (shape(centre) - blockReach >= 0.5f * feather) {
                continue;
            }
            PaintBlock(bx, by, shape, pattern, feather);
        }
    }
}

void PixelCanvas::PaintBlock(int bx, int by, const Shape& shape, const Pattern& pattern,
                             float feather) {
    // The min cuts off blocks that overhang when the canvas size is not a multiple of kBlock.
    for (int y = by; y < std::min(by + kBlock, _height); ++y) {
        for (int x = bx; x < std::min(bx + kBlock, _width); ++x) {
            const engine::Vector2 centre(x + 0.5f, y + 0.5f);
            // Coverage is 0.5 on the edge itself; with feather 1 it reaches 1 at half a pixel
            // inside and 0 at half a pixel outside. The feather is a divisor, so it must be above
            // zero.
            const float coverage = std::clamp(0.5f - shape(centre) / feather, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                const engine::Color color = pattern(centre);
                engine::Color& pixel = _pixels[static_cast<std::size_t>(y * _width + x)];
                pixel = Over(color.WithAlpha(color.a * coverage), pixel);
            }
        }
    }
}

// Overwrites pixels without blending, so it belongs before any Paint whose result should stay.
void PixelCanvas::Fill(const std::function<engine::Color(engine::Vector2 uv)>& colorAt) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            _pixels[static_cast<std::size_t>(y * _width + x)] = colorAt(engine::Vector2(
                (x + 0.5f) / static_cast<float>(_width), (y + 0.5f) / static_cast<float>(_height)));
        }
    }
}

std::vector<std::uint8_t> PixelCanvas::Rgba() const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(_pixels.size() * 4);
    for (const engine::Color& pixel : _pixels) {
        rgba.insert(rgba.end(), {Byte(pixel.r), Byte(pixel.g), Byte(pixel.b), Byte(pixel.a)});
    }
    return rgba;
}

engine::TexturePtr PixelCanvas::Painted(int width, int height, std::string name,
                                        std::function<void(PixelCanvas& canvas)> paint) {
    return std::make_shared<engine::Texture>(
        width, height,
        [width, height, paint = std::move(paint)] {
            PixelCanvas canvas(width, height);
            paint(canvas);
            return canvas.Rgba();
        },
        std::move(name));
}

float PixelCanvas::Circle(engine::Vector2 pixel, engine::Vector2 center, float radius) {
    return glm::length(pixel - center) - radius;
}

float PixelCanvas::RoundedRect(engine::Vector2 pixel, engine::Vector2 center, engine::Vector2 half,
                               float radius) {
    // Folding by abs lets one corner stand for all four. Outside, the length of the positive part
    // measures the distance; inside, the larger negative component does.
    const engine::Vector2 q = glm::abs(pixel - center) - half + engine::Vector2(radius);
    return glm::length(glm::max(q, engine::Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
           radius;
}

}  // namespace game
