/*
 * Finds the folder for a program's data and creates it when asked. Choosing a path and creating it
 * are separate: the constructor only rejects an empty path, while Ensure touches the disk and
 * explains a failure. ChooseDataFolder puts a given path first and otherwise moves an earlier
 * folder to the new name.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

DataFolder DataFolder::ForApplication(std::string_view name) {
    return DataFolder(PlatformDefault(name));
}

DataFolder::DataFolder(std::filesystem::path root) : _root(std::move(root)) {
    if (_root.empty()) {
        throw DataFolderError("The data folder path is empty");
    }
}

const std::filesystem::path& DataFolder::Ensure() const {
    const std::string problem = "The data folder " + _root.string() + " cannot be used: ";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(_root, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        throw DataFolderError(problem + "it is a file, not a folder");
    }
    // An existing directory is no error here, so repeated calls are harmless.
    std::filesystem::create_directories(_root, error);
    if (!error) {
        return _root;
    }
    // Looks for the cause only after creation failed: for /a/b/c with b a file, it names /a/b. The
    // walk ends at the root, which is its own parent, or at the empty path that a relative one
    // runs out to.
    for (auto above = _root.parent_path(); !above.empty() && above != above.parent_path();
         above = above.parent_path()) {
        std::error_code ignored;
        const auto kind = std::filesystem::status(above, ignored);
        if (std::filesystem::exists(kind) && !std::filesystem::is_directory(kind)) {
            throw DataFolderError(problem + "it would lie inside " + above.string() +
                                  ", which is a file");
        }
    }
    throw DataFolderError(problem + "it cannot be created (" + error.message() + ")");
}

std::filesystem::path DataFolder::PlatformDefault(std::string_view name) {
    // XDG requires an absolute path; a relative one is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / name;
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, since it would give a path relative to the working directory.
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    throw DataFolderError("No data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& given,
                                       std::string_view name, std::string_view earlierName) {
    if (given) {
        return DataFolder(*given).Path();
    }
    const std::filesystem::path folder = DataFolder::ForApplication(name).Path();
    const std::filesystem::path earlier = DataFolder::ForApplication(earlierName).Path();
    std::error_code error;
    // An existing new folder wins, so the earlier one is never moved over it, and once moved it is
    // not looked for again.
    if (std::filesystem::exists(folder, error) || !std::filesystem::is_directory(earlier, error)) {
        return folder;
    }
    // A player of the earlier name keeps the settings, the rewards and the saved game.
    std::filesystem::rename(earlier, folder, error);
    // rename resets error on success, so a failure left by the checks above does not count here.
    // After a failed move the new folder is still absent, so a later run can try again.
    if (error) {
        Log::Warning("Could not move " + earlier.string() + " to " + folder.string() + " (" +
                     error.message() + "); using it where it is");
        return earlier;
    }
    Log::Info("Moved the data folder " + earlier.string() + " to " + folder.string());
    return folder;
}

}  // namespace engine
