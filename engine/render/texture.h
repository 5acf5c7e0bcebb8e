#pragma once
// An RGBA8 image in memory; the renderer uploads it to the GPU when it is first drawn and
// again whenever its pixels change. Headless runs never upload anything.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});

    // A 1 x 1 opaque white texture shared by everything that needs "no texture".
    static const std::shared_ptr<Texture>& White();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    const std::vector<std::uint8_t>& Pixels() const { return _rgba; }
    // Replaces the pixels (same size) and marks the GPU copy stale; the copying form reuses the
    // texture's storage, so a texture redrawn from a buffer of its own allocates nothing.
    void SetPixels(std::vector<std::uint8_t>&& rgba);
    void SetPixels(const std::vector<std::uint8_t>& rgba);
    // Grows on every change of the pixels; the renderer re-uploads when it differs.
    std::uint64_t Revision() const { return _revision; }

    bool Smooth = true;  // linear filtering with mipmaps, else nearest

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
    std::string _name;
    std::uint64_t _revision = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
