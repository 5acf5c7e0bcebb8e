#pragma once
// Owns the saved-game file: writes it atomically, reads it back, and sets aside a file that
// cannot be read as a game instead of failing on it at every start.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/persistence/save_data.h"

namespace game {

class SaveFileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveProvider {
public:
    explicit SaveProvider(const std::filesystem::path& dataFolder);

    const std::filesystem::path& PathToSaveFolder() const { return _pathToSaveFolder; }
    const std::filesystem::path& PathToSaveFile() const { return _pathToSaveFile; }

    // False for a corrupt file, which is set aside first, and for a file that cannot be read
    // (logged once; it is left where it is). Never throws.
    bool HasSavedGame() const;
    // Throws std::runtime_error when the file cannot be written; the previous file stays.
    void Save(const SaveData& saveData) const;
    // Throws SaveFileNotFoundError "Save file does not found at <path>" when there is no
    // file, or only a corrupt one (which is set aside).
    SaveData GetSaveData() const;
    void DeleteSavedGame() const;

private:
    // Empty when there is no file or it was corrupt and has been set aside.
    std::optional<SaveData> ReadSaveData() const;
    void SetCorruptFileAside(const std::string& reason) const;

    std::filesystem::path _pathToSaveFolder;
    std::filesystem::path _pathToSaveFile;
    // The reason last logged for an unreadable file, so a file that stays unreadable is
    // reported once, not at every menu.
    mutable std::string _reportedProblem;
};

}  // namespace game
