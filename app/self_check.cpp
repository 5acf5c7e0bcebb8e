/*
 * Once Watch has supplied the session and runtime, each AfterFrame first advances the save check,
 * then prints a line for each newly finished game. A line is built when it is printed, so it shows
 * the pools, scene and memory as they stand then, not as they were when the game ended.
 */
#include "app/self_check.h"

#include <unistd.h>

#include <fstream>

namespace app {

void SelfCheck::Watch(const GameSession& session, engine::EngineRuntime& runtime) {
    _session = &session;
    _runtime = &runtime;
    _saves.Watch(session.Startup());
}

void SelfCheck::AfterFrame(float frameSeconds) {
    _saves.AfterFrame(frameSeconds);
    ReportFinishedGames();
}

void SelfCheck::ReportFinishedGames() {
    if (_session == nullptr) {
        return;
    }
    // A loop, so no game is skipped between calls: with 3 reported and a tally of 5, games 4 and 5
    // both get a line.
    while (_gamesReported < _session->Tally().GamesFinished) {
        ++_gamesReported;
        // Flushed, so a soak run that dies keeps the lines of the games before.
        _out << GameLine(_gamesReported) << std::endl;
    }
}

// Reads both pointers unchecked, so Watch must have run first.
std::string SelfCheck::GameLine(int game) const {
    game::Pools& pools = _session->Startup().GetPools();
    return "self-check: game " + std::to_string(game) + ": pool-made balls " +
           std::to_string(pools.BallPool.MadeCount()) + ", pool-made baskets " +
           std::to_string(pools.BasketPool.MadeCount()) + ", scene objects " +
           std::to_string(_runtime->GetScene().ObjectCount()) + ", routines " +
           std::to_string(_runtime->GetScene().RoutineCount()) + ", tweens " +
           std::to_string(_runtime->Tweens().RunningCount()) + ", resident " +
           std::to_string(ResidentKibibytes()) + " KiB, saves checked " +
           std::to_string(_saves.SavesChecked()) + ", loads checked " +
           std::to_string(_saves.LoadsChecked()) + ", writes failed " +
           std::to_string(_session->Writer().FailedCount());
}

long ResidentKibibytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    // statm counts pages: 22810 resident pages of 4096 bytes give 22810 * 4 = 91240 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace app
