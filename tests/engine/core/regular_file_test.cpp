/*
 * Checks reading a file whole under a size limit and writing one whole or not at all. Reading
 * tells a file it refuses, with a RefusedFileError, from one that is absent. Writing must name the
 * file and the system's reason when it fails. The failures are real ones, brought about by special
 * files and a limit on file size.
 */
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// The limit is inclusive: five bytes pass a limit of 5. Opening a stream without writing is enough
// to create the empty file.
TEST(ReadRegularFile, ReadsAFileUpToTheLimit) {
    TemporaryFolder folder;
    std::ofstream(folder / "exact") << "12345";
    std::ofstream(folder / "empty");
    EXPECT_EQ(ReadRegularFile(folder / "exact", 5), "12345");
    EXPECT_EQ(ReadRegularFile(folder / "empty", 5), "");
}

TEST(ReadRegularFile, RefusesWhatIsNoPlainFileOfRealSize) {
    TemporaryFolder folder;
    std::ofstream(folder / "large") << "123456";
    // Opening a FIFO for reading normally waits for a writer, so it has to be refused by its kind
    // or this test could hang.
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
        // The narrower handler stands first, since one for std::runtime_error above it would also
        // take any error derived from it.
        FAIL();
    } catch (const RefusedFileError&) {
        FAIL() << "a missing file is not refused but absent";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((folder / "absent").string()), std::string::npos);
    }
}

TEST(WriteWholeFile, ReplacesTheWholeContent) {
    TemporaryFolder folder;
    const auto path = folder / "out.bin";
    std::ofstream(path) << "a longer earlier content";
    // The explicit length carries the NUL in the middle and the literal's own closing one. The
    // earlier content is longer, so a tail left over from it would show.
    const std::string bytes("\x89PNG\0 and more", 15);
    WriteWholeFile(path, bytes);
    EXPECT_EQ(ReadRegularFile(path, 100), bytes);
}

// A full disk, from the first byte or halfway, and a device that takes nothing: the error names
// the file and why, and no torn or empty file is left where the whole one should be.
TEST(WriteWholeFile, AWriteThatCannotFinishSaysWhyAndLeavesNoFile) {
    TemporaryFolder folder;
    const auto path = folder / "out.bin";
    const std::string bytes(4096, 'x');
    const struct {
        const char* name;
        std::filesystem::path path;
        rlim_t limit;
        const char* reason;
    } cases[] = {
        {"a full disk", path, 0, "File too large"},
        {"a disk that fills halfway", path, 100, "File too large"},
        {"a device that takes nothing", "/dev/full", RLIM_INFINITY, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the limit is set, which would otherwise stop this write as well.
        std::ofstream(path) << "earlier";
        try {
            const FileSizeLimit limit(c.limit);
            WriteWholeFile(c.path, bytes);
            ADD_FAILURE() << "the write was taken for done";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.path.string() + ": " + c.reason),
                      std::string::npos)
                << error.what();
        }
        // The earlier content must be gone too. The device case writes elsewhere, so this file is
        // not checked there.
        if (c.path == path) {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
    // Clearing up after a failed write must not delete a device, which a run as root could do.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace engine
