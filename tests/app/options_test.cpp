/*
 * Checks the command line at two levels: what the parser stores or reports, and what the whole
 * program prints and returns. Good lines are parsed only. Each bad line goes through the parser
 * and then through the application, which must give the same message, a hint and the usage exit
 * code. Output goes to string streams, so that normal and error text can be checked apart.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/application.h"

namespace app {
namespace {

// Puts a program name in front, as the first entry of a real command line is not an option. The
// list is taken by value, so the caller's copy stays without the name.
ParsedOptions Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "basketball");
    return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OptionsTest, EveryOptionIsStored) {
    // The seed is the largest 32-bit value, one below the number refused further down. There is no
    // --headless here, because a screenshot needs a window.
    const ParsedOptions parsed =
        Parse({"--frames", "600", "--seed", "4294967295", "--data-dir", "/tmp/d", "--fixed-dt",
               "0.02", "--record", "out.txt", "--input", "in.txt", "--screenshot", "shot.png",
               "--demo", "--debug"});
    ASSERT_TRUE(parsed.Ok()) << parsed.Error;
    const Options& options = parsed.Value;
    EXPECT_EQ(options.Frames, 600u);
    EXPECT_EQ(options.Seed, 4294967295u);
    EXPECT_EQ(options.DataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options.FixedDeltaSeconds, 0.02f);
    EXPECT_EQ(options.RecordFile, std::filesystem::path("out.txt"));
    EXPECT_EQ(options.InputFile, std::filesystem::path("in.txt"));
    EXPECT_EQ(options.ScreenshotFile, std::filesystem::path("shot.png"));
    EXPECT_TRUE(options.Demo);
    EXPECT_TRUE(options.Debug);
    EXPECT_FALSE(options.Help);
}

TEST(OptionsTest, DefaultsRunAWindowUntilQuit) {
    const ParsedOptions parsed = Parse({});
    ASSERT_TRUE(parsed.Ok());
    EXPECT_FALSE(parsed.Value.Headless);
    // Zero here means that no limit was given. It can't be asked for by hand, as "--frames 0" is
    // refused.
    EXPECT_EQ(parsed.Value.Frames, 0u);
    EXPECT_FALSE(parsed.Value.Seed);
    EXPECT_FALSE(parsed.Value.FixedDeltaSeconds);
    EXPECT_FALSE(parsed.Value.Debug);
}

// One wrong command line and a piece of the message it must give. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct BadCase {
    const char* Name;
    std::vector<const char*> Arguments;
    const char* Expected;
};

class BadOptionsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptionsTest, ExitWithUsageErrorAndHint) {
    std::vector<const char*> arguments = GetParam().Arguments;
    const ParsedOptions parsed = Parse(arguments);
    EXPECT_NE(parsed.Error.find(GetParam().Expected), std::string::npos) << parsed.Error;

    // The application takes the full command line, so the name is added here as well; Parse added
    // it only to its own copy.
    arguments.insert(arguments.begin(), "basketball");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunApplication(static_cast<int>(arguments.size()), arguments.data(), out, err),
              kExitUsage);
    EXPECT_NE(err.str().find(GetParam().Expected), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--help"), std::string::npos);
    // Normal output stays empty on an error, so a script reading it never takes the message for a
    // result.
    EXPECT_TRUE(out.str().empty());
}

// The numbers sit right at the limits: 18446744073709551616 is one more than 64 bits can hold, and
// 4294967296 one more than 32 bits can. Others start like a number and go wrong later, such as
// "10x", which must be refused whole and not read as 10.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadOptionsTest,
    ::testing::Values(
        BadCase{"Unknown", {"--fast"}, "unknown option '--fast'"},
        BadCase{"MissingValue", {"--headless", "--frames"}, "--frames needs a value"},
        BadCase{"FramesNotNumber", {"--frames", "ten"}, "--frames needs a whole number"},
        BadCase{"FramesTrailing", {"--frames", "10x"}, "not '10x'"},
        BadCase{"FramesNegative", {"--frames", "-5"}, "--frames"},
        BadCase{"FramesZero", {"--frames", "0"}, "--frames needs a whole number of at least 1"},
        BadCase{"FramesHex",
                {"--frames", "0x10"},
                "--frames needs a whole number of at least 1, not '0x10'"},
        BadCase{"FramesTooLarge",
                {"--frames", "18446744073709551616"},
                "--frames needs a whole number of at least 1"},
        BadCase{"SeedTooLarge",
                {"--seed", "4294967296"},
                "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        BadCase{"GamesZero",
                {"--autoplay", "--games", "0"},
                "--games needs a whole number of at least 1, not '0'"},
        BadCase{"FixedDtZero", {"--fixed-dt", "0"}, "more than 0 and at most 1"},
        BadCase{"FixedDtTooLarge", {"--fixed-dt", "1.5"}, "more than 0 and at most 1"},
        BadCase{"FixedDtNan", {"--fixed-dt", "nan"}, "--fixed-dt needs a number"},
        BadCase{"FixedDtText", {"--fixed-dt", "fast"}, "--fixed-dt needs a number"},
        BadCase{"EmptyPath", {"--data-dir", ""}, "--data-dir needs a path"},
        BadCase{"HeadlessForever", {"--headless"}, "--headless needs --frames"},
        BadCase{"HeadlessScreenshot",
                {"--headless", "--frames", "2", "--screenshot", "shot.png"},
                "--screenshot needs a window"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(OptionsTest, HelpPrintsUsageAndSucceeds) {
    const char* arguments[] = {"basketball", "--help"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunApplication(2, arguments, out, err), kExitOk);
    // The usage text names powerhoop although the first argument says basketball, so the name is
    // not taken from the command line.
    EXPECT_NE(out.str().find("Usage: powerhoop"), std::string::npos);
    EXPECT_NE(out.str().find("--fixed-dt"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace app
