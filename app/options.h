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
    // Shows the frame counter and the test controls, and answers the test keys.
    bool Debug = false;
    bool Autoplay = false;
    float AutoplayNoiseDegrees = 0.0f;
    std::uint64_t Games = 0;  // with --autoplay: stop after this many finished games (0: never)
    // Checks every save and load and reports, after every game, what a leak would grow.
    bool SelfCheck = false;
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
