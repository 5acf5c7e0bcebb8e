#pragma once
// A developer check of the saved game, for soak runs: every save must hold the game as it is,
// the file must read back as the last save once it is written (not while a write waits, nor
// while writing fails and the game is held in memory), and every load must read what this run
// last saved and rebuild that field, score and pair of balls. A broken rule is logged as an
// error; the check only reads, so play goes on exactly as without it.

#include <optional>

#include "engine/ecs/world.h"
#include "game/records/save_data.h"
#include "game/records/save_observer.h"
#include "game/startup/game_startup.h"

namespace game {

class SaveCheck : public SaveObserver {
public:
    // How long a loaded game may take to show its field and its ready ball.
    static constexpr float kRebuildSeconds = 5.0f;

    // The game whose saves are checked; it must outlive the check's use.
    void Watch(const GameStartup& startup) { _startup = &startup; }

    void Saved(const SaveData& written) override;
    void Loaded(const SaveData& read) override;
    // A deleted game leaves nothing to check: the file's own absence is read back as none.
    void Deleted() override {}
    // Between two frames: reads the last save back once it is written, and compares a game
    // rebuilt from a save with the record once its parts are in place.
    void AfterFrame(float frameSeconds);

    int SavesChecked() const { return _savesChecked; }
    int LoadsChecked() const { return _loadsChecked; }

private:
    // What a load is expected to build, and which of it has been seen.
    struct PendingLoad {
        const engine::World* Game = nullptr;
        SaveData Expected;
        bool ScoreSeen = false;
        bool FieldSeen = false;
        bool BallsSeen = false;
        float Seconds = 0.0f;
    };

    void ReadBackOnceWritten();
    std::optional<SaveData> ReadBack() const;
    void CompareWithGame(const SaveData& written) const;
    bool CheckField(const SaveData& expected) const;
    bool CheckBalls(engine::World& game, const SaveData& expected) const;

    const GameStartup* _startup = nullptr;
    std::optional<SaveData> _lastWritten;
    bool _readBackDue = false;
    std::optional<PendingLoad> _pending;
    int _savesChecked = 0;
    int _loadsChecked = 0;
};

}  // namespace game
