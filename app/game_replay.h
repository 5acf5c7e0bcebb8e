#pragma once
// A kept game played again on a runtime of its own: a fresh session on the game's settings and
// saved game held in memory, the game started as its player started it, and every frame fed
// the recorded input and time, so it plays the very same game. Nothing of it reaches the data
// folder. The random source is the process's: whoever runs a replay beside another session
// takes it back after it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/game_session.h"
#include "engine/input/input_frame.h"
#include "engine/runtime/engine_runtime.h"
#include "game/persistence/game_recording.h"
#include "game/records/games_observer.h"
#include "game/records/save_observer.h"

namespace app {

class GameReplay : public game::GamesObserver {
public:
    // The game must outlive the replay. `saves` (may be null) is told of every save and load;
    // the sounds play on `audio` from `bank`, which must outlive it (either null: silent).
    GameReplay(engine::EngineRuntime& runtime, const game::GameRecording& game,
               const std::filesystem::path& assetsFolder, game::SaveObserver* saves = nullptr,
               engine::AudioOutput* audio = nullptr, const game::SoundBank* bank = nullptr);

    // Runs the next frame with the recorded input and time; past the recording's end, with
    // the pointer left as it was and the last frame's time.
    void Step();
    // Every recorded frame has been played.
    bool Ended() const { return _frame >= _game.Input.Length(); }
    std::uint64_t Frame() const { return _frame; }
    // The input of the frame last played, in the runtime's pixels, and its time.
    const engine::InputFrame& LastInput() const { return _lastInput; }
    float LastSeconds() const { return _seconds; }
    GameSession& Session() { return *_session; }

    void GameStarting() override;
    void GameFinished(int) override {}
    void GameEnded() override {}

private:
    engine::EngineRuntime& _runtime;
    const game::GameRecording& _game;
    GameSession::HeldStorage _held;
    std::optional<GameSession> _session;
    bool _started = false;
    std::uint64_t _frame = 0;
    float _seconds = 1.0f / 120.0f;
    engine::InputFrame _lastInput;
};

}  // namespace app
