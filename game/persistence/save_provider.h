#pragma once
// Owns the saved-game file: writes it atomically, reads it back, and sets aside a file that
// cannot be read as a game instead of failing on it at every start. The provider holds the game
// of every save and delete and answers from it while the file is not yet or not any more what
// it holds (a write waits, or failed on a full disk or a folder gone or linked away), so the run
// loses nothing; the next write that goes through catches the file up. When the file cannot be
// written at start, the game of the run is held in memory from the start and nothing is written.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/file_writer.h"
#include "game/persistence/save_file_format.h"
#include "game/records/save_data.h"
#include "game/records/save_observer.h"

namespace game {

class SaveFileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveProvider {
public:
    // A real save is a few hundred bytes; far larger is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // Deletes the temporaries that a save killed halfway left beside the file. When the file
    // cannot be written, that is warned of once and the game it holds is read now: the calls
    // below then work on that game, held for the run, and never touch the file. Writes go
    // through `writer`, which must outlive the provider; without one each is done at once.
    explicit SaveProvider(const std::filesystem::path& dataFolder, SaveLimits limits = {},
                          engine::FileWriter* writer = nullptr);
    // Holds the game in memory only, starting as `held` (none when empty): no file is read or
    // written, and nothing is logged.
    SaveProvider(std::optional<SaveData> held, SaveLimits limits);

    const std::filesystem::path& PathToSaveFolder() const { return _pathToSaveFolder; }
    const std::filesystem::path& PathToSaveFile() const { return _pathToSaveFile; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    const SaveLimits& Limits() const { return _limits; }

    // What is held while the file is behind; else false for a file that cannot be a game (not a
    // regular file, a link out of the data folder, too large, not a game's text, beyond the
    // limits), which is set aside first, and for one that cannot be read, which is left as it
    // is; each is logged once. Never throws.
    bool HasSavedGame() const;
    // Holds the game and hands its text to the writer; "SAVE" is logged once it is written.
    // When the write fails the previous file stays, the failure is logged once per kind, and
    // the game plays on from what is held.
    void Save(const SaveData& saveData) const;
    // Throws SaveFileNotFoundError "Save file does not found at <path>" when there is no game:
    // no file, one that HasSavedGame reads as none, or a deleted one.
    SaveData GetSaveData() const;
    // Logs "DELETE" and has the file deleted when there is a game, and tells the observer.
    void DeleteSavedGame() const;
    // Told of every delete of a game; must outlive the provider. Null: nobody.
    void SetObserver(SaveObserver* observer) { _observer = observer; }
    // Whether the file holds what the provider holds: every write done, the last one whole.
    bool IsFileCurrent() const;

private:
    // Empty when there is no file or it cannot be read as a game.
    std::optional<SaveData> ReadSaveData() const;
    // ReadSaveData with any other failure reported once and read as no game.
    std::optional<SaveData> ReadSaveDataOrNone() const;
    void SetCorruptFileAside(const std::string& reason) const;
    void Write() const;
    // Whether the held game, not the file, is the game: the file is behind or not kept.
    bool IsHolding() const;

    std::filesystem::path _dataFolder;
    std::filesystem::path _pathToSaveFolder;
    std::filesystem::path _pathToSaveFile;
    SaveLimits _limits;
    std::unique_ptr<engine::FileWriter> _ownWriter;
    engine::FileWriter& _writer;
    bool _kept = true;
    SaveObserver* _observer = nullptr;
    // The game of the last save, none after a delete; the file's game when it is not kept.
    mutable std::optional<SaveData> _held;
    mutable bool _unreadableReported = false;
    // The reason last logged for a failure outside the file checks, so a file that stays
    // unreadable is reported once, not at every menu.
    mutable std::string _reportedProblem;
};

}  // namespace game
