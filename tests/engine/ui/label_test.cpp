/*
 * Checks how labels turn text into glyph quads: the number of characters, their placement and
 * colours, and which font atlas they are drawn from. The fixture adds a label of size 40 in a 600
 * x 200 rect, and after Draw the helpers read the single batch it should produce. Text is
 * rasterised at one of a limited set of sizes, chosen from the font size times the scale on
 * screen, and the quads are scaled to fit. Tests therefore compare the batch's image with the
 * atlas for an expected pixel size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/shadow.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class LabelTest : public UiFixture {
protected:
    Label& AddLabel(const std::string& text, Vector2 size = {600, 200}) {
        auto& label = Element("label", size).AddComponent<Label>();
        label.FontSize = 40;
        label.SetText(text);
        return label;
    }

    // Call this after a Draw that leaves something in the list. The check records a failure but
    // does not stop, and front() must not be called on an empty list.
    const DrawBatch2D& TextBatch() const {
        EXPECT_EQ(List.Batches().size(), 1u);
        return List.Batches().front();
    }

    // Left, bottom, right, top of everything drawn, in pixels.
    Vector4 Bounds() const {
        // Starts inside out, so the first vertex replaces all four values.
        Vector4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (const Vertex2D& v : TextBatch().Triangles) {
            b = {std::min(b.x, v.Position.x), std::min(b.y, v.Position.y),
                 std::max(b.z, v.Position.x), std::max(b.w, v.Position.y)};
        }
        return b;
    }
};

// Spaces and line breaks take no quad, so "X3 NET HIT!" counts 9 of its 11 characters. The two
// bytes of an accented letter in UTF-8 count as one, and a byte that is not valid UTF-8 still
// counts and is drawn as one.
TEST_F(LabelTest, CountsVisibleCharactersAndDrawsOneQuadEach) {
    struct Case {
        const char* Text;
        int Count;
    };
    for (const Case& c : {Case{"", 0}, Case{"+128", 4}, Case{"X3 NET HIT!", 9}, Case{"A\nB", 2},
                          Case{"caf\xC3\xA9", 4}, Case{"bad\xFF", 4}}) {
        Label& label = AddLabel(c.Text);
        EXPECT_EQ(label.CharacterCount(), c.Count) << c.Text;
        Draw();
        EXPECT_EQ(TriangleCount(), c.Count * 2) << c.Text;
        // Removed so that the next case's triangle count does not include this label.
        TheScene.DestroyImmediate(label.Object());
    }
}

TEST_F(LabelTest, EachNewTextIsDrawnInTheNextFrame) {
    Label& label = AddLabel("00:43(+1)");
    for (const char* text : {"00:42(+1)", "MAX", "caf\xC3\xA9 au lait", "7"}) {
        label.SetText(text);
        Draw();
        EXPECT_EQ(label.Text(), text);
        // The texts grow and shrink, so quads left over from a longer text would show up here as
        // too many triangles.
        EXPECT_EQ(TriangleCount(), label.CharacterCount() * 2) << text;
    }
    EXPECT_EQ(label.CharacterCount(), 1);
}

TEST_F(LabelTest, TextUsesTheCoverageAtlasOfTheDefaultFont) {
    AddLabel("Hi");
    Draw();
    EXPECT_TRUE(TextBatch().AlphaIsCoverage);
    EXPECT_EQ(TextBatch().Image, Ui.RegularFont().Atlas(Font::RasterSize(40)));
    EXPECT_EQ(TextBatch().Image->Format(), TextureFormat::Alpha8);
}

TEST_F(LabelTest, AlignmentShiftsTheText) {
    Label& label = AddLabel("Score");
    Draw();
    const Vector4 centred = Bounds();
    // The rect spans 240 to 840 across and 860 to 1060 up, so its middle is (540, 960).
    EXPECT_NEAR((centred.x + centred.z) * 0.5f, 540, 3);
    EXPECT_NEAR((centred.y + centred.w) * 0.5f, 960, 12);

    label.Horizontal = HorizontalAlign::Left;
    label.Vertical = VerticalAlign::Top;
    Draw();
    const Vector4 topLeft = Bounds();
    EXPECT_NEAR(topLeft.x, 240, 4);  // the rect's left edge
    EXPECT_LT(topLeft.w, 1060.01f);  // below the rect's top edge
    EXPECT_GT(topLeft.w, 1040);

    label.Horizontal = HorizontalAlign::Right;
    label.Vertical = VerticalAlign::Bottom;
    Draw();
    const Vector4 bottomRight = Bounds();
    EXPECT_NEAR(bottomRight.z, 840, 4);
    EXPECT_GT(bottomRight.y, 859.99f);
    // Alignment may move the text but not change its width.
    EXPECT_NEAR(bottomRight.z - bottomRight.x, topLeft.z - topLeft.x, 0.01f);
}

TEST_F(LabelTest, LineBreakStacksLines) {
    Label& label = AddLabel("A\nA");
    Draw();
    const auto& triangles = TextBatch().Triangles;
    ASSERT_EQ(triangles.size(), 12u);
    EXPECT_NEAR(triangles[0].Position.x, triangles[6].Position.x, 1e-3f);
    // Both lines hold the same letter, so the distance between matching corners is exactly one
    // line height, with the first line on top.
    EXPECT_NEAR(triangles[0].Position.y - triangles[6].Position.y,
                Ui.RegularFont().LineHeight(label.FontSize), 1e-3f);
}

TEST_F(LabelTest, CharacterColoursApplyPerCharacterAndResetWithNewText) {
    Label& label = AddLabel("a b");
    label.Color = Color::White();
    // Indices count visible characters, not positions in the string: in "a b" index 1 is the b,
    // and index 2 is already out of range.
    label.SetCharacterColor(1, {1, 0, 0, 1});
    EXPECT_EQ(label.GetCharacterColor(0), Color::White());
    EXPECT_EQ(label.GetCharacterColor(1), (Color{1, 0, 0, 1}));
    Draw();
    EXPECT_EQ(TextBatch().Triangles[0].Tint, Color::White());
    EXPECT_EQ(TextBatch().Triangles[6].Tint, (Color{1, 0, 0, 1}));
    EXPECT_THROW(label.SetCharacterColor(2, Color::Black()), std::out_of_range);
    EXPECT_THROW(label.GetCharacterColor(-1), std::out_of_range);

    // Setting the same text again keeps the colours; only a different text drops them.
    label.SetText("a b");
    EXPECT_EQ(label.GetCharacterColor(1), (Color{1, 0, 0, 1}));
    label.SetText("c d");
    EXPECT_EQ(label.GetCharacterColor(1), Color::White());
}

TEST_F(LabelTest, AtlasFollowsTheDrawnPixelSize) {
    Label& label = AddLabel("8");
    // Large enough that a glyph box's rounding to whole raster pixels stays small beside it.
    label.FontSize = 100;
    Draw(540, 960);
    // 100 units at scale 0.5 are 50 pixels. Further down, the doubled transform at scale 1 gives
    // 200, so both the window and the transform count.
    EXPECT_EQ(TextBatch().Image, Ui.RegularFont().Atlas(Font::RasterSize(50)));
    label.GetTransform().SetLocalScale({2, 2, 1});
    Draw(1080, 1920);
    EXPECT_EQ(TextBatch().Image, Ui.RegularFont().Atlas(Font::RasterSize(200)));
    // The glyph is drawn the same size in units whatever the atlas.
    label.GetTransform().SetLocalScale({1, 1, 1});
    Draw(540, 960);
    const Vector4 small = Bounds();
    Draw(1080, 1920);
    const Vector4 large = Bounds();
    EXPECT_NEAR((large.w - large.y) / (small.w - small.y), 2.0f, 0.1f);
}

TEST_F(LabelTest, TextIsDrawnFromTheNextLargerOfAFewRasterSizes) {
    struct Case {
        float Pixels;
        int Raster;
    };
    // Zero, negative and NaN sizes get the smallest raster, 8, and anything huge gets the largest,
    // 256. A size just above a step moves to the next one: 16.01 is drawn from 19.
    for (const Case& c : {Case{0.0f, 8}, Case{-3.0f, 8}, Case{std::nanf(""), 8}, Case{16.0f, 16},
                          Case{16.01f, 19}, Case{20.4f, 23}, Case{255.5f, 256}, Case{1e9f, 256}}) {
        EXPECT_EQ(Font::RasterSize(c.Pixels), c.Raster) << c.Pixels;
    }
    for (float pixels = 8.0f; pixels <= 256.0f; pixels += 0.25f) {
        const int raster = Font::RasterSize(pixels);
        EXPECT_GE(static_cast<float>(raster), pixels);
        // A glyph is never enlarged, and shrinks by at most a fifth: 16.01 / 19 is about 0.84.
        EXPECT_GE(pixels / static_cast<float>(raster), 0.8f) << pixels << " scaled too far";
    }
}

TEST_F(LabelTest, TextOfAnySizeKeepsItsLayoutAndScalesItsGlyphs) {
    Label& label = AddLabel("Hi");
    Draw();
    const Vector4 at40 = Bounds();
    // Since both sizes share an atlas, the growth of 44 / 40 = 1.1 must come from scaling the
    // quads alone.
    label.FontSize = 44;  // drawn from the same raster size
    Draw();
    const Vector4 at44 = Bounds();
    EXPECT_EQ(Font::RasterSize(40), Font::RasterSize(44));
    EXPECT_NEAR((at44.w - at44.y) / (at40.w - at40.y), 44.0f / 40.0f, 0.01f);
    EXPECT_NEAR((at44.z - at44.x) / (at40.z - at40.x), 44.0f / 40.0f, 0.01f);
}

TEST_F(LabelTest, GlyphsAreOnlyPlacedUntilTheAtlasIsUploaded) {
    AddLabel("Hello");
    Draw();
    // Refers into the draw list, so it stays valid only until the list is next changed.
    const TexturePtr& atlas = TextBatch().Image;
    ASSERT_NE(atlas->Regions(), nullptr);
    EXPECT_TRUE(atlas->Pixels().empty());
    // "H", "e", "l", "o" beside the ten digits every atlas starts with.
    ASSERT_EQ(atlas->Regions()->Count(), 14u);
    std::vector<std::uint8_t> alpha;
    // Paints the last region on request, giving one byte of coverage per pixel of its rect.
    const TextureRect rect = atlas->Regions()->Paint(atlas->Regions()->Count() - 1, alpha);
    ASSERT_EQ(alpha.size(), static_cast<std::size_t>(rect.Width * rect.Height));
    EXPECT_GT(*std::max_element(alpha.begin(), alpha.end()), 200) << "the glyph has no ink";
    EXPECT_LE(rect.X + rect.Width, atlas->Width());
    EXPECT_LE(rect.Y + rect.Height, atlas->Height());
}

TEST_F(LabelTest, BoldUsesTheBoldFontAndShadowsKeepCharacterCount) {
    Label& label = AddLabel("Go");
    label.Bold = true;
    label.Object().AddComponent<Shadow>();
    Draw();
    // Shadow and text use the same atlas and so share one batch, which TextBatch relies on.
    EXPECT_EQ(TextBatch().Image, Ui.BoldFont().Atlas(Font::RasterSize(40)));
    // Two letters, each drawn once as shadow and once as text, at two triangles a quad. The shadow
    // adds triangles but no characters.
    EXPECT_EQ(TriangleCount(), 8);
}

TEST(FontTest, MissingOrBrokenFileIsAClearError) {
    EXPECT_THROW(Font("/nonexistent/font.ttf"), std::runtime_error);
    // A file that can be read but holds no font must fail in the same way as a missing one.
    EXPECT_THROW(Font("/etc/passwd"), std::runtime_error);
}

}  // namespace
}  // namespace engine
