/*
 * Converts a PlayHistory to JSON and back, with the same member names on both sides. Reading fills
 * the totals first, because LastGames measures the length of the list and each game in it against
 * them. The first failed check ends the parse, so the caller receives a complete history or none.
 */
#include "game/persistence/history_file_format.h"

#include <bit>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace game {

namespace {

using engine::JsonFields;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// An ordered_json keeps members in the order they are added, so the text has this order too.
nlohmann::ordered_json GameJson(const GameRecord& game) {
    nlohmann::ordered_json json;
    json["Score"] = game.Score;
    json["Goals"] = game.Goals;
    json["HighestNumber"] = game.HighestNumber;
    json["LongestChain"] = game.LongestChain;
    return json;
}

int Count(const JsonFields& fields, const char* name) {
    return fields.Int(name, 0, kMaxInt);
}

// 0 before any basket has a number, else a basket's number.
int HighestNumber(const JsonFields& fields) {
    const JsonFields field = fields.Field("HighestNumber");
    const int number = field.Int(0, kMaxInt);
    // A power of two has exactly one bit set: 64 passes, while 96, which is 64 + 32, fails. The
    // number 1 also has a single bit and needs the separate test. Negative values are already
    // refused above, so the cast keeps the value.
    if (number != 0 && (number < 2 || !std::has_single_bit(static_cast<unsigned>(number)))) {
        field.Fail("must be 0 or a power of two, is " + std::to_string(number));
    }
    return number;
}

GameRecord Game(const JsonFields& fields) {
    // The values are matched by position, so their order must follow the members of GameRecord.
    return {Count(fields, "Score"), Count(fields, "Goals"), HighestNumber(fields),
            Count(fields, "LongestChain")};
}

// Equal values pass: with a best score of 120, a game of 120 is accepted and one of 121 is
// refused.
void CheckWithinTotals(const JsonFields& field, const GameRecord& game,
                       const PlayHistory& history) {
    if (game.Score > history.BestScore) {
        field.Fail("scores " + std::to_string(game.Score) + ", above the best score " +
                   std::to_string(history.BestScore));
    }
    if (game.HighestNumber > history.HighestNumber || game.LongestChain > history.LongestChain) {
        field.Fail("reached beyond the highest number or the longest chain of all games");
    }
}

std::vector<GameRecord> LastGames(const JsonFields& fields, const PlayHistory& history) {
    const JsonFields games = fields.Field("LastGames");
    const std::size_t count = games.Size();
    // The stricter limit wins: after two games played, a list of three is refused. Count has
    // already refused a negative GamesPlayed, which this cast would turn into a huge limit.
    if (count > static_cast<std::size_t>(PlayHistory::kKeptGames) ||
        count > static_cast<std::size_t>(history.GamesPlayed)) {
        games.Fail("holds " + std::to_string(count) + " games, more than the " +
                   std::to_string(PlayHistory::kKeptGames) + " kept or the " +
                   std::to_string(history.GamesPlayed) + " played");
    }
    std::vector<GameRecord> last;
    for (std::size_t index = 0; index < count; ++index) {
        const JsonFields game = games.Element(index);
        last.push_back(Game(game));
        CheckWithinTotals(game, last.back(), history);
    }
    return last;
}

}  // namespace

std::string SerializePlayHistory(const PlayHistory& history) {
    nlohmann::ordered_json json;
    json["GamesPlayed"] = history.GamesPlayed;
    json["TotalGoals"] = history.TotalGoals;
    json["BestScore"] = history.BestScore;
    json["HighestNumber"] = history.HighestNumber;
    json["LongestChain"] = history.LongestChain;
    // Set to an array explicitly, since without a game to add the member would otherwise be
    // written as null instead of [].
    json["LastGames"] = nlohmann::ordered_json::array();
    for (const GameRecord& game : history.LastGames) {
        json["LastGames"].push_back(GameJson(game));
    }
    json["Current"] = GameJson(history.Current);
    return json.dump();
}

PlayHistory ParsePlayHistory(std::string_view text, const std::string& fileName) {
    const JsonFields fields = JsonFields::Parse(text, fileName);
    PlayHistory history;
    history.GamesPlayed = Count(fields, "GamesPlayed");
    history.TotalGoals = Count(fields, "TotalGoals");
    history.BestScore = Count(fields, "BestScore");
    history.HighestNumber = HighestNumber(fields);
    history.LongestChain = Count(fields, "LongestChain");
    // Must come after the totals above, which would still hold their initial values if the list
    // were read earlier.
    history.LastGames = LastGames(fields, history);
    // The game in progress passes the checks in Game but is not compared with the totals.
    history.Current = Game(fields.Field("Current"));
    return history;
}

}  // namespace game
