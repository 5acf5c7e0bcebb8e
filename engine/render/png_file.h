#pragma once
// Pixels to and from PNG files (stb_image), for screenshots and the checks made on them.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// RGBA rows, top row first.
struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Written opaque, whatever alpha the frame left; throws std::runtime_error naming the path and
// the reason, leaving no regular file behind, when it cannot be written whole.
void WritePng(const std::filesystem::path& path, const PixelImage& image);
// Throws std::runtime_error naming the path when it is missing or not an image.
PixelImage ReadPng(const std::filesystem::path& path);

}  // namespace engine
