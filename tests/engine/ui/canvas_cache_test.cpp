/*
 * Checks that the canvas reuses its geometry while nothing changes and rebuilds it when something
 * does. Each test draws a small tree of a panel with a label and a ring, copies the resulting
 * batches into a Drawn value, and compares it with the copy from another frame. The repaint
 * counters show how much work was done, which equal output can't reveal. They keep counting, so
 * the tests compare differences from a value read after an earlier Draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/button.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/shadow.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Every vertex drawn and its batch's image, to compare one frame's geometry with another's.
struct Drawn {
    // Pointers are compared by identity, so swapping a texture counts as a change even where the
    // vertices stay equal.
    std::vector<const Texture*> Images;
    // Compared exactly, without tolerance: reused geometry must match to the last bit.
    std::vector<float> Values;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

class CanvasCacheTest : public UiFixture {
protected:
    // The label and the ring are children of the panel, so moving or hiding the panel affects all
    // three elements.
    CanvasCacheTest() {
        Panel = &Element("panel", {300, 200}, {10, 20});
        Picture = &Panel->AddComponent<Image>();
        Text = &Element("text", {200, 80}, {0, 0}, Panel).AddComponent<Label>();
        Text->SetText("Hi");
        Ring = &Element("ring", {50, 50}, {100, 0}, Panel).AddComponent<CircleShape>();
    }

    RectTransform* PanelRect() const { return Panel->GetComponent<RectTransform>(); }
    int Repaints() const { return CanvasObject.GetComponent<Canvas>()->Cache().RepaintCount(); }

    // Flattens the batches left by the last Draw, eight floats per vertex: position x and y,
    // texture coordinates and the four tint channels. Depth isn't compared.
    Drawn Contents() const {
        Drawn drawn;
        for (const DrawBatch2D& batch : List.Batches()) {
            drawn.Images.push_back(batch.Image.get());
            for (const Vertex2D& v : batch.Triangles) {
                drawn.Values.insert(drawn.Values.end(), {v.Position.x, v.Position.y, v.Uv.x, v.Uv.y,
                                                         v.Tint.r, v.Tint.g, v.Tint.b, v.Tint.a});
            }
        }
        return drawn;
    }

    Input Pointer;
    SceneObject* Panel = nullptr;
    Image* Picture = nullptr;
    Label* Text = nullptr;
    CircleShape* Ring = nullptr;
};

TEST_F(CanvasCacheTest, AnUnchangedFrameReusesTheGeometry) {
    Draw();
    const Drawn first = Contents();
    // Read after the first Draw, since that one has to build the geometry.
    const int repaints = Repaints();
    for (int frame = 0; frame < 3; ++frame) {
        // Input is processed between draws so that handling an idle pointer is also shown not to
        // cause a repaint.
        Ui.ProcessInput(Pointer);
        Draw();
        EXPECT_EQ(Contents(), first);
    }
    EXPECT_EQ(Repaints(), repaints);
}

// Applies one change after another to the same scene. After each, the next frame must look
// different, and the frame after that must be identical and cost no repaint.
TEST_F(CanvasCacheTest, EveryKindOfChangeShowsTheNextFrame) {
    struct Case {
        std::string Name;
        std::function<void()> Change;
    };
    // The order matters because changes pile up. The label is edited before it is deactivated, the
    // picture before it is disabled, and the ring is destroyed last because Ring dangles
    // afterwards.
    const std::vector<Case> cases = {
        {"label text", [this] { Text->SetText("Ho"); }},
        {"character colour",
         [this] {
             // Index 1 is the "o" of "Ho", set by the case before.
             Text->SetCharacterColor(1, Color{0, 1, 0, 1});
         }},
        {"label size", [this] { Text->FontSize = 50.0f; }},
        {"label bold", [this] { Text->Bold = true; }},
        {"colour",
         [this] {
             Picture->Color = Color{0.2f, 0.3f, 0.4f, 1};
         }},
        {"alpha", [this] { Picture->Color.a = 0.5f; }},
        {"tint",
         [this] {
             Picture->SetTint(Color{0.5f, 0.5f, 0.5f, 1});
         }},
        {"sprite",
         [this] {
             // One pixel of four bytes. The new texture shows up in Drawn's image list.
             Picture->Picture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 9));
         }},
        {"corner radius", [this] { Picture->CornerRadius = 12.0f; }},
        {"ring fill", [this] { Ring->FillAmount = 0.5f; }},
        {"ring thickness", [this] { Ring->Thickness = 3.0f; }},
        {"anchored position", [this] { PanelRect()->AnchoredPosition.x += 5.0f; }},
        {"size", [this] { PanelRect()->SizeDelta.y = 90.0f; }},
        {"anchors",
         [this] {
             PanelRect()->AnchorMin = {0, 0};
         }},
        {"pivot",
         [this] {
             PanelRect()->Pivot = {0, 1};
         }},
        {"scale",
         [this] {
             Panel->GetTransform().SetLocalScale({2, 2, 1});
         }},
        {"rotation",
         [this] {
             Panel->GetTransform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"sibling order", [this] { Ring->GetTransform().SetAsFirstSibling(); }},
        {"deactivation", [this] { Text->Object().SetActive(false); }},
        {"disabled graphic", [this] { Picture->SetEnabled(false); }},
        {"reparent", [this] { Ring->GetTransform().SetParent(&CanvasObject.GetTransform()); }},
        {"new element",
         [this] {
             Element("new", {10, 10}).AddComponent<BoxShape>();
         }},
        {"a shadow added to an element", [this] { Ring->Object().AddComponent<Shadow>(); }},
        {"destroyed element",
         [this] {
             // Destroy alone isn't relied on to remove the element at once; the flush makes sure
             // it is gone before the next Draw.
             TheScene.Destroy(Ring->Object());
             TheScene.FlushDestroyed();
         }},
    };
    for (const Case& c : cases) {
        // Names the failing case, since all of them run in one test.
        SCOPED_TRACE(c.Name);
        // Draws again so that the baseline holds the changes of the earlier cases and differs from
        // the next frame by this change alone.
        Draw();
        const Drawn before = Contents();
        c.Change();
        Draw();
        EXPECT_NE(Contents(), before);
        // The change is kept, and the frame after it is steady again.
        const Drawn after = Contents();
        const int repaints = Repaints();
        Draw();
        EXPECT_EQ(Contents(), after);
        EXPECT_EQ(Repaints(), repaints);
    }
}

TEST_F(CanvasCacheTest, ALookChangeRepaintsItsElementAndAPlaceChangeItsSubtree) {
    const CanvasCache& cache = CanvasObject.GetComponent<Canvas>()->Cache();
    Draw();
    int repainted = cache.ElementRepaintCount();
    // A colour affects the ring alone, so one element is repainted, not its parent or sibling.
    Ring->Color = Color{0, 0, 1, 1};
    Draw();
    EXPECT_EQ(cache.ElementRepaintCount() - repainted, 1);

    repainted = cache.ElementRepaintCount();
    // Children are placed relative to the panel, so moving it makes their stored positions stale
    // too.
    PanelRect()->AnchoredPosition.y += 1.0f;
    Draw();
    EXPECT_EQ(cache.ElementRepaintCount() - repainted, 3);  // the panel, its label and its ring
}

TEST_F(CanvasCacheTest, ACanvasSizeChangeRedrawsAndActivationBringsTheSameBack) {
    Draw(1080, 1920);
    const Drawn tall = Contents();
    Draw(1920, 1080);
    EXPECT_NE(Contents(), tall);
    // Returning to the first size must give exactly the first geometry, with nothing left over
    // from the landscape layout.
    Draw(1080, 1920);
    EXPECT_EQ(Contents(), tall);

    // Deactivating the panel hides its children as well, so no triangle is left.
    Panel->SetActive(false);
    Draw();
    EXPECT_EQ(TriangleCount(), 0);
    Panel->SetActive(true);
    Draw();
    EXPECT_EQ(Contents(), tall);
}

// ProcessInput is what writes the button's tint into the image. Writing the same tint again must
// not count as a change, or a canvas with a button would repaint every frame.
TEST_F(CanvasCacheTest, AButtonTintFollowsItsStateOnly) {
    auto& button = Panel->AddComponent<Button>();
    Draw();
    const int repaints = Repaints();
    Ui.ProcessInput(Pointer);
    Draw();
    EXPECT_EQ(Repaints(), repaints);
    button.Interactable = false;
    // Interactable is a plain field, so setting it has no visible effect until input is processed;
    // that must come before the Draw.
    Ui.ProcessInput(Pointer);
    Draw();
    EXPECT_EQ(Picture->Tint(), button.DisabledTint);
    EXPECT_EQ(Repaints(), repaints + 1);
}

}  // namespace
}  // namespace engine
