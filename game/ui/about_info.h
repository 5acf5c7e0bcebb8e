#pragma once
// What the about screen tells of the program: its version and the licences of what it ships,
// each a text file. The app registers one on the scene before the scene is built.

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct AboutInfo {
    struct Licence {
        std::string Name;
        std::filesystem::path File;
    };

    std::string Version;
    std::vector<Licence> Licences;
};

}  // namespace game
