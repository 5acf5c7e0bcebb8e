#pragma once
// Mip levels averaged on the CPU. A software rasteriser runs glGenerateMipmap as draws with
// programs it compiles for every new context, which made up a quarter of the first frame.

#include <cstdint>
#include <span>

#include "engine/render/png_file.h"

namespace engine {

// The next smaller level of an RGBA image (rows top first): half its size rounded down, at
// least 1 x 1, each texel the bilinear sample of the image at its centre, as GL filters one
// level from the one above.
PixelImage HalvedImage(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
