#pragma once
// Records every game as it is played, from the frame its first in-game world is built to the
// one it ends in, with all it started from, and keeps the best one: in memory, to be watched,
// and in the data folder's Records/BestGame.txt for the runs after.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/game_session.h"
#include "engine/input/input.h"
#include "engine/input/input_frame.h"
#include "engine/input/input_recording.h"
#include "game/persistence/best_game_file.h"
#include "game/persistence/game_recording.h"
#include "game/records/games_observer.h"

namespace app {

class BestGameKeeper : public game::GamesObserver {
public:
    // Two hours at 120 frames a second: a game still going then is not kept, so a recording
    // stays small.
    static constexpr std::uint64_t kLongestGameFrames = 2ull * 60 * 60 * 120;

    explicit BestGameKeeper(std::filesystem::path dataFolder);

    // The session whose games are kept; it must outlive the keeper's use. Reads the best game
    // kept before.
    void Watch(const GameSession& session);
    // Before each frame: its input, in the pixels of `view`, and its time. The input is read
    // only while a game is kept, so the menu's frames cost no copy of theirs; it must stay
    // alive and unchanged through the frame.
    void Frame(const engine::Input& input, float seconds, engine::ViewSize view);

    void GameStarting() override;
    void GameFinished(int score) override;
    void GameEnded() override;

    const std::optional<game::GameRecording>& Best() const { return _best; }

private:
    void Begin();
    void Add(std::uint64_t frame, const engine::InputFrame& input, float seconds);

    std::filesystem::path _dataFolder;
    const GameSession* _session = nullptr;
    std::optional<game::BestGameFile> _file;
    std::optional<game::GameRecording> _best;
    // The game in play since frame _firstFrame, if any.
    std::optional<game::GameRecording> _current;
    std::uint64_t _firstFrame = 0;
    // The frame about to run, or running.
    std::uint64_t _frame = 0;
    const engine::Input* _input = nullptr;
    float _seconds = 0.0f;
    engine::ViewSize _view;
};

}  // namespace app
