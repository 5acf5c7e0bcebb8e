/*
 * Picks the folder for a run's data: a given path wins outright, otherwise the application folder,
 * into which the earlier name's folder is moved when only that one exists.
 */
#include "app/data_location.h"

#include <system_error>

#include "app/product.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace app {

std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& given) {
    if (given) {
        return engine::DataFolder(*given).Path();
    }
    const std::filesystem::path folder = engine::DataFolder::ForApplication(kDataFolderName).Path();
    const std::filesystem::path earlier =
        engine::DataFolder::ForApplication(kEarlierDataFolderName).Path();
    std::error_code error;
    // When both folders exist the current one wins and the earlier one stays untouched.
    if (std::filesystem::exists(folder, error) || !std::filesystem::is_directory(earlier, error)) {
        return folder;
    }
    // A player of the earlier name keeps the settings, the rewards and the saved game.
    std::filesystem::rename(earlier, folder, error);
    // The target still does not exist then, so the next start tries the move again.
    if (error) {
        engine::Log::Warning("Could not move " + earlier.string() + " to " + folder.string() +
                             " (" + error.message() + "); using it where it is");
        return earlier;
    }
    engine::Log::Info("Moved the data folder " + earlier.string() + " to " + folder.string());
    return folder;
}

}  // namespace app
