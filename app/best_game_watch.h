#pragma once
// Watching the best game, as the records screen offers it: the game::BestGameReplay the app
// registers on the scene. A watch plays the kept game on a runtime of its own in the same
// window, frame for frame, under the replay overlay, while the scene it was started from waits
// as it was; Back or Escape returns to it at any moment. The watched game plays on its settings
// and saved game held in memory, with the player's present sound choice and no vibration, so
// nothing it plays is stored.

#include <memory>
#include <string>

#include "app/best_game_keeper.h"
#include "app/game_session.h"
#include "engine/input/input_frame.h"
#include "engine/platform/audio_output.h"
#include "engine/platform/window.h"
#include "engine/runtime/engine_runtime.h"
#include "game/services/sound_effects.h"
#include "game/ui/best_game_replay.h"

namespace app {

class BestGameWatch : public game::BestGameReplay {
public:
    // `shown` is the runtime whose frames a watch takes over, drawn in `window` (null: a
    // headless one); `audio` plays the watched game's sounds from `bank` (either null: it is
    // silent). All must outlive the watch.
    BestGameWatch(engine::EngineRuntime& shown, engine::Window* window,
                  const BestGameKeeper& keeper, engine::AudioOutput* audio,
                  const game::SoundBank* bank);
    ~BestGameWatch() override;
    BestGameWatch(const BestGameWatch&) = delete;
    BestGameWatch& operator=(const BestGameWatch&) = delete;

    // The session a watch returns to; it must outlive the watch.
    void Attach(GameSession& session) { _session = &session; }

    bool HasBestGame() const override;
    // The watch starts before the next frame.
    void Watch() override;

    // Between two frames, with the player's input for the next one: starts the watch asked
    // for, and answers the watch's controls. True when the frame belongs to the watch: the
    // input is then no longer the shown scene's.
    bool BetweenFrames(const engine::InputFrame& input);
    bool IsWatching() const { return _running != nullptr; }
    // The watched game's frames played so far, and how many it has.
    std::uint64_t FramesPlayed() const;
    std::uint64_t FramesRecorded() const;

private:
    struct Running;

    void Start();
    void Stop();
    void ShowFrame();

    engine::EngineRuntime& _shown;
    engine::Window* _window;
    const BestGameKeeper& _keeper;
    engine::AudioOutput* _audio;
    const game::SoundBank* _bank;
    GameSession* _session = nullptr;
    bool _requested = false;
    std::string _shownRandomState;
    std::unique_ptr<Running> _running;
};

}  // namespace app
