#pragma once
// A TrueType font read with stb_truetype: metrics for layout, and glyphs placed on demand in one
// alpha atlas per raster size, a few sizes shared by every drawn size, so text stays crisp at
// any size. A glyph's pixels are rasterised only into the GPU's copy of its atlas.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// A glyph of an atlas: its place in the texture and its box relative to the pen, in pixels
// of the atlas's size (y up, baseline at 0).
struct AtlasGlyph {
    UiRect Uv;   // 0..1 in the atlas as it is at lookup; Min goes with the box's Min
    UiRect Box;  // empty for glyphs without ink (space)
};

class Font {
public:
    // Throws std::runtime_error when the file is missing or not a font.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Layout metrics for a font size (the em square), in the same units as the size.
    float Ascent(float size) const;
    float Descent(float size) const;  // negative, below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // The glyph at pixelSize (em in pixels); places it in that size's atlas at first use.
    AtlasGlyph Glyph(char32_t codepoint, int pixelSize) const;
    // Changes whenever any atlas of this font gains a glyph or grows.
    std::uint64_t Generation() const;
    // The atlas of a pixel size as it is now; it is replaced by a larger one when it fills up.
    const TexturePtr& Atlas(int pixelSize) const;

    // The raster size that text drawn this many pixels tall uses: the smallest raster size that
    // is at least as large (the largest beyond it), so text is only ever scaled down a little.
    static int RasterSize(float pixels);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
