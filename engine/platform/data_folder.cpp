#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/files.h"

namespace engine {

DataFolder DataFolder::ForApplication(std::string_view name) {
    return DataFolder(PlatformDefault(name));
}

DataFolder::DataFolder(std::filesystem::path root) : _root(std::move(root)) {
    if (_root.empty()) {
        throw std::invalid_argument("The data folder path is empty");
    }
}

const std::filesystem::path& DataFolder::Ensure() const {
    Files::CreateDirectories(_root);
    return _root;
}

std::filesystem::path DataFolder::PlatformDefault(std::string_view name) {
    // XDG requires an absolute path; a relative one is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    throw std::runtime_error(
        "No data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

}  // namespace engine
