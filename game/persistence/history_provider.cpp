/*
 * Keeps the play records in memory and hands them to the writer as serialized text. Construction
 * clears leftover temporaries, loads the file and only then tests whether it can be written.
 * StartNewGame and the Count methods change just the game in progress and mark the history
 * changed, while Flush, also called by EndGame, passes on the whole history. Once _kept is false,
 * it stays so and Flush reaches the writer no more, though counting goes on as before.
 */
#include "game/persistence/history_provider.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"
#include "game/persistence/history_file_format.h"

namespace game {

namespace {

const engine::FileWriter::Voice kVoice{"The records are not saved", "playing on", ""};

}  // namespace

// _ownWriter is declared before _writer in the class, so it is already set when the reference
// binds to it; swapping the two members would dereference a pointer not yet built.
HistoryProvider::HistoryProvider(const std::filesystem::path& dataFolder,
                                 engine::FileWriter* writer)
    : _dataFolder(dataFolder),
      _pathToHistoryFile(dataFolder / "Records" / "History.json"),
      _ownWriter(writer == nullptr
                     ? std::make_unique<engine::FileWriter>(engine::FileWriter::Mode::Inline)
                     : nullptr),
      _writer(writer == nullptr ? *_ownWriter : *writer) {
    engine::Files::RemoveStaleTemporaries(_pathToHistoryFile, _dataFolder);
    Load();
    // Tested after Load, so records that can be read but not written are still shown. The check of
    // _kept avoids a second warning when Load has already stopped the keeping.
    if (const std::string problem = engine::Files::WriteProblem(_pathToHistoryFile, _dataFolder);
        _kept && !problem.empty()) {
        StopKeeping(problem);
    }
}

HistoryProvider::HistoryProvider()
    : _ownWriter(std::make_unique<engine::FileWriter>(engine::FileWriter::Mode::Inline)),
      _writer(*_ownWriter),
      _kept(false) {}

void HistoryProvider::Load() {
    if (!engine::Files::Exists(_pathToHistoryFile)) {
        return;
    }
    std::string text;
    try {
        text = engine::Files::ReadDataFile(_pathToHistoryFile, _dataFolder, kMaxFileBytes);
    } catch (const engine::RefusedFileError& error) {
        SetCorruptFileAside(std::string("refused: ") + error.what());
        return;
    } catch (const std::runtime_error& error) {
        // The file stays where it is, unlike a refused one, because the error may pass and its
        // records may still be good.
        StopKeeping(error.what());
        return;
    }
    try {
        _history = ParsePlayHistory(text, _pathToHistoryFile.string());
    } catch (const engine::DataFileError& error) {
        // The message starts with the path, which the warning names already.
        const std::string message = error.what();
        const std::string prefix = _pathToHistoryFile.string() + ": ";
        SetCorruptFileAside(message.starts_with(prefix) ? message.substr(prefix.size()) : message);
    }
}

void HistoryProvider::SetCorruptFileAside(const std::string& reason) {
    const std::string problem =
        "Records " + _pathToHistoryFile.string() + " are corrupt (" + reason + ")";
    try {
        const std::filesystem::path aside =
            engine::Files::SetAside(_pathToHistoryFile, _dataFolder);
        engine::Log::Warning(problem + "; moved to " + aside.string() + ", starting new records");
    } catch (const std::runtime_error& error) {
        // The bad file could not be moved, so writing stops too; otherwise the next Flush would
        // replace it.
        StopKeeping(problem + " and stay: " + error.what());
    }
}

void HistoryProvider::StopKeeping(const std::string& reason) {
    engine::Log::Warning(reason + "; the records are not kept this run");
    _kept = false;
}

void HistoryProvider::StartNewGame() {
    _history.Current = {};
    _changed = true;
}

void HistoryProvider::CountGoal() {
    ++_history.Current.Goals;
    _changed = true;
}

void HistoryProvider::CountMergeChain(int length) {
    _history.Current.LongestChain = std::max(_history.Current.LongestChain, length);
    _changed = true;
}

void HistoryProvider::CountFinish(int score, int highestNumber) {
    // Taking the maximum makes repeated finishes of one game harmless: 120 followed by 90 leaves a
    // score of 120.
    GameRecord& current = _history.Current;
    current.Score = std::max(current.Score, score);
    current.HighestNumber = std::max(current.HighestNumber, highestNumber);
    _changed = true;
}

void HistoryProvider::EndGame() {
    // This also empties the game in progress, so a second call would count another game, made of
    // zeros.
    _history.EndGame();
    _changed = true;
    Flush();
}

void HistoryProvider::Flush() {
    if (!_changed) {
        return;
    }
    _changed = false;
    if (_kept) {
        _writer.Replace(_pathToHistoryFile, _dataFolder, SerializePlayHistory(_history), kVoice);
    }
}

}  // namespace game
