#pragma once
// A small RGBA picture painted on the CPU from signed-distance shapes, anti-aliased, so
// procedural textures and previews need no image files.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace game {

class PixelCanvas {
public:
    // Distance in pixels from a pixel centre to the shape's edge, negative inside; it may
    // change by at most one per pixel moved (a true distance, or a min / max of them).
    using Shape = std::function<float(engine::Vector2 pixel)>;

    PixelCanvas(int width, int height, const engine::Color& fill = engine::Color::Clear());

    int Width() const { return _width; }
    int Height() const { return _height; }

    // The colour at a pixel centre.
    using Pattern = std::function<engine::Color(engine::Vector2 pixel)>;

    // Blends the colour over the shape; feather widens the soft edge (in pixels).
    void Paint(const Shape& shape, const engine::Color& color, float feather = 1.0f);
    void Paint(const Shape& shape, const Pattern& pattern, float feather = 1.0f);
    // Sets every pixel from a function of its centre and its uv (0..1, v down the rows).
    void Fill(const std::function<engine::Color(engine::Vector2 uv)>& colorAt);

    std::vector<std::uint8_t> Rgba() const;

    // A texture of this size that `paint` paints on a clear canvas when it is first drawn, so a
    // picture never shown is never painted.
    static engine::TexturePtr Painted(int width, int height, std::string name,
                                      std::function<void(PixelCanvas& canvas)> paint);

    static float Circle(engine::Vector2 pixel, engine::Vector2 center, float radius);
    static float RoundedRect(engine::Vector2 pixel, engine::Vector2 center, engine::Vector2 half,
                             float radius);

private:
    static constexpr int kBlock = 8;

    void PaintBlock(int bx, int by, const Shape& shape, const Pattern& pattern, float feather);

    int _width;
    int _height;
    std::vector<engine::Color> _pixels;  // straight (not premultiplied) alpha
};

}  // namespace game
