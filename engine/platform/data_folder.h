#pragma once
// The per-application data folder: $XDG_DATA_HOME/<name>, else $HOME/.local/share/<name>,
// unless a path is given (the --data-dir option).

#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    // The platform's folder of the application `name`; throws std::runtime_error when neither
    // variable is set.
    static DataFolder ForApplication(std::string_view name);

    const std::filesystem::path& Path() const { return _root; }
    // The folder, created first when missing.
    const std::filesystem::path& Ensure() const;

    static std::filesystem::path PlatformDefault(std::string_view name);

private:
    std::filesystem::path _root;
};

}  // namespace engine
