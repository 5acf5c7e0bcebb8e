#pragma once
// A texture as the renderer sees it: RGBA8 pixels kept in memory (made when first needed, if
// given as a painter), or one channel of alpha that only the GPU holds, painted into it a
// region at a time (glyph atlases). The renderer uploads it when it is first drawn and again
// whenever it changes. Headless runs never upload anything, so there a painted picture that is
// never read is never painted and a texture of regions never has pixels.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { Rgba8, Alpha8 };

// Texels of a texture, counted from its top-left.
struct TextureRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The pixels of an alpha texture: regions that are only ever added, painted on demand.
class TextureRegions {
public:
    virtual ~TextureRegions() = default;
    virtual std::size_t Count() const = 0;
    // Paints region `index` into `alpha` (resized to one byte a texel, rows top first) and
    // returns where in the texture it goes.
    virtual TextureRect Paint(std::size_t index, std::vector<std::uint8_t>& alpha) const = 0;
};

class Texture {
public:
    // Makes RGBA pixels, width x height of them, rows top first.
    using Painter = std::function<std::vector<std::uint8_t>()>;

    // Throws std::invalid_argument unless the size is positive and rgba holds its pixels.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    // Pixels that `paint` makes when they are first needed; it is called at most once. Throws
    // std::invalid_argument for a size that is not positive, and at that first need for pixels
    // that do not match the size.
    Texture(int width, int height, Painter paint, std::string name = {});
    // An alpha texture whose pixels come from the regions; drawn white with their alpha by the
    // 2D overlay's program.
    Texture(int width, int height, std::shared_ptr<const TextureRegions> regions,
            std::string name = {});

    // A 1 x 1 opaque white texture shared by everything that needs "no texture".
    static const std::shared_ptr<Texture>& White();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    TextureFormat Format() const { return _regions ? TextureFormat::Alpha8 : TextureFormat::Rgba8; }
    // Empty for an alpha texture.
    const std::vector<std::uint8_t>& Pixels() const;
    // Null for an RGBA texture.
    const TextureRegions* Regions() const { return _regions.get(); }
    // Replaces the pixels (same size) and marks the GPU copy stale; the copying form reuses the
    // texture's storage, so a texture redrawn from a buffer of its own allocates nothing.
    // Throws std::invalid_argument for an alpha texture.
    void SetPixels(std::vector<std::uint8_t>&& rgba);
    void SetPixels(const std::vector<std::uint8_t>& rgba);
    // Replaces the pixels by what `paint` makes when they are next needed.
    void PaintLater(Painter paint);
    // Grows on every change of the pixels; the renderer re-uploads when it differs.
    std::uint64_t Revision() const { return _revision; }

    // Linear filtering, with mipmaps for RGBA textures (alpha textures are drawn at most a
    // little smaller than painted), else nearest.
    bool Smooth = true;

private:
    void CheckTakesRgba() const;
    void CheckReplacement(const std::vector<std::uint8_t>& rgba) const;

    int _width;
    int _height;
    mutable std::vector<std::uint8_t> _rgba;
    mutable Painter _painter;
    std::shared_ptr<const TextureRegions> _regions;
    std::string _name;
    std::uint64_t _revision = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
