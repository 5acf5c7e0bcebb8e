#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kPadding = 1;
// Four raster sizes to an octave, 8 to 256 pixels: a label drawn at any size in between uses
// the next larger one, at most a fifth smaller than it was rasterised.
constexpr int kRasterSizes[] = {8,  10, 11, 13, 16,  19,  23,  27,  32,  38, 45,
                                54, 64, 76, 91, 108, 128, 152, 181, 215, 256};

// The font file and stb's view of it, shared with the atlases' textures, which may outlive the
// font while a drawn frame still holds them.
struct FontFace {
    std::vector<unsigned char> Data;
    stbtt_fontinfo Info{};
};

struct StoredGlyph {
    int X = 0;
    int Y = 0;  // top row in the atlas
    int Width = 0;
    int Height = 0;
    UiRect Box;
};

// The glyphs placed in one atlas texture, rasterised only when the texture is uploaded, so
// nothing of their pixels stays in memory, and nothing is rasterised at all headless.
class GlyphRegions final : public TextureRegions {
public:
    GlyphRegions(std::shared_ptr<const FontFace> face, float scale)
        : _face(std::move(face)), _scale(scale) {}

    void Add(char32_t codepoint, const StoredGlyph& glyph) {
        _placed.push_back({codepoint, {glyph.X, glyph.Y, glyph.Width, glyph.Height}});
    }
    std::size_t Count() const override { return _placed.size(); }
    TextureRect Paint(std::size_t index, std::vector<std::uint8_t>& alpha) const override {
        const auto& [codepoint, rect] = _placed[index];
        alpha.resize(static_cast<std::size_t>(rect.Width) * static_cast<std::size_t>(rect.Height));
        stbtt_MakeCodepointBitmap(&_face->Info, alpha.data(), rect.Width, rect.Height, rect.Width,
                                  _scale, _scale, static_cast<int>(codepoint));
        return rect;
    }

private:
    std::shared_ptr<const FontFace> _face;
    float _scale;
    std::vector<std::pair<char32_t, TextureRect>> _placed;
};

// Glyphs of one pixel size packed in shelves; the atlas doubles its height when full and keeps
// every glyph's pixel position, so only the uvs of later lookups change. A grown atlas gets a new
// texture, which paints every glyph again; the old one stays as it was.
struct SizeAtlas {
    float Scale = 1.0f;
    int Width = 0;
    int Height = 0;
    int ShelfX = kPadding;
    int ShelfY = kPadding;
    int ShelfHeight = 0;
    std::unordered_map<char32_t, StoredGlyph> Glyphs;
    std::shared_ptr<GlyphRegions> Regions;
    TexturePtr Texture;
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
    std::shared_ptr<FontFace> Face = std::make_shared<FontFace>();
    float EmScale = 1.0f;  // font units per em to 1
    int Ascent = 0;
    int Descent = 0;
    int LineGap = 0;
    mutable std::map<int, SizeAtlas> Atlases;
    mutable std::uint64_t Generation = 0;

    const stbtt_fontinfo& Info() const { return Face->Info; }

