#pragma once
// Where a run keeps its settings and saved game: the --data-dir folder, or the game's folder
// under the XDG data home, taking over the folder of the game's earlier name once.

#include <filesystem>
#include <optional>

namespace app {

// Throws std::runtime_error when there is no given folder and no XDG_DATA_HOME or HOME.
std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& given);

}  // namespace app
