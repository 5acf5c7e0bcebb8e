#pragma once
// The records screen: the best score, the games played, the goals, the highest ball and the
// longest merge chain of every game that ended, the chart of the last games, and the best
// game's replay to watch when the app offers one. It reads the history each time it opens.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/persistence/history_provider.h"
#include "game/ui/score_chart.h"

namespace game {

class RecordsScreen : public engine::Component {
public:
    // Set by the entry behaviour when it wakes; the scene does not own it.
    const HistoryProvider* History = nullptr;
    engine::Ref<engine::Label> BestScoreLabel;
    engine::Ref<engine::Label> GamesPlayedLabel;
    engine::Ref<engine::Label> TotalGoalsLabel;
    engine::Ref<engine::Label> HighestNumberLabel;
    engine::Ref<engine::Label> LongestChainLabel;
    engine::Ref<ScoreChart> Chart;
    // Shown only while a BestGameReplay service has a best game.
    engine::Ref<engine::Button> WatchButton;

    void Refresh();

protected:
    // Wires the watch button; set the fields before the screen wakes.
    void Awake() override;
    void OnEnable() override;

private:
    void Watch();
};

}  // namespace game
