#pragma once
// The program's own read-only files, found from where the program is: beside an installed
// program (under share/powerhoop next to its bin/), else where a build from a source tree put
// them, else in the working folder, where a browser's packed files are.

#include <filesystem>

#include "game/ui/about_info.h"

namespace app {

std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable);
std::filesystem::path LicencesFolderFor(const std::filesystem::path& executable);
// This program's file, or empty where the platform does not tell.
std::filesystem::path RunningProgram();

// What the about screen shows: this build's version, and its licences in `licencesFolder`.
game::AboutInfo ProgramAbout(const std::filesystem::path& licencesFolder);

}  // namespace app
