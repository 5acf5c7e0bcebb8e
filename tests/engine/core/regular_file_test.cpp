/*
 * Checks that ReadRegularFile returns the content of ordinary files up to a size limit and tells
 * its failures apart. What exists but is too large or of the wrong kind raises RefusedFileError
 * with the reason, while a missing file raises another std::runtime_error.
 */
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// A file of exactly the limit is still accepted, and an empty one gives an empty string and no
// error.
TEST(ReadRegularFile, ReadsAFileUpToTheLimit) {
    TemporaryFolder folder;
    std::ofstream(folder / "exact") << "12345";
    std::ofstream(folder / "empty");
    EXPECT_EQ(ReadRegularFile(folder / "exact", 5), "12345");
    EXPECT_EQ(ReadRegularFile(folder / "empty", 5), "");
}

// These kinds cannot be judged by reading them: a FIFO without a writer can block the reader, and
// /dev/zero has no end.
TEST(ReadRegularFile, RefusesWhatIsNoPlainFileOfRealSize) {
    TemporaryFolder folder;
    std::ofstream(folder / "large") << "123456";
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(folder / "folder");
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {folder / "large", "6 bytes, larger than the 5 bytes"},
        {folder / "fifo", "a FIFO, not a regular file"},
        {folder / "folder", "a folder, not a regular file"},
        {"/dev/zero", "a device, not a regular file"},
    };
    for (const auto& c : cases) {
        try {
            ReadRegularFile(c.path, 5);
            ADD_FAILURE() << c.path << " was read";
        } catch (const RefusedFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(ReadRegularFile, MissingFileNamesThePath) {
    TemporaryFolder folder;
    try {
        ReadRegularFile(folder / "absent", 5);
        FAIL();
    } catch (const RefusedFileError&) {
        FAIL() << "a missing file is not refused but absent";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((folder / "absent").string()), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
