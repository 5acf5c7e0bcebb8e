/*
 * Checks the file helpers against a real temporary folder, and the choice of the data folder
 * against the process environment. Several file tests list the folder with FileNames after the
 * call, so that a forgotten temporary shows up as an extra name. The data folder tests change
 * XDG_DATA_HOME and HOME, which the whole test process shares, so their fixture saves both before
 * a test and puts them back after it.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/platform/data_folder.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

TEST(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    const auto path = folder / "GameSave.txt";
    Files::WriteAllTextAtomic(path, "first, and longer than the second");
    // The length is given because the text holds a NUL: 6 + 1 + 6 = 13 bytes, where a plain
    // literal would end after "second". It is shorter than the first text, so an overwrite in
    // place would leave a tail.
    Files::WriteAllTextAtomic(path, std::string("second\0binary", 13));
    EXPECT_EQ(Files::ReadAllText(path), std::string("second\0binary", 13));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"GameSave.txt"});
}

TEST(FilesTest, FailedAtomicWriteKeepsTheOldFile) {
    TemporaryFolder folder;
    const auto path = folder / "target";
    std::filesystem::create_directories(path /
                                        "occupied");  // a non-empty folder cannot be renamed over
    EXPECT_THROW(Files::WriteAllTextAtomic(path, "text"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(path / "occupied"));
    // The failed write must also clear its own temporary, which would be listed beside the target.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"target"});
}

// A folder where the file should be would otherwise read as empty text.
TEST(FilesTest, ReadOfAMissingFileOrAFolderNamesThePath) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "folder.txt");
    for (const auto& path : {folder / "absent.txt", folder / "folder.txt"}) {
        try {
            Files::ReadAllText(path);
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
        }
    }
}

TEST(FilesTest, CreateExistsAndDelete) {
    TemporaryFolder folder;
    const auto nested = folder / "Save/deeper";
    Files::CreateDirectories(nested);
    // Creating a folder that is there already is no error.
    Files::CreateDirectories(nested);
    EXPECT_TRUE(Files::Exists(nested));
    const auto file = nested / "file.txt";
    Files::WriteAllTextAtomic(file, "x");
    EXPECT_TRUE(Files::DeleteFile(file));
    // A missing file is answered with false, not with an exception.
    EXPECT_FALSE(Files::DeleteFile(file));
    EXPECT_FALSE(Files::Exists(file));
}

// The check at start writes nothing that stays, and a folder still to be made is answered for
// by the one it would be made in.
TEST(FilesTest, WriteProblemLeavesNothingBehind) {
    TemporaryFolder folder;
    Files::WriteAllTextAtomic(folder / "settings.json", "{}");
    EXPECT_EQ(Files::WriteProblem(folder / "settings.json", folder.Path()), "");
    EXPECT_EQ(Files::WriteProblem(folder / "Save/deeper/GameSave.txt", folder.Path()), "");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"});

    // Here the nearest existing parent is a file, so no folder can be made below it and the answer
    // names that file.
    const std::string problem =
        Files::WriteProblem(folder / "settings.json/inside.json", folder.Path());
    EXPECT_NE(problem.find("cannot create a file in " + (folder / "settings.json").string()),
              std::string::npos)
        << problem;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Remember("XDG_DATA_HOME");
        Remember("HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : _saved) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    // Keeps nullopt for an unset variable, apart from an empty one, so that TearDown can unset it
    // again. The value is copied because a later setenv may invalidate the pointer from getenv.
    void Remember(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(DataFolderTest, FollowsXdgThenHome) {
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataFolder::ForApplication("some-game").Path(),
              std::filesystem::path("/data/xdg/some-game"));
    // A relative value counts as unset, so HOME decides.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DataFolder::ForApplication("some-game").Path(),
              std::filesystem::path("/home/player/.local/share/some-game"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::ForApplication("some-game").Path(),
              std::filesystem::path("/home/player/.local/share/some-game"));
    unsetenv("HOME");
    EXPECT_THROW(DataFolder::ForApplication("some-game"), std::runtime_error);
}

TEST_F(DataFolderTest, OverrideIsCreatedOnDemand) {
    TemporaryFolder folder;
    // The constructor creates nothing; both missing levels appear with Ensure.
    const DataFolder data(folder / "given/dir");
    EXPECT_FALSE(Files::Exists(data.Path()));
    EXPECT_EQ(data.Ensure(), folder / "given/dir");
    EXPECT_TRUE(std::filesystem::is_directory(data.Path()));
}

}  // namespace
}  // namespace engine
