#include "app/application.h"

#include "app/product.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/input_recording.h"

namespace app {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() /
            ("app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "basketball");
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments) {
            pointers.push_back(argument.c_str());
        }
        _out.str("");
        _err.str("");
        return RunApplication(static_cast<int>(pointers.size()), pointers.data(), _out, _err);
    }

    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path _folder;
    std::ostringstream _out;
    std::ostringstream _err;
};

TEST_F(ApplicationTest, HeadlessRunOfSixHundredFramesSucceeds) {
    EXPECT_EQ(Run({"--headless", "--frames", "600", "--fixed-dt", "0.0083", "--seed", "7",
                   "--data-dir", (_folder / "data").string()}),
              kExitOk)
        << _err.str();
    EXPECT_TRUE(_err.str().empty()) << _err.str();
}

TEST_F(ApplicationTest, HeadlessDemoRunSucceeds) {
    EXPECT_EQ(Run({"--headless", "--demo", "--frames", "240", "--fixed-dt", "0.008333"}), kExitOk)
        << _err.str();
    EXPECT_TRUE(_err.str().empty()) << _err.str();
}

// The script has the header of the game's earlier name: old recordings still replay, and are
// recorded again under the present one.
TEST_F(ApplicationTest, RecordingPlayedBackIsRecordedAgainUnchanged) {
    const auto script = _folder / "script.txt";
    std::ofstream(script) << "basketball-input 1\n"
                             "3 down 540 960\n4 move 530.5 900\n6 up 520 700\n"
                             "8 key 6\n9 down 10 10\n9 up 10 10\n";
    const auto first = _folder / "first.txt";
    const auto second = _folder / "second.txt";
    const std::vector<std::string> common{"--headless", "--frames",   "20",
                                          "--fixed-dt", "0.01",       "--seed",
                                          "3",          "--data-dir", (_folder / "data").string()};
    auto withFiles = [&](const std::filesystem::path& input, const std::filesystem::path& record) {
        auto arguments = common;
        arguments.insert(arguments.end(), {"--input", input.string(), "--record", record.string()});
        return arguments;
    };
    ASSERT_EQ(Run(withFiles(script, first)), kExitOk) << _err.str();
    ASSERT_EQ(Run(withFiles(first, second)), kExitOk) << _err.str();
    EXPECT_EQ(engine::InputRecording::Read(first, RecordingFormat()),
              engine::InputRecording::Read(script, RecordingFormat()));
    EXPECT_EQ(ReadText(first), ReadText(second));
    EXPECT_EQ(ReadText(first).rfind("powerhoop-input 1\n", 0), 0u) << ReadText(first);
    EXPECT_NE(ReadText(first).find("8 key 6"), std::string::npos) << ReadText(first);
}

TEST_F(ApplicationTest, MalformedInputFileIsAUsageErrorNamingFileAndLine) {
    const auto script = _folder / "bad.txt";
    std::ofstream(script) << "powerhoop-input 1\n3 down 540 960\n4 wiggle 1 2\n";
    EXPECT_EQ(Run({"--headless", "--frames", "10", "--input", script.string()}), kExitUsage);
    EXPECT_NE(_err.str().find(script.string()), std::string::npos) << _err.str();
    EXPECT_NE(_err.str().find("line 3"), std::string::npos) << _err.str();
    EXPECT_NE(_err.str().find("--help"), std::string::npos) << _err.str();
}

TEST_F(ApplicationTest, MissingInputFileIsAUsageError) {
    const auto script = _folder / "absent.txt";
    EXPECT_EQ(Run({"--headless", "--input", script.string()}), kExitUsage);
    EXPECT_NE(_err.str().find(script.string()), std::string::npos) << _err.str();
}

TEST_F(ApplicationTest, UnwritableRecordingFails) {
    const auto record = _folder / "missing-folder/record.txt";
    EXPECT_EQ(Run({"--headless", "--frames", "2", "--record", record.string()}), kExitFailure);
    EXPECT_NE(_err.str().find(record.string()), std::string::npos) << _err.str();
}

}  // namespace
}  // namespace app
