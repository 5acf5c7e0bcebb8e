/*
 * Finds the program's read-only folders from where its executable is, and lists the licence files
 * for the about screen. The assets and licences searches share FolderFor and differ only in the
 * paths and name they pass.
 */
#include "app/program_files.h"

#include <string_view>

#include "app/build_info.h"

namespace app {

namespace {

#ifdef PROJECT_ASSETS_DIR
constexpr std::string_view kBuiltAssets = PROJECT_ASSETS_DIR;
#else
// Empty when the build names no folder, which makes FolderFor skip that step.
constexpr std::string_view kBuiltAssets;
#endif
#ifdef PROJECT_LICENCES_DIR
constexpr std::string_view kBuiltLicences = PROJECT_LICENCES_DIR;
#else
constexpr std::string_view kBuiltLicences;
#endif

std::filesystem::path FolderFor(const std::filesystem::path& executable,
                                std::string_view installedFromBin, std::string_view built,
                                std::string_view name) {
    std::error_code error;
    if (!executable.empty()) {
        // Steps up are folded as text: /opt/bin/game with ../share/x gives /opt/share/x.
        const std::filesystem::path installed =
            (executable.parent_path() / installedFromBin).lexically_normal();
        // With an error code passed in, a failed lookup counts as not found and does not throw.
        if (std::filesystem::is_directory(installed, error)) {
            return installed;
        }
    }
    if (!built.empty() && std::filesystem::is_directory(built, error)) {
        return built;
    }
    // The last resort is returned without checking that it exists.
    return std::filesystem::current_path() / name;
}

}  // namespace

std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable) {
    return FolderFor(executable, INSTALLED_ASSETS_FROM_BIN, kBuiltAssets, "assets");
}

std::filesystem::path LicencesFolderFor(const std::filesystem::path& executable) {
    return FolderFor(executable, INSTALLED_LICENCES_FROM_BIN, kBuiltLicences, "licences");
}

std::filesystem::path RunningProgram() {
    std::error_code error;
    // A failed read gives an empty path, so FolderFor goes straight to the later choices.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

game::AboutInfo ProgramAbout(const std::filesystem::path& licencesFolder) {
    game::AboutInfo about{kVersion, {}};
    for (const LicenceFile& licence : kLicenceFiles) {
        about.Licences.push_back({licence.Name, licencesFolder / licence.File});
    }
    return about;
}

}  // namespace app
