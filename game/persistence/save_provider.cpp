/*
 * Keeps one saved game, either in the file or in _held, and decides at every question which of the
 * two to believe. Save and DeleteSavedGame change _held first and then let Write pass the change
 * to the writer; the readers use _held until the writer reports the file as current, and parse the
 * file after that. With _kept false the file is out of the picture and _held alone is the game.
 * The methods are const, so what they change is mutable.
 */
#include "game/persistence/save_provider.h"

#include <string>
#include <utility>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace game {

namespace {

const engine::FileWriter::Voice kSaveVoice{"The game is not saved",
                                           "playing on with the game held in memory", "SAVE"};
const engine::FileWriter::Voice kDeleteVoice{"The saved game is not deleted",
                                             "playing on without it", ""};

}  // namespace

SaveProvider::SaveProvider(const std::filesystem::path& dataFolder, SaveLimits limits,
                           engine::FileWriter* writer)
    : _dataFolder(dataFolder),
      _pathToSaveFolder(dataFolder / "Save"),
      _pathToSaveFile(_pathToSaveFolder / "GameSave.txt"),
      _limits(limits),
      _ownWriter(writer == nullptr
                     ? std::make_unique<engine::FileWriter>(engine::FileWriter::Mode::Inline)
                     : nullptr),
      _writer(writer == nullptr ? *_ownWriter : *writer) {
    engine::Files::RemoveStaleTemporaries(_pathToSaveFile, _dataFolder);
    if (const std::string problem = engine::Files::WriteProblem(_pathToSaveFile, _dataFolder);
        !problem.empty()) {
        engine::Log::Warning(problem + "; the game will not be saved this run");
        // The game has to be taken from the file here, since with _kept false every later question
        // is answered from _held.
        _held = ReadSaveDataOrNone();
        _kept = false;
    }
}

SaveProvider::SaveProvider(std::optional<SaveData> held, SaveLimits limits)
    : _limits(limits),
      _ownWriter(std::make_unique<engine::FileWriter>(engine::FileWriter::Mode::Inline)),
      _writer(*_ownWriter),
      _kept(false),
      _held(std::move(held)) {}

bool SaveProvider::HasSavedGame() const {
    // The file is parsed in full rather than just looked for, so one that exists but holds no
    // valid game counts as none.
    return (IsHolding() ? _held : ReadSaveDataOrNone()).has_value();
}

bool SaveProvider::IsHolding() const {
    return !IsFileCurrent();
}

std::optional<SaveData> SaveProvider::ReadSaveDataOrNone() const {
    try {
        std::optional<SaveData> saveData = ReadSaveData();
        // Forgetting the last problem after a read without an exception means the same failure is
        // logged again if it comes back later.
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
    // Set before the write, so the new game is already the answer while the writer is still behind
    // or has failed.
    _held = saveData;
    Write();
}

void SaveProvider::Write() const {
    if (!_kept) {
        return;
    }
    // An empty _held means the game was deleted, so the file has to go as well.
    if (_held) {
        _writer.Replace(_pathToSaveFile, _dataFolder, SerializeSaveData(*_held), kSaveVoice);
    } else {
        _writer.Delete(_pathToSaveFile, _dataFolder, kDeleteVoice);
    }
}

SaveData SaveProvider::GetSaveData() const {
    // An exception that ReadSaveData does not handle itself passes on to the caller here, whereas
    // HasSavedGame turns it into no game.
    std::optional<SaveData> saveData = IsHolding() ? _held : ReadSaveData();
    if (!saveData) {
        throw SaveFileNotFoundError("Save file does not found at " + _pathToSaveFile.string());
    }
    return *std::move(saveData);
}

void SaveProvider::DeleteSavedGame() const {
    // Must be worked out before _held is reset. For a current file its existence is enough, so a
    // file that would not parse is deleted too.
    const bool hadGame = IsHolding() ? _held.has_value() : engine::Files::Exists(_pathToSaveFile);
    _held.reset();
    if (hadGame && _observer != nullptr) {
        _observer->Deleted();
    }
    // Comes after the observer is told, so deleting a game held only in memory is still reported.
    if (!hadGame || !_kept) {
        return;
    }
    engine::Log::Info("DELETE");
    Write();
}

bool SaveProvider::IsFileCurrent() const {
    // A file that is not kept is never current, whatever the writer says, which is what makes
    // IsHolding true for the whole run.
    return _kept && _writer.IsCurrent(_pathToSaveFile);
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
        // SetCorruptFileAside shares this flag, so a provider gives one warning for a file that
        // stays in place, whether it was unreadable or could not be moved.
        _unreadableReported = true;
        return std::nullopt;
    }
    try {
        // The limits count as well: a well-formed game with a stack higher than they allow is set
        // aside like a damaged one.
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
        const std::filesystem::path aside = engine::Files::SetAside(_pathToSaveFile, _dataFolder);
        // Needs no flag, because the moved file is gone and the next read simply finds none.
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
