#pragma once
// A bar chart of the last games' scores, the oldest on the left, each bar as tall as its score
// is of the best: the best game's bar stands out in the accent colour with its score above it,
// and while there is no game a note says how the chart fills.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/play_history.h"

namespace game {

class ScoreChart : public engine::Component {
public:
    // Bars never go thinner than a tenth of the area, so a few games still read as a chart.
    static constexpr int kMinSlots = 10;
    // A game of no points still shows as a stub.
    static constexpr float kMinBarHeight = 8.0f;
    // Room above the tallest bar for the best game's score.
    static constexpr float kLabelRoom = 64.0f;

    // The bars stand on the bottom of Area, which sets the chart's size.
    engine::Ref<engine::RectTransform> Area;
    // Bottom-left anchored under Area, one per kept game.
    std::vector<engine::Ref<engine::RectTransform>> Bars;
    engine::Ref<engine::RectTransform> BestBar;
    engine::Ref<engine::Label> BestLabel;
    engine::Ref<engine::Label> CaptionLabel;
    engine::Ref<engine::SceneObject> EmptyNote;

    void Show(const std::vector<GameRecord>& games);

private:
    // Where the bar of game `index` of `count` stands and how tall it is.
    engine::UiRect BarRect(int index, int count, int score, int bestScore) const;
    void PlaceBestLabel(const engine::UiRect& bar, int score);
};

}  // namespace game
