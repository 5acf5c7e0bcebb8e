/*
 * Reads a font file, answers layout metrics and fills one glyph atlas per pixel size on demand.
 * Glyph finds or creates the atlas, rasterises a codepoint at its first use and returns its box
 * and texture coordinates. Atlas then uploads the pixels gathered so far, so glyphs added between
 * two calls share one upload. The metrics work from font units and never touch the atlases. A
 * lookup may make an atlas taller, which changes the coordinates and the texture that belong to
 * it.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kMinRasterSize = 4;
constexpr int kMaxRasterSize = 256;
constexpr int kPadding = 1;

struct StoredGlyph {
    int X = 0;
    int Y = 0;  // top row in the atlas
    int Width = 0;
    int Height = 0;
    UiRect Box;
};

// Glyphs of one pixel size packed in shelves; the atlas doubles its height when full and keeps
// every glyph's pixel position, so only the uvs of later lookups change.
struct SizeAtlas {
    float Scale = 1.0f;
    int Width = 0;
    int Height = 0;
    int ShelfX = kPadding;
    int ShelfY = kPadding;
    int ShelfHeight = 0;
    std::vector<std::uint8_t> Pixels;
    std::unordered_map<char32_t, StoredGlyph> Glyphs;
    TexturePtr Texture;
    bool Stale = true;
};

// Opens at the end so that tellg gives the size to allocate before reading from the start.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        throw std::runtime_error("Font: cannot open '" + path + "'");
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()),
                   static_cast<std::streamsize>(data.size()))) {
        throw std::runtime_error("Font: cannot read '" + path + "'");
    }
    return data;
}

// Gives the smallest power of two not below value: 33 gives 64, 64 stays 64, and 1 or less gives
// 1.
int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

}  // namespace

struct Font::Impl {
    // Info points into these bytes, so they must stay in place and unchanged as long as Info is
    // used.
    std::vector<unsigned char> Data;
    stbtt_fontinfo Info{};
    float EmScale = 1.0f;  // font units per em to 1
    int Ascent = 0;
    int Descent = 0;
    int LineGap = 0;
    mutable std::map<int, SizeAtlas> Atlases;
    mutable std::vector<unsigned char> Coverage;  // one glyph's raster, reused

    // The map keeps its entries in place, so the returned reference stays valid when atlases of
    // other sizes are added.
    SizeAtlas& AtlasFor(int pixelSize) const {
        auto [found, added] = Atlases.try_emplace(pixelSize);
        SizeAtlas& atlas = found->second;
        if (added) {
            atlas.Scale = stbtt_ScaleForMappingEmToPixels(&Info, static_cast<float>(pixelSize));
            // Room for about twelve ems a row: size 20 gives 240, rounded to 256, while size 256
            // would give 4096 and is held at 2048.
            atlas.Width = std::clamp(NextPowerOfTwo(pixelSize * 12), 64, 2048);
            atlas.Height = NextPowerOfTwo(pixelSize * 2 + 2 * kPadding);
            atlas.Pixels.assign(static_cast<std::size_t>(atlas.Width * atlas.Height) * 4, 0);
            // Counters and scores change while nothing else does; their digits are drawn now so
            // a new number costs no rasterising in the frame that shows it.
            for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
                Rasterise(atlas, digit);
            }
        }
        return atlas;
    }

    // Rows are stored one after another and the width stays fixed, so a longer buffer leaves old
    // pixels where they were. The texture is dropped because it has the old height; the next
    // Texture call makes a new one.
    void Grow(SizeAtlas& atlas) const {
        atlas.Height *= 2;
        atlas.Pixels.resize(static_cast<std::size_t>(atlas.Width * atlas.Height) * 4, 0);
        atlas.Texture.reset();
        atlas.Stale = true;
    }

    const StoredGlyph& Rasterise(SizeAtlas& atlas, char32_t codepoint) const {
        if (auto found = atlas.Glyphs.find(codepoint); found != atlas.Glyphs.end()) {
            return found->second;
        }
        const int cp = static_cast<int>(codepoint);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&Info, cp, atlas.Scale, atlas.Scale, &x0, &y0, &x1, &y1);
        StoredGlyph glyph;
        // The cap leaves padding on both sides, so even the widest glyph fits on an empty shelf.
        glyph.Width = std::min(std::max(x1 - x0, 0), atlas.Width - 2 * kPadding);
        glyph.Height = std::max(y1 - y0, 0);
        // stb_truetype counts y downwards from the baseline, so the bottom edge is negated: y0 =
        // -14 and y1 = 4 give a box from -4 to 14.
        glyph.Box = {{static_cast<float>(x0), static_cast<float>(-y1)},
                     {static_cast<float>(glyph.Width), static_cast<float>(glyph.Height)}};
        // A glyph without ink, such as a space, takes no atlas room but is still stored, so it is
        // measured once.
        if (glyph.Width > 0 && glyph.Height > 0) {
            Place(atlas, glyph);
            Draw(atlas, glyph, cp);
        }
        return atlas.Glyphs.emplace(codepoint, glyph).first->second;
    }

    // Fills the current shelf from left to right and opens a new one below when the glyph and its
    // padding don't fit. In a 64-wide atlas at ShelfX 50, a width of 13 fits and 14 starts a new
    // shelf.
    void Place(SizeAtlas& atlas, StoredGlyph& glyph) const {
        if (atlas.ShelfX + glyph.Width + kPadding > atlas.Width) {
            atlas.ShelfX = kPadding;
            atlas.ShelfY += atlas.ShelfHeight + kPadding;
            atlas.ShelfHeight = 0;
        }
        // Runs after the shelf is chosen, since that may move ShelfY; it loops because one
        // doubling may not be enough for a tall glyph.
        while (atlas.ShelfY + glyph.Height + kPadding > atlas.Height) {
            Grow(atlas);
        }
        glyph.X = atlas.ShelfX;
        glyph.Y = atlas.ShelfY;
        atlas.ShelfX += glyph.Width + kPadding;
        atlas.ShelfHeight = std::max(atlas.ShelfHeight, glyph.Height);
    }

    void Draw(SizeAtlas& atlas, const StoredGlyph& glyph, int codepoint) const {
        std::vector<unsigned char>& coverage = Coverage;
        coverage.resize(static_cast<std::size_t>(glyph.Width * glyph.Height));
        stbtt_MakeCodepointBitmap(&Info, coverage.data(), glyph.Width, glyph.Height, glyph.Width,
                                  atlas.Scale, atlas.Scale, codepoint);
        for (int row = 0; row < glyph.Height; ++row) {
            const int atlasRow = glyph.Y + row;
            for (int column = 0; column < glyph.Width; ++column) {
                const std::size_t at =
                    (static_cast<std::size_t>(atlasRow) * atlas.Width + glyph.X + column) * 4;
                // Colour is plain white and the coverage goes into alpha, so the drawing colour
                // can tint the glyph.
                atlas.Pixels[at] = atlas.Pixels[at + 1] = atlas.Pixels[at + 2] = 255;
                atlas.Pixels[at + 3] =
                    coverage[static_cast<std::size_t>(row * glyph.Width + column)];
            }
        }
        atlas.Stale = true;
    }

    const TexturePtr& Texture(SizeAtlas& atlas) const {
        if (!atlas.Texture) {
            atlas.Texture = std::make_shared<engine::Texture>(atlas.Width, atlas.Height,
                                                              atlas.Pixels, "font atlas");
        } else if (atlas.Stale) {
            // The size still matches here, because Grow drops the texture whenever the height
            // changes.
            atlas.Texture->SetPixels(atlas.Pixels);
        }
        atlas.Stale = false;
        return atlas.Texture;
    }
};

Font::Font(const std::string& path) : _impl(std::make_unique<Impl>()) {
    _impl->Data = ReadFile(path);
    // Index 0 picks the first font when the file is a collection.
    const int offset = stbtt_GetFontOffsetForIndex(_impl->Data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&_impl->Info, _impl->Data.data(), offset) == 0) {
        throw std::runtime_error("Font: '" + path + "' is not a TrueType font");
    }
    _impl->EmScale = stbtt_ScaleForMappingEmToPixels(&_impl->Info, 1.0f);
    stbtt_GetFontVMetrics(&_impl->Info, &_impl->Ascent, &_impl->Descent, &_impl->LineGap);
}

// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
Font::~Font() = default;

float Font::Ascent(float size) const {
    return static_cast<float>(_impl->Ascent) * _impl->EmScale * size;
}

float Font::Descent(float size) const {
    return static_cast<float>(_impl->Descent) * _impl->EmScale * size;
}

float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds its depth: 800, -200 and a gap of 100 at 1000
    // units per em give 22 for size 20.
    return static_cast<float>(_impl->Ascent - _impl->Descent + _impl->LineGap) * _impl->EmScale *
           size;
}

float Font::Advance(char32_t codepoint, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&_impl->Info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * _impl->EmScale * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_impl->Info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           _impl->EmScale * size;
}

AtlasGlyph Font::Glyph(char32_t codepoint, int pixelSize) const {
    SizeAtlas& atlas = _impl->AtlasFor(pixelSize);
    // Must come before the texel size is computed, since rasterising may double the atlas height.
    const StoredGlyph& glyph = _impl->Rasterise(atlas, codepoint);
    const Vector2 texel(1.0f / static_cast<float>(atlas.Width),
                        1.0f / static_cast<float>(atlas.Height));
    // Texture row r sits at v = r / height and glyph rows are stored top first, so the bottom
    // of the box maps to the larger v.
    const Vector2 uvMin(static_cast<float>(glyph.X) * texel.x,
                        static_cast<float>(glyph.Y + glyph.Height) * texel.y);
    const Vector2 uvSize(static_cast<float>(glyph.Width) * texel.x,
                         -static_cast<float>(glyph.Height) * texel.y);
    return {{uvMin, uvSize}, glyph.Box};
}

// The reference is to the atlas's own pointer, which a later Glyph call may reset by growing the
// atlas; copy it to keep the texture.
const TexturePtr& Font::Atlas(int pixelSize) const {
    return _impl->Texture(_impl->AtlasFor(pixelSize));
}

int Font::RasterSize(float pixels) {
    // NaN and infinities also end up at the smallest size.
    if (!std::isfinite(pixels) || pixels <= kMinRasterSize) {
        return kMinRasterSize;
    }
    const int whole =
        static_cast<int>(std::lround(std::min(pixels, static_cast<float>(kMaxRasterSize))));
    // The step is 1 below 32, 2 from 32, 4 from 64, 8 from 128 and 16 at 256.
    const int step = std::max(1, NextPowerOfTwo(whole + 1) / 32);
    // Rounds to the nearest step, halves upwards: 101 becomes 100 and 102 becomes 104.
    return std::clamp((whole + step / 2) / step * step, kMinRasterSize, kMaxRasterSize);
}

}  // namespace engine
