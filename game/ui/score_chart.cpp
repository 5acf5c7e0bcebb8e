/*
 * Lays out one bar per game, scaled so that the best score fills the height left below its label.
 * Show pairs games with the prebuilt Bars by index, hides the rest, and puts the separate BestBar
 * where the best game's own bar would stand. BarRect does the geometry for both kinds of bar, and
 * PlaceBestLabel reuses the best bar's rectangle to set the label above it.
 */
#include "game/ui/score_chart.h"

#include <algorithm>
#include <string>

#include "game/links/required_part.h"

namespace game {

namespace {

// A bar fills this much of its slot; the rest is the gap to the next.
constexpr float kBarShare = 0.7f;

void Place(engine::RectTransform& rect, const engine::UiRect& place) {
    rect.AnchoredPosition = place.Min;
    rect.SizeDelta = place.Size;
}

std::string CaptionFor(std::size_t count) {
    if (count < 2) {
        return count == 1 ? "LAST GAME" : "LAST GAMES";
    }
    return "LAST " + std::to_string(count) + " GAMES";
}

}  // namespace

void ScoreChart::Show(const std::vector<GameRecord>& games) {
    const int count = static_cast<int>(games.size());
    if (count > static_cast<int>(Bars.size())) {
        throw MissingPartError("ScoreChart has " + std::to_string(Bars.size()) + " bars for " +
                               std::to_string(count) + " games");
    }
    // On a tie max_element returns the first, so the earliest entry in games is the highlighted
    // one.
    const auto best = std::max_element(
        games.begin(), games.end(),
        [](const GameRecord& a, const GameRecord& b) { return a.Score < b.Score; });
    const int bestIndex = best == games.end() ? -1 : static_cast<int>(best - games.begin());
    const int bestScore = bestIndex < 0 ? 0 : best->Score;
    // Runs over every bar, not just the used ones, so bars left from a longer list are switched
    // off.
    for (int index = 0; index < static_cast<int>(Bars.size()); ++index) {
        engine::RectTransform& bar = Required(Bars[index], "ScoreChart.Bars");
        bar.Object().SetActive(index < count && index != bestIndex);
        if (index < count) {
            Place(bar, BarRect(index, count, games[index].Score, bestScore));
        }
    }
    engine::RectTransform& bestBar = Required(BestBar, "ScoreChart.BestBar");
    engine::Label& bestLabel = Required(BestLabel, "ScoreChart.BestLabel");
    bestBar.Object().SetActive(bestIndex >= 0);
    bestLabel.Object().SetActive(bestIndex >= 0);
    if (bestIndex >= 0) {
        const engine::UiRect bar = BarRect(bestIndex, count, bestScore, bestScore);
        Place(bestBar, bar);
        PlaceBestLabel(bar, bestScore);
    }
    Required(CaptionLabel, "ScoreChart.CaptionLabel").SetText(CaptionFor(games.size()));
    Required(EmptyNote, "ScoreChart.EmptyNote").SetActive(count == 0);
}

engine::UiRect ScoreChart::BarRect(int index, int count, int score, int bestScore) const {
    const engine::Vector2 size = Required(Area, "ScoreChart.Area").SizeDelta;
    // kMinSlots caps the slot width, so a few games do not stretch into broad bars.
    const float slot = size.x / static_cast<float>(std::max(count, kMinSlots));
    const float room = size.y - kLabelRoom;
    // A best score of 0 gives no share instead of dividing by zero; such bars get kMinBarHeight.
    const float share =
        bestScore > 0 ? static_cast<float>(score) / static_cast<float>(bestScore) : 0.0f;
    // Half the gap goes on each side: with slots 70 wide, index 2 starts at 70 * 2.15 = 150.5 and
    // is 49 wide.
    return {{slot * (static_cast<float>(index) + (1.0f - kBarShare) * 0.5f), 0.0f},
            {slot * kBarShare, std::max(kMinBarHeight, room * share)}};
}

void ScoreChart::PlaceBestLabel(const engine::UiRect& bar, int score) {
    engine::Label& label = Required(BestLabel, "ScoreChart.BestLabel");
    label.SetText("\u2605 " + std::to_string(score));
    auto& rect = RequiredComponent<engine::RectTransform>(label.Object());
    const float areaWidth = Required(Area, "ScoreChart.Area").SizeDelta.x;
    const float width = rect.SizeDelta.x;
    // Over its bar, inside the chart: near an edge the text starts or ends where the bar does.
    float left = bar.Center().x - width * 0.5f;
    label.Horizontal = engine::HorizontalAlign::Center;
    // With a label 120 wide and a bar from 10.5 to 59.5, centring gives left = -25, so the label
    // starts at 10.5 instead.
    if (left < 0.0f) {
        left = bar.Min.x;
        label.Horizontal = engine::HorizontalAlign::Left;
    } else if (left + width > areaWidth) {
        left = bar.Max().x - width;
        label.Horizontal = engine::HorizontalAlign::Right;
    }
    rect.AnchoredPosition = {left, bar.Max().y + 8.0f};
}

}  // namespace game
