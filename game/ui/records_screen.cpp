/*
 * Fills the screen's labels and chart from the play history and hands a watch tap to the replay
 * service. Awake only wires the button; each enabling runs Refresh, which reads everything again,
 * so no shown value is cached. History has to be set before Refresh is called directly, while
 * OnEnable tolerates its absence.
 */
#include "game/ui/records_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/links/required_part.h"
#include "game/services/settings_provider.h"
#include "game/ui/best_game_replay.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::Label>& label, const char* name, const std::string& text) {
    Required(label, name).SetText(text);
}

}  // namespace

void RecordsScreen::Awake() {
    // No subscription is kept to end with the screen, so the handler checks a Ref instead of using
    // a bare this.
    const engine::Ref<RecordsScreen> self(this);
    Required(WatchButton, "RecordsScreen.WatchButton").Click.Subscribe([self] {
        if (self) {
            self->Watch();
        }
    });
}

void RecordsScreen::OnEnable() {
    // Before the entry behaviour has woken, the screen stays as it was built.
    if (History != nullptr) {
        Refresh();
    }
}

void RecordsScreen::Refresh() {
    if (History == nullptr) {
        throw MissingPartError("RecordsScreen.History is not set");
    }
    const PlayHistory& history = History->History();
    // A high score from before the history was kept still counts.
    const int best = std::max(history.BestScore, SceneSettings(GetScene()).HighScore());
    Show(BestScoreLabel, "RecordsScreen.BestScoreLabel", std::to_string(best));
    Show(GamesPlayedLabel, "RecordsScreen.GamesPlayedLabel", std::to_string(history.GamesPlayed));
    Show(TotalGoalsLabel, "RecordsScreen.TotalGoalsLabel", std::to_string(history.TotalGoals));
    // A highest number of 0 is shown as an en dash, not as a digit.
    Show(HighestNumberLabel, "RecordsScreen.HighestNumberLabel",
         history.HighestNumber > 0 ? std::to_string(history.HighestNumber) : "\u2013");
    Show(LongestChainLabel, "RecordsScreen.LongestChainLabel",
         std::to_string(history.LongestChain));
    Required(Chart, "RecordsScreen.Chart").Show(history.LastGames);
    const auto* replay = GetScene().GetService<BestGameReplay>();
    Required(WatchButton, "RecordsScreen.WatchButton")
        .Object()
        .SetActive(replay != nullptr && replay->HasBestGame());
}

void RecordsScreen::Watch() {
    // Looked up again at the tap, as the service found by Refresh is not kept.
    if (auto* replay = GetScene().GetService<BestGameReplay>()) {
        replay->Watch();
        return;
    }
    engine::Log::Warning("Watch tap ignored: no best game can be replayed");
}

}  // namespace game
