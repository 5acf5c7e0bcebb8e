/*
 * Compares saved games with the running one in both directions and reports differences to the log
 * without altering the game. Saved matches the written data against the live world at once, then
 * reads the file back when the provider calls it current, which may be some frames later. Loaded
 * records how the rebuilt game should look, and AfterFrame compares the world with that as the
 * field and the balls appear. Both waits advance only through AfterFrame, so it has to be called
 * each frame.
 */
#include "game/startup/save_check.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/persistence/save_file_format.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/score_records.h"

namespace game {

namespace {

void Fail(const std::string& problem) {
    engine::Log::Error("save check: " + problem);
}

std::string Describe(const std::vector<std::vector<int>>& stacks) {
    SaveData data;
    data.BasketsInStacks = stacks;
    const std::string text = SerializeSaveData(data);
    // Borrows the save format for the message: the text is cut at the Score key and the object
    // closed again. This relies on the stacks being written before the score.
    return text.substr(0, text.find(",\"Score\"")) + "}";
}

// The ball to throw and the one waiting behind it: the ready ball, or the one still moving into
// the throwing spot, which is the first of two waiting balls.
std::pair<int, int> BallsOf(engine::World& world) {
    std::vector<int> waiting;
    // The filter of the ball systems, so its order is the order in which balls began to wait.
    for (auto entry : world.GetFilter<NextBallTag>()) {
        waiting.push_back(entry.GetEntity().Get<NumberComponent>().Number);
    }
    auto& ready = world.GetFilter<ReadyForThrowingBallTag>();
    if (!ready.IsEmpty()) {
        // With a ready ball 4 and a waiting 8 the result is 4 and 8. The newest waiting ball
        // counts as next, and with none waiting the random marker stands in.
        return {ready.First().Get<NumberComponent>().Number,
                waiting.empty() ? kRandomNextBallNumber : waiting.back()};
    }
    // No ball is ready yet, so the older waiting ball is the one on its way: waiting 4 then 8
    // gives 4 and 8.
    if (waiting.size() == 2) {
        return {waiting[0], waiting[1]};
    }
    // No ball can be named as the one to throw, so the default number takes its place; a single
    // waiting 8 still counts as the next ball.
    return {kDefaultBallNumber, waiting.empty() ? kRandomNextBallNumber : waiting.back()};
}

// A world without a score component yet counts as zero.
int ScoreOf(engine::World& world) {
    auto& filter = world.GetFilter<ScoreComponent>();
    return filter.IsEmpty() ? 0 : filter.First().Get<ScoreComponent>().Score;
}

}  // namespace

// The copy is stored first because ReadBackOnceWritten dereferences it. If another save arrives
// before the file is current, it replaces this one and only the newer is read back. The counter
// rises whether or not the comparison passed.
void SaveCheck::Saved(const SaveData& written) {
    _lastWritten = written;
    _readBackDue = true;
    ReadBackOnceWritten();
    CompareWithGame(written);
    ++_savesChecked;
}

void SaveCheck::ReadBackOnceWritten() {
    if (!_readBackDue || _startup == nullptr) {
        return;
    }
    const SaveProvider& provider = _startup->GetSaveProvider();
    // The flag stays up on this return, so AfterFrame tries again until the file has caught up.
    if (!provider.IsFileCurrent()) {
        return;
    }
    // Lowered before the read, so a file that cannot be read is reported once and not on each
    // frame.
    _readBackDue = false;
    // Deleted since, when the game ended for good: there is nothing to read back.
    if (!provider.HasSavedGame()) {
        return;
    }
    // An empty result means ReadBack has already logged the problem.
    if (const std::optional<SaveData> read = ReadBack(); read && *read != *_lastWritten) {
        Fail("the file reads back as " + SerializeSaveData(*read) + ", not as written " +
             SerializeSaveData(*_lastWritten));
    }
}

void SaveCheck::Loaded(const SaveData& read) {
    // Uses the data exactly as read, before the repairs below, and is skipped when no save has
    // passed through this object yet.
    if (_lastWritten && *_lastWritten != read) {
        Fail("a game loads " + SerializeSaveData(read) + ", not the last save " +
             SerializeSaveData(*_lastWritten));
    }
    PendingLoad pending;
    // The world's address identifies the game, so AfterFrame can drop the check once another game
    // or none is running.
    pending.Game = _startup != nullptr ? _startup->InGameWorld() : nullptr;
    pending.Expected = read;
    // The loader's repairs: a ball below 2 becomes 2, a next ball below 2 is drawn afresh.
    pending.Expected.BallNumber = std::max(read.BallNumber, kDefaultBallNumber);
    if (read.NextBallNumber < kDefaultBallNumber) {
        // The marker tells CheckBalls to accept whatever next ball the game drew.
        pending.Expected.NextBallNumber = kRandomNextBallNumber;
    }
    _pending = pending;
}

// Each part of a load is judged once, as soon as it is complete. A load is counted when field and
// balls have both been judged, even if they differed; one that was left or timed out is not.
void SaveCheck::AfterFrame(float frameSeconds) {
    ReadBackOnceWritten();
    if (!_pending || _startup == nullptr) {
        return;
    }
    engine::World* game = _startup->InGameWorld();
    // A game left at once is no rebuild to check.
    if (game == nullptr || game != _pending->Game) {
        _pending.reset();
        return;
    }
    PendingLoad& pending = *_pending;
    // Compared on the first frame that gets here and then never again for this load, since play
    // changes the score.
    if (!pending.ScoreSeen) {
        if (ScoreOf(*game) != pending.Expected.Score) {
            Fail("a loaded game scores " + std::to_string(ScoreOf(*game)) + ", not the saved " +
                 std::to_string(pending.Expected.Score));
        }
        pending.ScoreSeen = true;
    }
    // Once seen, the check is skipped by the short circuit, so a mismatch is logged once.
    pending.FieldSeen = pending.FieldSeen || CheckField(pending.Expected);
    pending.BallsSeen = pending.BallsSeen || CheckBalls(*game, pending.Expected);
    if (pending.FieldSeen && pending.BallsSeen) {
        ++_loadsChecked;
        _pending.reset();
        return;
    }
    pending.Seconds += frameSeconds;
    if (pending.Seconds > kRebuildSeconds) {
        // When both parts are missing the message names the field.
        Fail(std::string("a loaded game shows no ") + (pending.FieldSeen ? "ready ball" : "field") +
             " after " + std::to_string(static_cast<int>(kRebuildSeconds)) + " seconds");
        _pending.reset();
    }
}

// Needs a non-null startup, which ReadBackOnceWritten has already tested. Reading and parsing
// share one try, so either failure is logged and gives an empty result.
std::optional<SaveData> SaveCheck::ReadBack() const {
    const SaveProvider& provider = _startup->GetSaveProvider();
    const std::filesystem::path& file = provider.PathToSaveFile();
    try {
        return ParseSaveData(
            engine::Files::ReadDataFile(file, provider.DataFolder(), SaveProvider::kMaxFileBytes),
            file.string(), provider.Limits());
    } catch (const std::exception& error) {
        Fail(std::string("the saved game cannot be read back: ") + error.what());
        return std::nullopt;
    }
}

void SaveCheck::CompareWithGame(const SaveData& written) const {
    engine::World* game = _startup != nullptr ? _startup->InGameWorld() : nullptr;
    const BasketField* field = _startup != nullptr ? _startup->GetBasketField() : nullptr;
    if (game == nullptr || field == nullptr) {
        Fail("a save was written while no game runs");
        return;
    }
    std::vector<std::vector<int>> held = field->GetBasketsInStacks();
    // A merge in flight is saved with its pair whole.
    for (int stack = 0; stack < static_cast<int>(held.size()); ++stack) {
        // If a stack reads 2, 4 and its latest basket is a merge target, the expected save is 2,
        // 4, 4. The change is made to a copy, so the field is untouched. The emptiness test comes
        // first because back() needs an element.
        if (!held[stack].empty() && field->GetLatestBasket(stack).Has<MergeTargetTag>()) {
            held[stack].push_back(held[stack].back());
        }
    }
    if (held != written.BasketsInStacks) {
        Fail("a save holds the field " + Describe(written.BasketsInStacks) + ", the game " +
             Describe(held));
    }
    if (ScoreOf(*game) != written.Score) {
        Fail("a save holds the score " + std::to_string(written.Score) + ", the game " +
             std::to_string(ScoreOf(*game)));
    }
    // Both numbers must match exactly here, so with no ball waiting the save has to hold the
    // random marker.
    const auto [ball, next] = BallsOf(*game);
    if (ball != written.BallNumber || next != written.NextBallNumber) {
        Fail("a save holds the balls " + std::to_string(written.BallNumber) + " and " +
             std::to_string(written.NextBallNumber) + ", the game " + std::to_string(ball) +
             " and " + std::to_string(next));
    }
}

// False means the field is not complete yet, so the caller asks again next frame. True means it
// was judged, even if a mismatch was logged.
bool SaveCheck::CheckField(const SaveData& expected) const {
    const BasketField* field = _startup->GetBasketField();
    if (field == nullptr) {
        return false;
    }
    const std::vector<std::vector<int>> held = field->GetBasketsInStacks();
    // An empty or missing stack is given one empty basket, so there is somewhere to throw.
    std::vector<std::vector<int>> rebuilt(held.size());
    std::size_t expectedCount = 0;
    std::size_t heldCount = 0;
    for (std::size_t stack = 0; stack < held.size(); ++stack) {
        const bool saved =
            stack < expected.BasketsInStacks.size() && !expected.BasketsInStacks[stack].empty();
        // With three stacks held and a save of {2, 4} and an empty stack, the expected field is
        // {2, 4}, {0}, {0}: four baskets in all.
        rebuilt[stack] = saved ? expected.BasketsInStacks[stack] : std::vector<int>{0};
        expectedCount += rebuilt[stack].size();
        heldCount += held[stack].size();
    }
    // Fewer baskets than expected means the rebuild is still going on, so the contents are not
    // compared yet.
    if (heldCount < expectedCount) {
        return false;
    }
    if (held != rebuilt) {
        Fail("a loaded game holds the field " + Describe(held) + ", not the saved " +
             Describe(rebuilt));
    }
    return true;
}

bool SaveCheck::CheckBalls(engine::World& game, const SaveData& expected) const {
    // Waits for a ball that is truly ready, although BallsOf could already answer from two waiting
    // ones.
    if (game.GetFilter<ReadyForThrowingBallTag>().IsEmpty()) {
        return false;
    }
    const auto [ball, next] = BallsOf(game);
    if (ball != expected.BallNumber ||
        (expected.NextBallNumber != kRandomNextBallNumber && next != expected.NextBallNumber)) {
        Fail("a loaded game holds the balls " + std::to_string(ball) + " and " +
             std::to_string(next) + ", not the saved " + std::to_string(expected.BallNumber) +
             " and " + std::to_string(expected.NextBallNumber));
    }
    return true;
}

}  // namespace game
