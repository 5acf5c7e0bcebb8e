/*
 * Shrinks an RGBA image by one mip level with bilinear sampling. For each output row and column
 * TapAt picks two source texels and a weight; Mix then blends across both rows and finally between
 * them, one channel at a time.
 */
#include "engine/render/mip_levels.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The two texels of a row or column `from` long around the centre of texel `index` of one `to`
// long, and the weight of the second.
struct Tap {
    int First = 0;
    int Second = 0;
    float Weight = 0.0f;
};

// Maps the centre of the output texel into source coordinates. From 5 to 2, index 0 gives 0.5 * 5
// / 2 - 0.5 = 0.75, so texels 0 and 1 with weight 0.75; from 4 to 2 it gives 0.5, a plain average.
Tap TapAt(int index, int from, int to) {
    const float at =
        (static_cast<float>(index) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) -
        0.5f;
    const float below = std::floor(at);
    const int first = std::clamp(static_cast<int>(below), 0, from - 1);
    // A side one texel long stays one long, and both taps then fall on texel 0.
    return {first, std::min(first + 1, from - 1), at - below};
}

float Mix(float a, float b, float weight) {
    return a + (b - a) * weight;
}

}  // namespace

PixelImage HalvedImage(int width, int height, std::span<const std::uint8_t> rgba) {
    PixelImage half{std::max(width / 2, 1), std::max(height / 2, 1), {}};
    half.Rgba.resize(static_cast<std::size_t>(half.Width) * static_cast<std::size_t>(half.Height) *
                     4u);
    // Reads by row, column and channel, so rgba must hold width * height * 4 bytes.
    const auto texel = [&](int x, int y, int channel) {
        return static_cast<float>(
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                     4u +
                 static_cast<std::size_t>(channel)]);
    };
    std::size_t out = 0;
    for (int y = 0; y < half.Height; ++y) {
        const Tap row = TapAt(y, height, half.Height);
        for (int x = 0; x < half.Width; ++x) {
            const Tap column = TapAt(x, width, half.Width);
            for (int channel = 0; channel < 4; ++channel) {
                const float top = Mix(texel(column.First, row.First, channel),
                                      texel(column.Second, row.First, channel), column.Weight);
                const float bottom = Mix(texel(column.First, row.Second, channel),
                                         texel(column.Second, row.Second, channel), column.Weight);
                // Rounded half up: the values are never negative.
                half.Rgba[out++] = static_cast<std::uint8_t>(Mix(top, bottom, row.Weight) + 0.5f);
            }
        }
    }
    return half;
}

}  // namespace engine
