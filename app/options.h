#pragma once
// The command line of the game binary, parsed into plain options or one error message.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool Headless = false;
    std::uint64_t Frames = 0;  // 0 runs until quit (or, headless, to the end of --input)
    std::optional<std::uint32_t> Seed;
    std::optional<std::filesystem::path> DataDir;
    std::optional<float> FixedDeltaSeconds;
    std::optional<std::filesystem::path> RecordFile;
    std::optional<std::filesystem::path> InputFile;
    std::optional<std::filesystem::path> ScreenshotFile;
    bool Demo = false;
    bool Debug = false;  // debug-only tools and keys
    bool Help = false;
};

struct ParsedOptions {
    Options Value;
    std::string Error;  // empty when the command line is good

    bool Ok() const { return Error.empty(); }
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
std::string UsageText();

}  // namespace app
