#pragma once
// Owns the history file: reads it once at start, counts the game in progress into it, and
// writes it atomically when something changed. A file that cannot be a history is set aside
// with one warning and a new history begins; one that cannot be read, or a file that cannot be
// written at start, leaves the history in memory for the run, so nothing is lost by a write.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/file_writer.h"
#include "game/persistence/play_history.h"

namespace game {

class HistoryProvider {
public:
    // A full history is a few kilobytes; far larger is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

    // Deletes the temporaries that a write killed halfway left beside the file. Writes go
    // through `writer`, which must outlive the provider; without one each is done at once.
    explicit HistoryProvider(const std::filesystem::path& dataFolder,
                             engine::FileWriter* writer = nullptr);
    // Keeps a new history in memory only: no file is read or written, and nothing is logged.
    HistoryProvider();

    const std::filesystem::path& PathToHistoryFile() const { return _pathToHistoryFile; }
    const PlayHistory& History() const { return _history; }

    // A game that does not resume a saved one begins from nothing.
    void StartNewGame();
    void CountGoal();
    void CountMergeChain(int length);
    // The score and the highest number of the field at a finish; a continue may raise them.
    void CountFinish(int score, int highestNumber);
    // The game in progress ended for good; written at once.
    void EndGame();
    // Writes what was counted since the last write, if anything.
    void Flush();

private:
    void Load();
    void SetCorruptFileAside(const std::string& reason);
    void StopKeeping(const std::string& reason);

    std::filesystem::path _dataFolder;
    std::filesystem::path _pathToHistoryFile;
    std::unique_ptr<engine::FileWriter> _ownWriter;
    engine::FileWriter& _writer;
    PlayHistory _history;
    bool _kept = true;
    bool _changed = false;
};

}  // namespace game
