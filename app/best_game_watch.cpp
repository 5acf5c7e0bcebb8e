#include "app/best_game_watch.h"

#include <exception>
#include <string>

#include "app/game_replay.h"
#include "app/product.h"
#include "app/replay_overlay.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"

namespace app {

namespace {

// The kept game as a watch plays it: with the player's sound choice of now, and no vibration.
game::GameRecording AsWatched(const game::GameRecording& kept,
                              const game::SettingsProvider& shown) {
    game::GameRecording watched = kept;
    watched.Settings[game::SettingsProvider::kIsSoundOn] = shown.IsSoundOn() ? 1 : 0;
    watched.Settings[game::SettingsProvider::kIsVibrationsOn] = 0;
    return watched;
}

}  // namespace

// What one watch owns. The member order matters: Replay is built on Runtime and Game, and Overlay
// reads the replay's session, so each must exist before the next and is destroyed after it.
struct BestGameWatch::Running {
    Running(engine::Window* window, const game::GameRecording& kept,
            const game::SettingsProvider& shown, engine::AudioOutput* audio,
            const game::SoundBank* bank)
        : Game(AsWatched(kept, shown)),
          Runtime(window),
          Replay(Runtime, Game, GameSession::DefaultAssetsFolder(), nullptr, audio, bank),
          Overlay(Runtime.GetScene(), Runtime.Ui(),
                  game::CurrentAccentColor(Replay.Session().PlayerSettings(),
                                           Replay.Session().StaticData().ThemesLibrary),
                  Game.Score) {
        if (window == nullptr) {
            Runtime.GetRenderer().SetDrawableSize(DefaultView().Width, DefaultView().Height);
        }
        Runtime.SetAudio(audio);
    }

    game::GameRecording Game;
    engine::EngineRuntime Runtime;
    GameReplay Replay;
    ReplayOverlay Overlay;
    int Speed = 1;
};

BestGameWatch::BestGameWatch(engine::EngineRuntime& shown, engine::Window* window,
                             const BestGameKeeper& keeper, engine::AudioOutput* audio,
                             const game::SoundBank* bank)
    : _shown(shown), _window(window), _keeper(keeper), _audio(audio), _bank(bank) {}

BestGameWatch::~BestGameWatch() {
    if (_running) {
        Stop();
    }
}

bool BestGameWatch::HasBestGame() const {
    return _session != nullptr && _keeper.Best().has_value();
}

void BestGameWatch::Watch() {
    // With no session or no kept game the request stays false, which lets Start dereference both
    // without a check.
    _requested = HasBestGame();
}

std::uint64_t BestGameWatch::FramesPlayed() const {
    return _running ? _running->Replay.Frame() : 0;
}

std::uint64_t BestGameWatch::FramesRecorded() const {
    return _running ? _running->Game.Input.Length() : 0;
}

bool BestGameWatch::BetweenFrames(const engine::InputFrame& input) {
    if (_requested) {
        _requested = false;
        Start();
        // False when Start failed, so the frame and its input stay with the shown scene.
        return IsWatching();
    }
    if (!_running) {
        return false;
    }
    const ReplayOverlay::Request request = _running->Overlay.Answer(input);
    if (request.Speed) {
        _running->Speed = *request.Speed;
        _running->Overlay.ShowSpeed(*request.Speed);
    }
    // Handled after the speed, because Stop destroys the overlay. The frame that closes the watch
    // still returns true, so the input that closed it does not reach the shown scene.
    if (request.Back) {
        Stop();
    }
    return true;
}

void BestGameWatch::Start() {
    // Taken before Running is built, since a failed build also goes through Stop, which restores
    // this state.
    _shownRandomState = engine::Random::Shared().State();
    try {
        _running = std::make_unique<Running>(_window, *_keeper.Best(), _session->PlayerSettings(),
                                             _audio, _bank);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The best game cannot be watched: ") + error.what());
        Stop();
        return;
    }
    _shown.Loop().SetStandIn([this](float, double) { ShowFrame(); });
}

void BestGameWatch::Stop() {
    _shown.Loop().SetStandIn({});
    // The replay goes before the random state is restored, so nothing in its teardown can disturb
    // the restored state.
    _running.reset();
    // The watched game had the random numbers; the shown one takes them back.
    engine::Random::Shared().SetState(_shownRandomState);
}

void BestGameWatch::ShowFrame() {
    Running& running = *_running;
    // Speed is the number of recorded frames played per shown frame, and drawing is on for the
    // last one only. At speed 4, frames 1 to 3 are stepped undrawn and the fourth is drawn; the
    // overlay follows the input of all four.
    for (int frame = 1; frame <= running.Speed; ++frame) {
        running.Runtime.SetDrawing(frame == running.Speed);
        running.Replay.Step();
        running.Overlay.Follow(running.Replay.LastInput(), running.Replay.LastSeconds());
    }
    // The share played, such as 300 of 1,200 frames giving 0.25. The lower bound of 1 avoids
    // dividing by zero for an empty recording.
    running.Overlay.ShowProgress(static_cast<float>(running.Replay.Frame()) /
                                 static_cast<float>(std::max<std::uint64_t>(FramesRecorded(), 1)));
}

}  // namespace app
