/*
 * Names the folder after the running test's suite and name, so differently named tests stay apart.
 * Construct it while a test is current, because the constructor reads the test's info.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {

class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                ("engine_platform_" + std::string(test->test_suite_name()) + "_" + test->name());
        // A run that was cut short may have left files here, so the path is cleared before it is
        // created.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(_path); }
    // A copy would hold the same path, and whichever died first would delete the other's folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace engine