    SizeAtlas& AtlasFor(int pixelSize) const {
        auto [found, added] = Atlases.try_emplace(pixelSize);
        SizeAtlas& atlas = found->second;
        if (added) {
            atlas.Scale = stbtt_ScaleForMappingEmToPixels(&Info(), static_cast<float>(pixelSize));
            atlas.Width = std::clamp(NextPowerOfTwo(pixelSize * 12), 64, 2048);
            atlas.Height = NextPowerOfTwo(pixelSize * 2 + 2 * kPadding);
            atlas.Regions = std::make_shared<GlyphRegions>(Face, atlas.Scale);
            // Counters and scores change while nothing else does; their digits are placed now so
            // a new number costs no new glyph in the frame that shows it.
            for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
                Place(atlas, digit);
            }
        }
        return atlas;
    }

    void Grow(SizeAtlas& atlas) const {
        ++Generation;
        atlas.Height *= 2;
        atlas.Regions = std::make_shared<GlyphRegions>(*atlas.Regions);
        atlas.Texture.reset();
    }

    const StoredGlyph& Place(SizeAtlas& atlas, char32_t codepoint) const {
        if (auto found = atlas.Glyphs.find(codepoint); found != atlas.Glyphs.end()) {
            return found->second;
        }
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&Info(), static_cast<int>(codepoint), atlas.Scale, atlas.Scale,
                                    &x0, &y0, &x1, &y1);
        StoredGlyph glyph;
        glyph.Width = std::min(std::max(x1 - x0, 0), atlas.Width - 2 * kPadding);
        glyph.Height = std::max(y1 - y0, 0);
        glyph.Box = {{static_cast<float>(x0), static_cast<float>(-y1)},
                     {static_cast<float>(glyph.Width), static_cast<float>(glyph.Height)}};
        if (glyph.Width > 0 && glyph.Height > 0) {
            PlaceOnShelf(atlas, glyph);
            atlas.Regions->Add(codepoint, glyph);
            ++Generation;
        }
        return atlas.Glyphs.emplace(codepoint, glyph).first->second;
    }

    void PlaceOnShelf(SizeAtlas& atlas, StoredGlyph& glyph) const {
        if (atlas.ShelfX + glyph.Width + kPadding > atlas.Width) {
            atlas.ShelfX = kPadding;
            atlas.ShelfY += atlas.ShelfHeight + kPadding;
            atlas.ShelfHeight = 0;
        }
        while (atlas.ShelfY + glyph.Height + kPadding > atlas.Height) {
            Grow(atlas);
        }
        glyph.X = atlas.ShelfX;
        glyph.Y = atlas.ShelfY;
        atlas.ShelfX += glyph.Width + kPadding;
        atlas.ShelfHeight = std::max(atlas.ShelfHeight, glyph.Height);
    }

    const TexturePtr& Texture(SizeAtlas& atlas) const {
        if (!atlas.Texture) {
            atlas.Texture = std::make_shared<engine::Texture>(atlas.Width, atlas.Height,
                                                              atlas.Regions, "font atlas");
        }
        return atlas.Texture;
    }
};

Font::Font(const std::string& path) : _impl(std::make_unique<Impl>()) {
    FontFace& face = *_impl->Face;
    face.Data = ReadFile(path);
    const int offset = stbtt_GetFontOffsetForIndex(face.Data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face.Info, face.Data.data(), offset) == 0) {
        throw std::runtime_error("Font: '" + path + "' is not a TrueType font");
    }
    _impl->EmScale = stbtt_ScaleForMappingEmToPixels(&face.Info, 1.0f);
    stbtt_GetFontVMetrics(&face.Info, &_impl->Ascent, &_impl->Descent, &_impl->LineGap);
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
    stbtt_GetCodepointHMetrics(&_impl->Info(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * _impl->EmScale * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_impl->Info(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           _impl->EmScale * size;
}

AtlasGlyph Font::Glyph(char32_t codepoint, int pixelSize) const {
    SizeAtlas& atlas = _impl->AtlasFor(pixelSize);
    const StoredGlyph& glyph = _impl->Place(atlas, codepoint);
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

std::uint64_t Font::Generation() const {
    return _impl->Generation;
}

// The reference is to the atlas's own pointer, which a later Glyph call may reset by growing the
// atlas; copy it to keep the texture.
const TexturePtr& Font::Atlas(int pixelSize) const {
    return _impl->Texture(_impl->AtlasFor(pixelSize));
}

int Font::RasterSize(float pixels) {
    const int* const end = std::end(kRasterSizes);
    const int* const found =
        std::isfinite(pixels)
            ? std::find_if(std::begin(kRasterSizes), end,
                           [pixels](int size) { return static_cast<float>(size) >= pixels; })
            : std::begin(kRasterSizes);
    return found != end ? *found : *(end - 1);
}

}  // namespace engine
