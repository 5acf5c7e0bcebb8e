/*
 * Turns the run's frames into recordings of single games and keeps the highest scoring one. Watch
 * has to come first, as it opens the file and loads the stored best. From then on Frame notes the
 * input and time of the coming frame, while the game's callbacks open the recording in _current,
 * score it and close it. A recording numbers its frames from 0, counted from _firstFrame.
 */
#include "app/best_game_keeper.h"

#include <utility>

#include "app/product.h"
#include "engine/core/random.h"

namespace app {

BestGameKeeper::BestGameKeeper(std::filesystem::path dataFolder)
    : _dataFolder(std::move(dataFolder)) {}

void BestGameKeeper::Watch(const GameSession& session) {
    _session = &session;
    const game::GameStaticData& data = session.StaticData().GameStaticData;
    _file.emplace(_dataFolder, RecordingFormat(),
                  game::SaveLimits{data.MaxBasketCountInStack, data.ProgressLineCapacity});
    _best = _file->Read();
}

void BestGameKeeper::Frame(const engine::Input& input, float seconds, engine::ViewSize view) {
    ++_frame;
    _input = &input;
    _seconds = seconds;
    _view = view;
    if (!_current) {
        return;
    }
    // Indexes 0 to 863,999 are kept; at 864,000 the whole recording is dropped, so GameFinished
    // and GameEnded find nothing to score or store.
    if (_frame - _firstFrame >= kLongestGameFrames) {
        _current.reset();
        return;
    }
    Add(_frame - _firstFrame, input.CaptureFrame(), seconds);
}

void BestGameKeeper::Add(std::uint64_t frame, const engine::InputFrame& input, float seconds) {
    engine::InputRecording& recorded = _current->Input;
    // If the recording has no view, source and target are the same and the input stays unscaled.
    const engine::ViewSize view = recorded.View().value_or(_view);
    recorded.Add(frame, engine::ScaledToView(input, _view, view));
    recorded.AddFrameTime(frame, seconds);
    recorded.SetLength(frame + 1);
}

void BestGameKeeper::GameStarting() {
    if (_session == nullptr) {
        return;
    }
    // A game that resumes its saved game goes on; one that starts afresh leaves the last one.
    if (_current && _session->Startup().GetSaveProvider().HasSavedGame()) {
        return;
    }
    Begin();
}

void BestGameKeeper::Begin() {
    game::GameStartup& startup = _session->Startup();
    game::GameRecording recording;
    recording.Settings = _session->Store().All();
    if (const game::SaveProvider& saves = startup.GetSaveProvider(); saves.HasSavedGame()) {
        recording.SavedGame = saves.GetSaveData();
    }
    recording.RandomState = engine::Random::Shared().State();
    recording.Debug = _session->HasDebugTools();
    if (_view.Width > 0 && _view.Height > 0) {
        recording.Input.SetView(_view);
    }
    _current = std::move(recording);
    _firstFrame = _frame;
    // Frame has already run for the frame the game starts in, so that input is added here as index
    // 0. With _firstFrame at 500, the next Frame call adds index 1.
    Add(0, _input != nullptr ? _input->CaptureFrame() : engine::InputFrame{}, _seconds);
}

void BestGameKeeper::GameFinished(int score) {
    if (_current) {
        _current->Score = score;
    }
}

void BestGameKeeper::GameEnded() {
    if (!_current) {
        return;
    }
    // A tie keeps the earlier game.
    if (!_best || _current->Score > _best->Score) {
        _best = std::move(_current);
        _file->Write(*_best);
    }
    // An optional that was moved from still holds a value, so without this reset the ended game
    // would seem to be in play.
    _current.reset();
}

}  // namespace app
