// The records screen as a player opens it from the menu: its totals, the chart that follows the
// history (the best game marked), and the watch button that only a best game to replay brings.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "game/persistence/history_file_format.h"
#include "game/ui/best_game_replay.h"
#include "game/ui/menu.h"
#include "game/ui/records_screen.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class FakeReplay : public BestGameReplay {
public:
    explicit FakeReplay(bool hasBestGame) : _hasBestGame(hasBestGame) {}
    bool HasBestGame() const override { return _hasBestGame; }
    void Watch() override { ++Watched; }

    int Watched = 0;

private:
    bool _hasBestGame;
};

class RecordsScreenTest : public PlayFixture {
protected:
    RecordsScreen& Records() { return *Canvas().Records; }
    ScoreChart& Chart() { return *Records().Chart; }

    // The screen reads this history, as the entry behaviour's would have read it from its file.
    void UseHistory(const PlayHistory& history) {
        const auto file = DataFolder() / "other" / "Records" / "History.json";
        engine::Files::CreateDirectories(file.parent_path());
        std::ofstream(file) << SerializePlayHistory(history);
        _history.emplace(DataFolder() / "other");
        ASSERT_EQ(_history->History(), history);
        Records().History = &*_history;
    }

    void OpenRecords() {
        Seconds(0.6f);
        TapOn(*Canvas().Menu->LeaderboardsButton);
        Seconds(0.6f);
    }
    std::string TextOf(const engine::Ref<engine::Label>& label) { return label->Text(); }
    engine::Button& BackButton() {
        for (engine::Button* button :
             Records().Object().GetComponentsInChildren<engine::Button>()) {
            if (button->Object().Name() == "Back Button") {
                return *button;
            }
        }
        throw std::logic_error("the records screen has no back button");
    }

    std::optional<HistoryProvider> _history;
};

std::vector<GameRecord> Scores(const std::vector<int>& scores) {
    std::vector<GameRecord> games;
    for (const int score : scores) {
        games.push_back({score, 3, 8, 1});
    }
    return games;
}

PlayHistory HistoryOf(const std::vector<int>& scores) {
    PlayHistory history;
    history.LastGames = Scores(scores);
    history.GamesPlayed = static_cast<int>(scores.size());
    for (const GameRecord& game : history.LastGames) {
        history.BestScore = std::max(history.BestScore, game.Score);
        history.TotalGoals += game.Goals;
        history.HighestNumber = game.HighestNumber;
        history.LongestChain = game.LongestChain;
    }
    return history;
}

struct ChartCase {
    const char* Name;
    std::vector<int> Scores;
    int Best;  // index of the marked game, -1 for none
    const char* Caption;
};

std::vector<int> Thirty() {
    std::vector<int> scores;
    for (int game = 0; game < 30; ++game) {
        scores.push_back(game == 17 ? 4000 : 100 + 37 * game);
    }
    return scores;
}

const ChartCase kCharts[] = {
    {"NoGames", {}, -1, "LAST GAMES"},
    {"OneGame", {350}, 0, "LAST GAME"},
    {"TwoEqualGames", {500, 500}, 0, "LAST 2 GAMES"},
    {"ThirtyGames", Thirty(), 17, "LAST 30 GAMES"},
    {"GamesOfNoPoints", {0, 0, 0}, 0, "LAST 3 GAMES"},
};

class ScoreChartTest : public RecordsScreenTest, public ::testing::WithParamInterface<ChartCase> {};

