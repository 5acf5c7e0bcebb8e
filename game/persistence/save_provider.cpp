#include "game/persistence/save_provider.h"

#include <string>
#include <utility>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace game {

SaveProvider::SaveProvider(const std::filesystem::path& dataFolder, SaveLimits limits)
    : _dataFolder(dataFolder),
      _pathToSaveFolder(dataFolder / "Save"),
      _pathToSaveFile(_pathToSaveFolder / "GameSave.txt"),
      _limits(limits) {
    engine::Files::RemoveStaleTemporaries(_pathToSaveFile);
    if (const std::string problem = engine::Files::WriteProblem(_pathToSaveFile);
        !problem.empty()) {
        engine::Log::Warning(problem + "; the game will not be saved this run");
        _held = ReadSaveDataOrNone();
        _kept = false;
    }
}

SaveProvider::SaveProvider(std::optional<SaveData> held, SaveLimits limits)
    : _limits(limits), _kept(false), _held(std::move(held)) {}

bool SaveProvider::HasSavedGame() const {
    return (_kept ? ReadSaveDataOrNone() : _held).has_value();
}

std::optional<SaveData> SaveProvider::ReadSaveDataOrNone() const {
    try {
        std::optional<SaveData> saveData = ReadSaveData();
        _reportedProblem.clear();
        return saveData;
    } catch (const std::exception& error) {
        if (_reportedProblem != error.what()) {
            _reportedProblem = error.what();
            engine::Log::Warning("The saved game cannot be read (" + _reportedProblem +
                                 "); starting without it");
        }
        return std::nullopt;
    }
}

void SaveProvider::Save(const SaveData& saveData) const {
    if (!_kept) {
        _held = saveData;
        return;
    }
    try {
        engine::Files::CreateDirectories(_pathToSaveFolder);
        engine::Files::WriteDataFileAtomic(_pathToSaveFile, _dataFolder,
                                           SerializeSaveData(saveData));
    } catch (const std::runtime_error& error) {
        if (!_saveFailing) {
            engine::Log::Warning(std::string("The game is not saved: ") + error.what() +
                                 "; playing on");
        }
        _saveFailing = true;
        return;
    }
    _saveFailing = false;
    engine::Log::Info("SAVE");
}

SaveData SaveProvider::GetSaveData() const {
    std::optional<SaveData> saveData = _kept ? ReadSaveData() : _held;
    if (!saveData) {
        throw SaveFileNotFoundError("Save file does not found at " + _pathToSaveFile.string());
    }
    return *std::move(saveData);
}

void SaveProvider::DeleteSavedGame() const {
    if (!_kept) {
        _held.reset();
        return;
    }
    if (!engine::Files::Exists(_pathToSaveFile)) {
        return;
    }
    engine::Log::Info("DELETE");
    try {
        engine::Files::DeleteDataFile(_pathToSaveFile, _dataFolder);
    } catch (const std::runtime_error& error) {
        engine::Log::Warning(std::string("The saved game is not deleted: ") + error.what());
    }
}

std::optional<SaveData> SaveProvider::ReadSaveData() const {
    if (!engine::Files::Exists(_pathToSaveFile)) {
        return std::nullopt;
    }
    std::string text;
    try {
        text = engine::Files::ReadDataFile(_pathToSaveFile, _dataFolder, kMaxFileBytes);
    } catch (const engine::RefusedFileError& error) {
        SetCorruptFileAside(std::string("refused: ") + error.what());
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        // Left alone: it may be fine once it can be read.
        if (!_unreadableReported) {
            engine::Log::Warning(std::string(error.what()) + "; starting without a saved game");
        }
        _unreadableReported = true;
        return std::nullopt;
    }
    try {
        return ParseSaveData(text, _pathToSaveFile.string(), _limits);
    } catch (const engine::DataFileError& error) {
        // The message starts with the path, which the warning names already.
        const std::string message = error.what();
        const std::string prefix = _pathToSaveFile.string() + ": ";
        SetCorruptFileAside(message.starts_with(prefix) ? message.substr(prefix.size()) : message);
        return std::nullopt;
    }
}

void SaveProvider::SetCorruptFileAside(const std::string& reason) const {
    const std::string problem =
        "Saved game " + _pathToSaveFile.string() + " is corrupt (" + reason + ")";
    try {
        const std::filesystem::path aside = engine::Files::SetAside(_pathToSaveFile);
        engine::Log::Warning(problem + "; moved to " + aside.string() +
                             ", starting without a saved game");
    } catch (const std::runtime_error& error) {
        if (!_unreadableReported) {
            engine::Log::Warning(problem + " and stays: " + std::string(error.what()) +
                                 "; starting without a saved game");
        }
        _unreadableReported = true;
    }
}

}  // namespace game
