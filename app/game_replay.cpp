/*
 * Plays a recorded game back through a session of its own. The constructor builds that session on
 * copies of the recorded settings and saved game, then queues the request that starts the game.
 * Each Step hands the runtime one recorded frame of input and time. GameStarting, reached through
 * the session's observer link, puts back the recorded random state when the first game begins.
 */
#include "app/game_replay.h"

#include "engine/core/random.h"
#include "engine/ecs/world_extensions.h"
#include "game/records/flow_records.h"

namespace app {

GameReplay::GameReplay(engine::EngineRuntime& runtime, const game::GameRecording& game,
                       const std::filesystem::path& assetsFolder, game::SaveObserver* saves,
                       engine::AudioOutput* audio, const game::SoundBank* bank)
    : _runtime(runtime), _game(game), _held{game.Settings, game.SavedGame} {
    GameSession::Settings settings;
    settings.Saves = saves;
    settings.Audio = audio;
    settings.Bank = bank;
    settings.Games = this;
    settings.Held = &_held;
    settings.Debug = game.Debug;
    if (game.Debug) {
        runtime.EnableDebugKeys();
    }
    _session.emplace(runtime, std::filesystem::path(), assetsFolder, settings);
    // As the start button would, before the first frame.
    engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
        *_session->Startup().ApplicationWorld());
}

void GameReplay::GameStarting() {
    // Only the first start restores the state; a later game in the same replay draws on from
    // wherever the random source is.
    if (_started) {
        return;
    }
    _started = true;
    engine::Random::Shared().SetState(_game.RandomState);
}

void GameReplay::Step() {
    const engine::ViewSize view{_runtime.GetRenderer().DrawableWidth(),
                                _runtime.GetRenderer().DrawableHeight()};
    _lastInput = _game.Input.FrameAt(_frame, view);
    // A frame with no recorded time repeats the last one used, which is 1/120 second before any is
    // known.
    _seconds = _game.Input.FrameSecondsAt(_frame).value_or(_seconds);
    engine::Input& input = _runtime.GetInput();
    input.BeginFrame();
    input.ApplyFrame(_lastInput);
    _runtime.Step(_seconds);
    ++_frame;
}

}  // namespace app
