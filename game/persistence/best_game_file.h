#pragma once
// Owns Records/BestGame.txt in the data folder, the recording of the best game played: reads
// it, setting aside with a warning a file that is no game recording, and replaces it
// atomically with a better game's.

#include <filesystem>
#include <optional>

#include "game/persistence/game_recording.h"

namespace game {

class BestGameFile {
public:
    BestGameFile(const std::filesystem::path& dataFolder, engine::RecordingFormat inputFormat,
                 SaveLimits limits);

    const std::filesystem::path& Path() const { return _path; }
    // None when there is no file, or only one that cannot be read as a game (logged once).
    // Never throws.
    std::optional<GameRecording> Read() const;
    // A file that cannot be written stays as it was, with one warning; the game goes on.
    void Write(const GameRecording& recording) const;

private:
    std::filesystem::path _dataFolder;
    std::filesystem::path _path;
    engine::RecordingFormat _inputFormat;
    SaveLimits _limits;
};

}  // namespace game
