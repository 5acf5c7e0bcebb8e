#pragma once
// A fresh folder under the system's temporary folder for one test, removed with its contents.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace game {

class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs at once (two build folders) out of each other's way.
        std::string name = std::string("game_") + std::to_string(::getpid()) + "_" +
                           test->test_suite_name() + "_" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(_path); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace game
