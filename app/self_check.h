#pragma once
// The game binary's --self-check: every save and load is checked (game::SaveCheck), and at the
// end of every game one line gives what a leak would grow: the pools' objects, the scene's
// objects, routines and tweens, and the resident memory.

#include <ostream>
#include <string>

#include "app/game_session.h"
#include "engine/runtime/engine_runtime.h"
#include "game/startup/save_check.h"

namespace app {

class SelfCheck {
public:
    explicit SelfCheck(std::ostream& out) : _out(out) {}

    game::SaveObserver* Saves() { return &_saves; }
    // The session and the runtime must outlive the check's use.
    void Watch(const GameSession& session, engine::EngineRuntime& runtime);
    // Between two frames.
    void AfterFrame(float frameSeconds);
    // Prints the line of every game finished since the last call.
    void ReportFinishedGames();

    // "self-check: game 10: pool-made balls 1, pool-made baskets 0, scene objects 815,
    // routines 2, tweens 9, resident 91240 KiB, saves checked 120, loads checked 4, writes
    // failed 0", where the pools count what they made beyond the objects they were filled
    // with at start.
    std::string GameLine(int game) const;

private:
    std::ostream& _out;
    game::SaveCheck _saves;
    const GameSession* _session = nullptr;
    engine::EngineRuntime* _runtime = nullptr;
    int _gamesReported = 0;
};

// The resident memory of this process in KiB, 0 where the system does not say.
long ResidentKibibytes();

}  // namespace app
