#pragma once
// The per-application data folder: $XDG_DATA_HOME/<name>, else $HOME/.local/share/<name>,
// unless a path is given (the --data-dir option).

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {

// A data folder that cannot be had: no path to it, or a path that cannot be a folder.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    // The platform's folder of the application `name`; throws DataFolderError when neither
    // variable is set.
    static DataFolder ForApplication(std::string_view name);

    const std::filesystem::path& Path() const { return _root; }
    // The folder, created first when missing. Throws DataFolderError saying why when the path
    // is not a folder and cannot become one; a folder that cannot be written is still one.
    const std::filesystem::path& Ensure() const;

    static std::filesystem::path PlatformDefault(std::string_view name);

private:
    std::filesystem::path _root;
};

// Where a run keeps its data: the given folder, or the application's folder `name`, taking
// over the folder of its earlier name `earlierName` once (moved, or used where it is when it
// cannot be moved). Throws DataFolderError when nothing is given and the platform has no
// data home.
std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& given,
                                       std::string_view name, std::string_view earlierName);

}  // namespace engine
