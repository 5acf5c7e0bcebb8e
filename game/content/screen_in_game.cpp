/*
 * Assembles the in-game screen and the advert panel from pieces made by UiBuilder, and leaves
 * references to them in InGame and the canvas context for the code that runs the game.
 * BuildInGameScreen creates the root and passes its transform and InGame component to helpers,
 * which fill in their own share. Apart from the click that closes the reward window, everything
 * here runs once, so the texts, colours and active flags are starting states. Creation order
 * matters where elements overlap and where a component needs a reference to one made before it.
 */
#include "game/content/screen_in_game.h"

#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/shadow.h"
#include "game/content/scene_point_anchor.h"
#include "game/content/scene_row_layout.h"
#include "game/content/scene_textures.h"
#include "game/content/ui_anchors.h"
#include "game/misc/always_rotate.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/info_text.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_bar_point.h"
#include "game/ui/tutorial_finger.h"

namespace game {
namespace {

using engine::Vector2;

constexpr float kPointSize = 44.0f;

// The prefab runs the lambda when a point is instantiated, after this function has returned, so
// the palette is captured by value; a captured reference could dangle by then. The circle is added
// before ProgressBarPoint because that component is handed a reference to it.
engine::PrefabPtr PointTemplate(const UiPalette& palette) {
    return std::make_shared<const engine::Prefab>(
        "Progress Bar Point", [palette](engine::SceneObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.SizeDelta = {kPointSize, kPointSize};
            auto& circle = root.AddComponent<engine::CircleShape>();
            circle.Color = palette.Accent;
            circle.Thickness = ProgressBarPoint::kEmptyThickness;
            // A point only displays progress, so it must not take pointer hits meant for what lies
            // beneath.
            circle.RaycastTarget = false;
            root.AddComponent<ProgressBarPoint>().circle = circle;
        });
}

// Makes a filled box with a number of the same size over it. The box goes out through `background`
// and the label through the return value, because ProgressBar keeps both.
engine::Label& NumberBox(UiBuilder& ui, engine::Transform& at, const char* name, Vector2 anchor,
                         engine::Ref<engine::BoxShape>& background) {
    background = ui.Box(name, at, {anchor, {0, 0}, {150, 96}}, ui.Palette().Accent, 30.0f);
    engine::Label& label = ui.Text("Number", background->GetTransform(),
                                   {kCentre, {0, 0}, {150, 96}}, "0", 56.0f, true);
    label.Color = ui.Palette().Panel;
    return label;
}

// The panel's 940 units hold two number boxes of 150 at its ends and the 600 wide row in the
// middle, which leaves (940 - 300 - 600) / 2 = 20 on either side of the row. Widening one part
// means narrowing another.
ProgressBar& AddProgressBar(UiBuilder& ui, engine::Transform& at, const StaticDataProvider& data) {
    engine::SceneObject& panel = ui.Node("Progress Bar Panel", at, {kTop, {0, -215}, {940, 100}});
    engine::Transform& inside = panel.GetTransform();
    engine::SceneObject& row = ui.Node("Progress Bar", inside, {kCentre, {0, 0}, {600, 60}});
    auto& bar = row.AddComponent<ProgressBar>();
    // The layout sits on the inner row, while the number boxes and the counter hang on the panel,
    // so they are not among the row's children.
    auto& layout = row.AddComponent<SceneRowLayout>();
    layout.Spacing = 58.0f;
    layout.Centered = true;
    bar.currentNumber = NumberBox(ui, inside, "Current Number", kLeft, bar.CurrentNumberBackground);
    bar.nextNumber = NumberBox(ui, inside, "Next Number", kRight, bar.NextNumberBackground);
    // Replaces the "0" that NumberBox puts in both boxes.
    bar.nextNumber->SetText("2");
    // Large enough to read in the accent colour on any ground.
    bar.throwsCount = ui.Text("Throws Count", inside, {kBottom, {0, -62}, {300, 64}},
                              ProgressBar::kCounterResetText, 56.0f, true);
    bar.throwsCount->Color = ui.Palette().Accent;
    bar.throwsCount->Object().SetActive(false);
    bar.progressBarPointPrefab = PointTemplate(ui.Palette());
    // Held by address, so the data provider has to outlive the bar.
    bar.ThemesLibrary = &data.ThemesLibrary;
    return bar;
}

void AddScoreAndBonus(UiBuilder& ui, engine::Transform& at, InGame& inGame) {
    inGame.Pause = ui.GlyphButton("Pause Button", at, {kTopLeft, {50, -50}, {120, 120}}, "\u2016");
    inGame.Score = ui.Text("Score", at, {kTop, {0, -45}, {600, 140}}, "0", 120.0f, true);
    inGame.BonusLabel =
        ui.Text("Bonus Label", at, {kTopRight, {-50, -345}, {300, 96}}, "x1", 84.0f, true);
    inGame.BonusLabel->Horizontal = engine::HorizontalAlign::Right;
    // Alpha 0 leaves the bonus label active but unseen, whereas the time label below is hidden by
    // switching its object off. Code that reveals them has to undo the matching one.
    inGame.BonusLabel->Color = ui.Palette().Accent.WithAlpha(0.0f);
    inGame.BonusLeftTimeLabel =
        ui.Text("Bonus Left Time Label", at, {kTopRight, {-50, -440}, {300, 56}}, "00:00", 48.0f);
    inGame.BonusLeftTimeLabel->Horizontal = engine::HorizontalAlign::Right;
    inGame.BonusLeftTimeLabel->Object().SetActive(false);
    inGame.ShowADButton = ui.PillButton("Show AD Button", at, {kTopRight, {-50, -50}, {240, 110}},
                                        "+10 \u25B6", ui.Palette().Accent, ui.Palette().Panel);
    // PillButton takes no font size, so its label is looked up and resized afterwards.
    inGame.ShowADButton->Object().GetComponentInChildren<engine::Label>(true)->FontSize = 48.0f;
}

void AddMissThrows(UiBuilder& ui, engine::Transform& at, InGame& inGame) {
    // With no texture and a clear colour the picture reserves its place but shows nothing yet.
    inGame.MissThrowsBallImage =
        ui.Picture("Miss Throws Ball Image", at, {kTopLeft, {40, -345}, {130, 130}}, nullptr,
                   engine::Color::Clear());
    const auto leftText = [&](const char* name, Vector2 position, Vector2 size, const char* text,
                              float fontSize, bool bold) -> engine::Label& {
        engine::Label& label = ui.Text(name, at, {kTopLeft, position, size}, text, fontSize, bold);
        label.Horizontal = engine::HorizontalAlign::Left;
        return label;
    };
    // The text column starts at 185: the ball picture ends at 40 + 130 = 170, and 15 is the gap.
    // The timer at 315 begins where the count's box ends, 185 + 130.
    inGame.MissThrowsLabel =
        leftText("Miss Throws Label", {185, -345}, {400, 56}, "MISSES LEFT", 48.0f, true);
    inGame.MissThrowsLabel->Color = ui.Palette().Muted;
    inGame.MissThrowsCountLabel =
        leftText("Miss Throws Count Label", {185, -400}, {130, 80}, "", 72.0f, true);
    inGame.MissThrowsTimerLabel =
        leftText("Miss Throws Timer Label", {315, -415}, {320, 56}, "", 48.0f, false);
}

// Keeps the element on the place in the scene, `offset` canvas units away.
void FollowPlace(engine::Transform& element, const BallSpots& balls, const engine::Vector3& place,
                 engine::Vector2 offset) {
    // The element must already have a RectTransform, which the nodes and texts passed in here get
    // from UiBuilder.
    auto& rect = *element.Object().GetComponent<engine::RectTransform>();
    // Both anchors go to the parent's lower-left corner, replacing those of the UiPlace, so the
    // position is measured from that corner and not from the edge the caller named.
    rect.AnchorMin = rect.AnchorMax = engine::Vector2(0.0f);
    auto& anchor = element.Object().AddComponent<ScenePointAnchor>();
    anchor.Camera = balls.Camera;
    anchor.Place = place;
    anchor.Offset = offset;
}

// Beside the balls rather than under them: the pull goes down from the ball.
void AddBallNumbers(UiBuilder& ui, engine::Transform& at, const BallSpots& balls, InGame& inGame) {
    // The vertical offsets are half the box heights, 84 / 2 = 42 and 64 / 2 = 32, so a box resting
    // on its bottom edge has its middle level with the ball. Change a height and its offset
    // together.
    inGame.BallNumber = ui.Text("Ball Number", at, {kBottom, {0, 0}, {150, 84}}, "", 72.0f, true);
    FollowPlace(inGame.BallNumber->GetTransform(), balls, balls.Current, {-175, -42});
    inGame.NextBallNumber =
        ui.Text("Next Ball Number", at, {kBottom, {0, 0}, {120, 64}}, "", 52.0f, true);
    FollowPlace(inGame.NextBallNumber->GetTransform(), balls, balls.Next, {110, -32});
    inGame.NextBallNumber->Color = ui.Palette().Muted;
}

// The fingertip goes down on the ball, a little right of its middle, and pulls straight down.
TutorialFinger& AddTutorialFinger(UiBuilder& ui, engine::Transform& at, const BallSpots& balls) {
    engine::SceneObject& root = ui.Node("Tutorial Finger", at, {kBottom, {0, 0}, {200, 10}});
    FollowPlace(root.GetTransform(), balls, balls.Current, {30, 0});
    auto& hint = root.AddComponent<TutorialFinger>();
    // The hint starts unseen through alpha alone; both pictures are active from the beginning.
    const engine::Color clear = ui.Palette().Text.WithAlpha(0.0f);
    hint.stretchLines = ui.Picture("Stretch Lines", root.GetTransform(),
                                   {kTop, {0, 0}, {TutorialFinger::kLinesWidth, 0}},
                                   SceneTextures::StretchLines(), clear);
    // The height starts at 0 and has to grow while the width stays at kLinesWidth; a preserved
    // aspect would tie the two together.
    hint.stretchLines->PreserveAspect = false;
    hint.finger = ui.Picture("Finger", root.GetTransform(), {kTop, {0, 0}, {120, 180}},
                             SceneTextures::Finger(), clear);
    // Both hang from their top edge, so the lines stretch downwards with the finger's tip.
    for (engine::Image* image : {hint.stretchLines.Get(), hint.finger.Get()}) {
        // Only the anchors change, not the pivots, so the pictures' top edges now hang from the
        // middle of the 10 unit high root instead of from its top.
        image->Object().GetComponent<engine::RectTransform>()->AnchorMin = {0.5f, 0.5f};
        image->Object().GetComponent<engine::RectTransform>()->AnchorMax = {0.5f, 0.5f};
    }
    return hint;
}

// A layer for the marks placed under screen points; `width` 0 spans the whole window, else a
// column of that width in the middle, bottom-left first in both.
engine::RectTransform& AddMarksContainer(engine::Transform& screen, const char* name, float width) {
    engine::SceneObject& object = screen.GetScene().CreateObject(name, &screen);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With width 0 the anchors run from 0 to 1 and the zero SizeDelta matches the parent's width.
    // With a width of 1000 both anchors sit at 0.5 and SizeDelta.x alone gives the 1000.
    // Vertically the anchors span the parent in both cases, so the height follows the window.
    rect.AnchorMin = {width > 0.0f ? 0.5f : 0.0f, 0.0f};
    rect.AnchorMax = {width > 0.0f ? 0.5f : 1.0f, 1.0f};
    rect.Pivot = {0.5f, 0.0f};
    rect.SizeDelta = {width, 0.0f};
    return rect;
}

// Fills both button references of the window, which AddRewardWindow needs in place before it
// subscribes to their clicks. OK ends at 50 + 110 = 160 and EQUIP starts at 190, a gap of 30.
engine::Button& WindowButtons(UiBuilder& ui, engine::Transform& card,
                              GetBattlePassItemWindow& window) {
    window.EquipButton = ui.PillButton("Equip Button", card, {kBottom, {0, 190}, {560, 130}},
                                       "EQUIP", ui.Palette().Accent, ui.Palette().Panel);
    // Tints the shadow that comes with the pill, so this line depends on PillButton putting a
    // Shadow on the button's own object.
    window.EquipButton->Object().GetComponent<engine::Shadow>()->Color =
        ui.Palette().Accent.WithAlpha(0.35f);
    window.OkButton = ui.PillButton("Ok Button", card, {kBottom, {0, 50}, {560, 110}}, "OK",
                                    ui.Palette().Text.WithAlpha(0.08f), ui.Palette().Text);
    return *window.OkButton;
}

// Builds the window from back to front: the dim, the card, then rays, plate and preview around one
// centre. Their sizes shrink from 560 to 320 to 260, so the larger ones still show round the
// smaller.
GetBattlePassItemWindow& AddRewardWindow(UiBuilder& ui, engine::Transform& at) {
    engine::SceneObject& root = ui.Fill("Get Battle Pass Item Window", at);
    auto& window = root.AddComponent<GetBattlePassItemWindow>();
    ui.Backdrop("Dim", root.GetTransform(), ui.Palette().Text.WithAlpha(0.35f));
    engine::Transform& card =
        ui.Card("Card", root.GetTransform(), {kCentre, {0, 0}, {880, 1300}}).GetTransform();
    window.YouHaveReachedLabel =
        ui.Text("You Have Reached Label", card, {kTop, {0, -70}, {800, 64}}, "YOU HAVE REACHED",
                52.0f, true);
    window.YouHaveReachedLabel->Color = ui.Palette().Muted;
    window.NumberLabel =
        ui.Text("Number Label", card, {kTop, {0, -140}, {800, 170}}, "2", 150.0f, true);
    window.NumberLabel->Color = ui.Palette().Accent;
    window.Rays = ui.Picture("Rays", card, {kCentre, {0, 20}, {560, 560}}, SceneTextures::Rays(),
                             ui.Palette().Accent.WithAlpha(0.3f));
    // A slow turn, a quarter of a turn in three seconds.
    window.Rays->Object().AddComponent<AlwaysRotate>().rotationSpeed = 0.3f;
    ui.Circle("Preview Plate", card, {kCentre, {0, 20}, {320, 320}}, ui.Palette().Plate, 320.0f);
    // There is no texture yet; the white tint will leave the colours of a later one unchanged.
    window.Preview = ui.Picture("Preview", card, {kCentre, {0, 20}, {260, 260}}, nullptr,
                                engine::Color::White());
    window.YouGetLabel = ui.Text("You Get Label", card, {kCentre, {0, -300}, {800, 64}},
                                 "A NEW LOOK IS YOURS", 52.0f, true);
    WindowButtons(ui, card, window);
    window.OnOffToggle =
        ui.ScreenSwitch("Get Battle Pass Item Window On Off Toggle", root.GetTransform());
    // Copied after ScreenSwitch has supplied the toggle, since an earlier copy would be empty. The
    // click handlers own this copy, hold no reference to the window, and do nothing if it is
    // empty.
    const engine::Ref<engine::Toggle> toggle = window.OnOffToggle;
    const auto close = [toggle] {
        if (toggle) {
            toggle->TurnOff();
        }
    };
    // Both answers close the window, so another handler for EQUIP need not hide it.
    window.OkButton->Click.Subscribe(close);
    window.EquipButton->Click.Subscribe(close);
    return window;
}

}  // namespace

// Adds the parts under one root and publishes InGame in the canvas last, once the references made
// here are filled.
void BuildInGameScreen(UiBuilder& ui, engine::Transform& parent, const StaticDataProvider& data,
                       const BallSpots& balls, CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("In Game", parent);
    auto& inGame = screen.AddComponent<InGame>();
    engine::Transform& at = screen.GetTransform();
    AddScoreAndBonus(ui, at, inGame);
    inGame.ProgressBar = AddProgressBar(ui, at, data);
    AddMissThrows(ui, at, inGame);
    AddBallNumbers(ui, at, balls, inGame);
    // This object just carries InfoText; the place and size belong to the label beneath it, which
    // starts transparent.
    auto& info = screen.GetScene().CreateObject("Info Text", &at).AddComponent<InfoText>();
    info.label = ui.Text("Info Label", info.GetTransform(), {kCentre, {0, 330}, {1000, 100}}, "",
                         72.0f, true);
    info.label->Color = ui.Palette().Text.WithAlpha(0.0f);
    inGame.InfoText = info;
    inGame.TutorialFinger = AddTutorialFinger(ui, at, balls);
    // The crosses keep to the reference width, where their clamped places lie. Both layers lie
    // under the reward window, which covers whatever floats over the field.
    canvas.CrossesContainer =
        AddMarksContainer(at, "Crosses Container", engine::Canvas::kReferenceResolution.x);
    canvas.PlusNumbersContainer = AddMarksContainer(at, "Plus Numbers Container", 0.0f);
    inGame.GetBattlePassItemWindow = AddRewardWindow(ui, at);
    inGame.OnOffToggle = ui.ScreenSwitch("In Game On Off Toggle", at);
    canvas.InGame = inGame;
}

// Returns the toggle instead of storing it, so the caller has to keep it to show the advert. The
// backdrop takes the text colour without lowering its alpha, unlike the dim of the reward window,
// which lets the game show through.
engine::Toggle& BuildAdvertPanel(UiBuilder& ui, engine::Transform& parent) {
    engine::SceneObject& root = ui.Fill("Advert", parent);
    ui.Backdrop("Backdrop", root.GetTransform(), ui.Palette().Text);
    engine::Transform& card =
        ui.Card("Card", root.GetTransform(), {kCentre, {0, 0}, {900, 760}}).GetTransform();
    ui.Circle("Ring", card, {kCentre, {0, 70}, {300, 300}}, ui.Palette().Accent, 22.0f);
    ui.Text("Mark", card, {kCentre, {0, 70}, {300, 300}}, "AD", 110.0f, true);
    ui.Text("Caption", card, {kBottom, {0, 90}, {840, 64}}, "YOUR REWARD IS COMING", 48.0f, true)
        .Color = ui.Palette().Muted;
    return ui.ScreenSwitch("Advert On Off Toggle", root.GetTransform());
}

}  // namespace game
