#include "engine/render/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

const PixelImage kImage{2, 1, {255, 0, 0, 10, 0, 0, 255, 255}};

TEST(PngFileTest, AFrameIsWrittenOpaqueAndReadBack) {
    TemporaryFolder folder;
    WritePng(folder / "shot.png", kImage);
    const PixelImage read = ReadPng(folder / "shot.png");
    EXPECT_EQ(read.Width, 2);
    EXPECT_EQ(read.Height, 1);
    EXPECT_EQ(read.Rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

// A disk that takes none of the image: an error, and no empty file that looks like a shot.
TEST(PngFileTest, AFrameThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
    TemporaryFolder folder;
    {
        const FileSizeLimit full(0);
        EXPECT_THROW(WritePng(folder / "shot.png", kImage), std::runtime_error);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    EXPECT_THROW(WritePng("/dev/full", kImage), std::runtime_error);
}

}  // namespace
}  // namespace engine
