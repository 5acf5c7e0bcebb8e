#pragma once
// The per-application data folder: $XDG_DATA_HOME/basketball2048, else
// $HOME/.local/share/basketball2048, unless a path is given (the --data-dir option).

#include <filesystem>

namespace engine {

class DataFolder {
public:
    static constexpr const char* kApplicationName = "basketball2048";

    // The platform's folder; throws std::runtime_error when neither variable is set.
    DataFolder();
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Path() const { return _root; }
    // The folder, created first when missing.
    const std::filesystem::path& Ensure() const;

    static std::filesystem::path PlatformDefault();

private:
    std::filesystem::path _root;
};

}  // namespace engine
