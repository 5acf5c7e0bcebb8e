/*
 * Converts between PixelImage and PNG files, reporting failure by exceptions that name the path.
 */
#include "engine/render/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/regular_file.h"

namespace engine {

namespace {

// The encoder may deliver its output in several pieces, so each is appended to the string behind
// context.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

void WritePng(const std::filesystem::path& path, const PixelImage& image) {
    const std::size_t expected = static_cast<std::size_t>(image.Width) * image.Height * 4;
    // The encoder reads Width * Height * 4 bytes from the buffer, so sizes that disagree are
    // refused first.
    if (image.Width <= 0 || image.Height <= 0 || image.Rgba.size() != expected) {
        throw std::runtime_error("cannot write " + path.string() + ": no frame was captured");
    }
    std::vector<std::uint8_t> opaque = image.Rgba;
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    // Encoded first, so a file is only opened with every byte of it in hand.
    std::string encoded;
    if (stbi_write_png_to_func(AppendBytes, &encoded, image.Width, image.Height, 4, opaque.data(),
                               image.Width * 4) == 0) {
        throw std::runtime_error("cannot write " + path.string() + ": the image cannot be encoded");
    }
    WriteWholeFile(path, encoded);
}

PixelImage ReadPng(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Owned from the start, so the pixels are freed even if copying them throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("cannot read " + path.string() + ": " + stbi_failure_reason());
    }
    const auto* begin = pixels.get();
    // Four channels were requested, so the size uses 4 whatever count the file itself has.
    return {width, height, {begin, begin + static_cast<std::size_t>(width) * height * 4}};
}

}  // namespace engine
