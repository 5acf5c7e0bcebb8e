/*
 * Builds the records screen as a column of cards with zero or empty values, and gives
 * RecordsScreen and its ScoreChart references to the labels and bars to fill in later. The chart's
 * bars are created once, up front, and showing a history means adjusting them rather than making
 * new ones. BuildRecordsScreen finishes by tying the screen's toggle to the menu's button and to
 * its own back button.
 */
#include "game/content/screen_records.h"

#include <array>
#include <string>

#include "engine/scene/scene_object.h"
#include "game/content/scene_camera_color.h"
#include "game/content/scene_textures.h"
#include "game/content/ui_anchors.h"
#include "game/persistence/play_history.h"
#include "game/ui/menu.h"
#include "game/ui/records_screen.h"

namespace game {
namespace {

using engine::Vector2;

// Two tiles and the gap of 30 make 465 * 2 + 30 = 960, the width of the cards above and below
// them.
constexpr Vector2 kTileSize{465.0f, 200.0f};
constexpr Vector2 kChartArea{860.0f, 470.0f};
// Captions and bars keep to the contrast of body text and of shapes on the cards.
constexpr float kCaptionAlpha = 0.75f;
constexpr float kBarAlpha = 0.6f;

engine::Label& Caption(UiBuilder& ui, engine::Transform& at, const UiPlace& place,
                       const std::string& text, float fontSize) {
    engine::Label& label = ui.Text("Caption", at, place, text, fontSize, true);
    label.Color = ui.Palette().Text.WithAlpha(kCaptionAlpha);
    return label;
}

engine::Ref<engine::Label> AddBestCard(UiBuilder& ui, engine::Transform& at) {
    engine::Transform& card =
        ui.Card("Best Card", at, {kTop, {0, -210}, {960, 290}}).GetTransform();
    Caption(ui, card, {kTop, {0, -40}, {900, 56}}, "BEST SCORE", 44.0f);
    return ui.Text("Best Score Label", card, {kTop, {0, -100}, {900, 160}}, "0", 140.0f, true);
}

// Indices fill the grid row by row, two to a row. Index 3 gets x = 0.5 * 495 = 247.5 and y = -530
// - 1 * 230 = -760. The second row then ends at -960, 30 above the chart card, so a third row
// would run into the chart.
engine::Ref<engine::Label> AddTile(UiBuilder& ui, engine::Transform& at, int index,
                                   const char* caption) {
    const Vector2 position{(index % 2 == 0 ? -0.5f : 0.5f) * (kTileSize.x + 30.0f),
                           -530.0f - static_cast<float>(index / 2) * (kTileSize.y + 30.0f)};
    engine::Transform& tile =
        ui.Card(std::string(caption) + " Tile", at, {kTop, position, kTileSize}).GetTransform();
    Caption(ui, tile, {kTop, {0, -135}, {440, 50}}, caption, 38.0f);
    return ui.Text("Value Label", tile, {kTop, {0, -30}, {440, 100}}, "0", 88.0f, true);
}

// The best game's bar: the accent inside an outline of the text colour, which keeps it apart
// from the card in every theme.
engine::RectTransform& AddBestBar(UiBuilder& ui, engine::Transform& area) {
    engine::BoxShape& outline =
        ui.Box("Best Bar", area, {kBottomLeft, {0, 0}, {20, 100}}, ui.Palette().Text, 6.0f);
    outline.BorderThickness = 4.0f;
    engine::SceneObject& fill = ui.Fill("Fill", outline.GetTransform());
    // The fill stretches with the outline and is smaller by the 4 unit border on both sides, so a
    // bar of 20 by 100 gets a fill of 12 by 92. Resizing the returned outline is enough; the fill
    // follows.
    fill.GetComponent<engine::RectTransform>()->SizeDelta = {-8.0f, -8.0f};
    auto& accent = fill.AddComponent<engine::BoxShape>();
    accent.Color = ui.Palette().Accent;
    accent.CornerRadius = 3.0f;
    return *outline.Object().GetComponent<engine::RectTransform>();
}

// Gathers everything ScoreChart refers to before its first Show. Bars, best bar and best label
// share the area's lower-left corner as origin, so positions in the chart are measured from there.
ScoreChart& AddChart(UiBuilder& ui, engine::Transform& at) {
    engine::BoxShape& card = ui.Card("Chart Card", at, {kTop, {0, -990}, {960, 640}});
    auto& chart = card.Object().AddComponent<ScoreChart>();
    chart.CaptionLabel =
        Caption(ui, card.GetTransform(), {kTopLeft, {50, -40}, {860, 56}}, "LAST GAMES", 44.0f);
    chart.CaptionLabel->Horizontal = engine::HorizontalAlign::Left;
    engine::SceneObject& area =
        ui.Node("Area", card.GetTransform(), {kBottom, {0, 50}, kChartArea});
    chart.Area = area.GetComponent<engine::RectTransform>();
    // Lies from 6 to 3 units below the area's floor, so it doesn't touch the bars that stand at 0.
    ui.Box("Baseline", area.GetTransform(), {kBottomLeft, {0, -6}, {kChartArea.x, 3}},
           ui.Palette().Text.WithAlpha(0.3f), 0.0f);
    // One bar for each game the history can keep, so the chart has enough bars for a full history.
    for (int index = 0; index < PlayHistory::kKeptGames; ++index) {
        engine::BoxShape& bar =
            ui.Box("Bar " + std::to_string(index), area.GetTransform(),
                   {kBottomLeft, {0, 0}, {20, 100}}, ui.Palette().Text.WithAlpha(kBarAlpha), 6.0f);
        chart.Bars.emplace_back(bar.Object().GetComponent<engine::RectTransform>());
    }
    chart.BestBar = AddBestBar(ui, area.GetTransform());
    chart.BestLabel = ui.Text("Best Label", area.GetTransform(), {kBottomLeft, {0, 0}, {240, 56}},
                              "", 40.0f, true);
    // The chart keeps the note's object, not its label, so the whole note can be switched on and
    // off. It hangs on the card, outside the area of the bars.
    chart.EmptyNote = Caption(ui, card.GetTransform(), {kCentre, {0, -30}, {860, 160}},
                              "NO GAMES YET\nFINISH A GAME TO START THE CHART", 40.0f)
                          .Object();
    // Must come after the references above are set. The empty list puts the chart into its state
    // without games, so the placeholder bar sizes don't stand as data.
    chart.Show({});
    return chart;
}

void AddTiles(UiBuilder& ui, engine::Transform& at, RecordsScreen& records) {
    records.GamesPlayedLabel = AddTile(ui, at, 0, "GAMES PLAYED");
    records.TotalGoalsLabel = AddTile(ui, at, 1, "GOALS");
    records.HighestNumberLabel = AddTile(ui, at, 2, "HIGHEST BALL");
    records.LongestChainLabel = AddTile(ui, at, 3, "LONGEST CHAIN");
}

}  // namespace

// The toggle is made near the end because both OpenWith calls need it: true makes the menu's
// button open the screen, false makes the back button close it.
void BuildRecordsScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("Records", parent);
    engine::Transform& at = screen.GetTransform();
    ui.Backdrop("Backdrop", at, engine::Color::White()).Object().AddComponent<SceneCameraColor>();
    auto& records = screen.AddComponent<RecordsScreen>();
    engine::Button& back = ui.IconButton("Back Button", at, {kTopLeft, {50, -50}, {120, 120}},
                                         SceneTextures::BackArrow());
    ui.Text("Title", at, {kTop, {0, -60}, {600, 100}}, "RECORDS", 80.0f, true);
    records.BestScoreLabel = AddBestCard(ui, at);
    AddTiles(ui, at, records);
    records.Chart = AddChart(ui, at);
    records.WatchButton =
        ui.PillButton("Watch Button", at, {kBottom, {0, 110}, {760, 130}}, "\u25B6 WATCH BEST GAME",
                      ui.Palette().Text, ui.Palette().Panel);
    records.WatchButton->Object().GetComponentInChildren<engine::Label>(true)->FontSize = 48.0f;
    // Hidden from the start, so the button has to be activated once there is a game to watch.
    records.WatchButton->Object().SetActive(false);
    engine::Toggle& onOff = ui.ScreenSwitch("Records On Off Toggle", at);
    OpenWith(*canvas.Menu->LeaderboardsButton, onOff, true);
    OpenWith(back, onOff, false);
    canvas.Records = records;
}

}  // namespace game
