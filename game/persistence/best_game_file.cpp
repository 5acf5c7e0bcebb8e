/*
 * Keeps one recording on disk and turns std::runtime_error from reading or writing it into log
 * warnings. Read takes the text under a size limit and hands it to ParseGameRecording; a file with
 * bad content is moved aside, which frees the path for the next Write. Whoever calls Read sees
 * only a recording or none, and the log tells why.
 */
#include "game/persistence/best_game_file.h"

#include <string>
#include <utility>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace game {

BestGameFile::BestGameFile(const std::filesystem::path& dataFolder,
                           engine::RecordingFormat inputFormat, SaveLimits limits)
    : _dataFolder(dataFolder),
      _path(dataFolder / "Records" / "BestGame.txt"),
      _inputFormat(std::move(inputFormat)),
      _limits(limits) {
    engine::Files::RemoveStaleTemporaries(_path, _dataFolder);
}

std::optional<GameRecording> BestGameFile::Read() const {
    if (!engine::Files::Exists(_path)) {
        return std::nullopt;
    }
    std::string problem;
    try {
        const std::string text =
            engine::Files::ReadDataFile(_path, _dataFolder, GameRecording::kMaxFileBytes);
        return ParseGameRecording(text, _path.string(), _inputFormat, _limits);
    } catch (const engine::RefusedFileError& error) {
        problem = std::string("refused: ") + error.what();
    } catch (const engine::DataFileError& error) {
        problem = error.what();
    } catch (const std::runtime_error& error) {
        // Other runtime errors do not show that the content is bad, so the file stays in place for
        // a later Read.
        engine::Log::Warning(std::string(error.what()) + "; the best game cannot be watched");
        return std::nullopt;
    }
    try {
        // The move can fail as well; the bad file then stays at its path, and the next Read meets
        // it again.
        const std::filesystem::path aside = engine::Files::SetAside(_path, _dataFolder);
        engine::Log::Warning("The best game's recording is corrupt (" + problem + "); moved to " +
                             aside.string());
    } catch (const std::runtime_error& error) {
        engine::Log::Warning("The best game's recording is corrupt (" + problem +
                             ") and stays: " + error.what());
    }
    return std::nullopt;
}

void BestGameFile::Write(const GameRecording& recording) const {
    try {
        // The Records folder may not exist before the first recording is written.
        engine::Files::CreateDirectories(_path.parent_path());
        engine::Files::WriteDataFileAtomic(_path, _dataFolder,
                                           GameRecordingText(recording, _inputFormat));
    } catch (const std::runtime_error& error) {
        engine::Log::Warning(std::string("The best game is not kept: ") + error.what());
    }
}

}  // namespace game