// One bar per game, as tall as its score is of the best, the best one (the first to score it)
// in its own bar with its score above it; no bar and a note while there is no game.
TEST_P(ScoreChartTest, BarsFollowTheHistoryWithTheBestMarked) {
    const ChartCase& c = GetParam();
    UseHistory(HistoryOf(c.Scores));
    OpenRecords();
    ScoreChart& chart = Chart();
    const int count = static_cast<int>(c.Scores.size());
    const float room = chart.Area->SizeDelta.y - ScoreChart::kLabelRoom;
    const int best = count > 0 ? c.Scores[static_cast<std::size_t>(c.Best)] : 0;
    float previousX = -1.0f;
    for (int index = 0; index < static_cast<int>(chart.Bars.size()); ++index) {
        SCOPED_TRACE(index);
        const engine::RectTransform& plain = *chart.Bars[static_cast<std::size_t>(index)];
        EXPECT_EQ(plain.Object().ActiveInHierarchy(), index < count && index != c.Best);
        if (index >= count) {
            continue;
        }
        const engine::RectTransform& bar = index == c.Best ? *chart.BestBar : plain;
        EXPECT_TRUE(bar.Object().ActiveInHierarchy());
        const float score = static_cast<float>(c.Scores[static_cast<std::size_t>(index)]);
        const float expected = best > 0 ? room * score / static_cast<float>(best) : 0.0f;
        EXPECT_NEAR(bar.SizeDelta.y, std::max(expected, ScoreChart::kMinBarHeight), 0.01f);
        EXPECT_GT(bar.AnchoredPosition.x, previousX) << "the games stand in order";
        EXPECT_LE(bar.AnchoredPosition.x + bar.SizeDelta.x, chart.Area->SizeDelta.x);
        previousX = bar.AnchoredPosition.x;
    }
    EXPECT_EQ(chart.BestBar->Object().ActiveInHierarchy(), count > 0);
    EXPECT_EQ(chart.BestLabel->Object().ActiveInHierarchy(), count > 0);
    if (count > 0) {
        EXPECT_EQ(chart.BestLabel->Text(), "\u2605 " + std::to_string(best));
    }
    EXPECT_EQ(chart.EmptyNote->ActiveInHierarchy(), count == 0);
    EXPECT_EQ(chart.CaptionLabel->Text(), c.Caption);
}

INSTANTIATE_TEST_SUITE_P(Histories, ScoreChartTest, ::testing::ValuesIn(kCharts),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RecordsScreenTest, ShowsTheTotalsOfTheHistory) {
    PlayHistory history = HistoryOf({120, 900});
    history.GamesPlayed = 41;
    history.TotalGoals = 1234;
    history.HighestNumber = 512;
    history.LongestChain = 3;
    UseHistory(history);
    OpenRecords();
    EXPECT_EQ(TextOf(Records().BestScoreLabel), "900");
    EXPECT_EQ(TextOf(Records().GamesPlayedLabel), "41");
    EXPECT_EQ(TextOf(Records().TotalGoalsLabel), "1234");
    EXPECT_EQ(TextOf(Records().HighestNumberLabel), "512");
    EXPECT_EQ(TextOf(Records().LongestChainLabel), "3");
}

// A fresh player's screen reads as nothing yet, and a high score from before the records were
// kept is still the best.
TEST_F(RecordsScreenTest, AFreshHistoryShowsNothingYetButAnEarlierHighScore) {
    Settings().SetHighScore(777);
    UseHistory(PlayHistory{});
    OpenRecords();
    EXPECT_EQ(TextOf(Records().BestScoreLabel), "777");
    EXPECT_EQ(TextOf(Records().GamesPlayedLabel), "0");
    EXPECT_EQ(TextOf(Records().HighestNumberLabel), "\u2013");
}

// The watch button is there only while a registered replay has a best game, and a tap on it
// watches that game once.
TEST_F(RecordsScreenTest, WatchIsOfferedOnlyForABestGameToReplay) {
    const struct {
        const char* Name;
        std::optional<bool> Replay;  // none: no service registered
    } cases[] = {{"no replay", std::nullopt}, {"no best game", false}, {"a best game", true}};
    UseHistory(HistoryOf({300}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<FakeReplay> replay;
        if (c.Replay) {
            replay.emplace(*c.Replay);
        }
        Scene().SetService<BestGameReplay>(replay ? &*replay : nullptr);
        OpenRecords();
        engine::Button& watch = *Records().WatchButton;
        ASSERT_EQ(watch.Object().ActiveInHierarchy(), c.Replay.value_or(false));
        if (watch.CanClick()) {
            TapOn(watch);
            EXPECT_EQ(replay->Watched, 1);
        }
        TapOn(BackButton());
        Seconds(0.6f);
        EXPECT_FALSE(Records().Object().ActiveInHierarchy()) << "the back button closes it";
        Scene().SetService<BestGameReplay>(nullptr);
    }
}

}  // namespace
}  // namespace game
