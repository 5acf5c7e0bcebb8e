/*
 * Turns the command line into an Options value or one error message. ParseInto looks each argument
 * up among the flags, then among the options that take a value, and runs the setter it finds. The
 * setters use the Parse helpers, which throw std::invalid_argument with a message that names the
 * option and quotes the bad text. Combinations are checked after the last argument, so the order
 * of the options does not affect them. ParseOptions turns the exception into the error text.
 */
#include "app/options.h"

#include "app/product.h"
#include "engine/core/number_text.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace app {

namespace {

// What an integer option takes, as its errors name it.
template <typename T>
std::string WholeNumberRange(T min) {
    // A 64-bit unsigned maximum is left out of the message: --frames asks for "a whole number of
    // at least 1", while the 32-bit --seed asks for one "from 0 to 4294967295".
    if (std::numeric_limits<T>::max() == std::numeric_limits<std::uint64_t>::max()) {
        return "a whole number of at least " + std::to_string(min);
    }
    return "a whole number from " + std::to_string(min) + " to " +
           std::to_string(std::numeric_limits<T>::max());
}

template <typename T>
T ParseInteger(std::string_view option, std::string_view text, T min) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code covers text without digits and numbers too large for T. The end pointer
    // covers leftovers: "10x" reads as 10 but stops at the x, so it is refused. The minimum keeps
    // 0 out of --frames and --games, where Options uses 0 for no limit.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < min) {
        throw std::invalid_argument(std::string(option) + " needs " + WholeNumberRange(min) +
                                    ", not '" + std::string(text) + "'");
    }
    return value;
}

float ParseNoise(std::string_view text) {
    const std::optional<float> value = engine::NumberText::ParseFloat(text);
    // Both ends are accepted. A noise of 0 equals the default, so giving it without --autoplay
    // passes the later check in ParseInto.
    if (!value || *value < 0.0f || *value > 90.0f) {
        throw std::invalid_argument(
            "--autoplay-noise needs a number of degrees from 0 to 90, not '" + std::string(text) +
            "'");
    }
    return *value;
}

float ParseFixedDelta(std::string_view text) {
    const std::optional<float> value = engine::NumberText::ParseFloat(text);
    if (!value) {
        throw std::invalid_argument("--fixed-dt needs a number of seconds, not '" +
                                    std::string(text) + "'");
    }
    // Kept apart from the test above so that a readable number out of range gets its own message:
    // 0 and 1.5 are refused here, 1 is accepted.
    if (*value <= 0.0f || *value > 1.0f) {
        throw std::invalid_argument("--fixed-dt must be more than 0 and at most 1 second, not '" +
                                    std::string(text) + "'");
    }
    return *value;
}

std::filesystem::path ParsePath(std::string_view option, std::string_view text) {
    // A shell can pass an empty argument, as an unset variable in quotes does, and it would
    // otherwise become an empty path.
    if (text.empty()) {
        throw std::invalid_argument(std::string(option) + " needs a path, not an empty string");
    }
    return std::filesystem::path(text);
}

using ValueSetter = std::function<void(Options&, std::string_view option, std::string_view value)>;
using FlagSetter = std::function<void(Options&)>;

const std::map<std::string_view, FlagSetter>& Flags() {
    // Built on the first call and kept. The keys are views of string literals, which last as long
    // as the program; a key made from a temporary string would dangle.
    static const std::map<std::string_view, FlagSetter> flags{
        {"--headless", [](Options& o) { o.Headless = true; }},
        {"--demo", [](Options& o) { o.Demo = true; }},
        {"--debug", [](Options& o) { o.Debug = true; }},
        {"--autoplay", [](Options& o) { o.Autoplay = true; }},
        {"--self-check", [](Options& o) { o.SelfCheck = true; }},
        {"--help", [](Options& o) { o.Help = true; }},
        {"-h", [](Options& o) { o.Help = true; }},
    };
    return flags;
}

// Each setter is handed the option's name for its error messages. The two that leave it unnamed
// call helpers whose messages already spell it out.
const std::map<std::string_view, ValueSetter>& ValueOptions() {
    static const std::map<std::string_view, ValueSetter> options{
        {"--frames",
         [](Options& o, auto name, auto v) { o.Frames = ParseInteger<std::uint64_t>(name, v, 1); }},
        {"--seed",
         [](Options& o, auto name, auto v) { o.Seed = ParseInteger<std::uint32_t>(name, v, 0); }},
        {"--data-dir", [](Options& o, auto name, auto v) { o.DataDir = ParsePath(name, v); }},
        {"--fixed-dt", [](Options& o, auto, auto v) { o.FixedDeltaSeconds = ParseFixedDelta(v); }},
        {"--autoplay-noise",
         [](Options& o, auto, auto v) { o.AutoplayNoiseDegrees = ParseNoise(v); }},
        {"--games",
         [](Options& o, auto name, auto v) { o.Games = ParseInteger<std::uint64_t>(name, v, 1); }},
        {"--record", [](Options& o, auto name, auto v) { o.RecordFile = ParsePath(name, v); }},
        {"--input", [](Options& o, auto name, auto v) { o.InputFile = ParsePath(name, v); }},
        {"--screenshot",
         [](Options& o, auto name, auto v) { o.ScreenshotFile = ParsePath(name, v); }},
    };
    return options;
}

void ParseInto(Options& options, int argc, const char* const* argv) {
    // Starts at 1 because argv[0] is the program's name.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (const auto flag = Flags().find(argument); flag != Flags().end()) {
            flag->second(options);
            continue;
        }
        const auto option = ValueOptions().find(argument);
        if (option == ValueOptions().end()) {
            throw std::invalid_argument("unknown option '" + std::string(argument) + "'");
        }
        // Must come before argv[++index] below: with "--seed" as the last of two arguments, index
        // is 1 and there is no argv[2] to read as its value.
        if (index + 1 >= argc) {
            throw std::invalid_argument(std::string(argument) + " needs a value");
        }
        // The increment steps over the value, so it is not looked up as an option. It is taken as
        // it stands, even when it begins with dashes, and a repeated option overwrites the earlier
        // value.
        option->second(options, argument, argv[++index]);
    }
    // A headless run has no window to close, so something else must end it. Asking for help is
    // exempt from this check.
    if (options.Headless && options.Frames == 0 && !options.InputFile && options.Games == 0 &&
        !options.Help) {
        throw std::invalid_argument(
            "--headless needs --frames N, --games N or --input FILE to know when to stop");
    }
    // Compares values, not whether the options were given, which works for --games because its
    // parser refuses 0.
    if ((options.Games > 0 || options.AutoplayNoiseDegrees > 0.0f) && !options.Autoplay) {
        throw std::invalid_argument("--games and --autoplay-noise need --autoplay");
    }
    if (options.Autoplay && (options.InputFile || options.Demo)) {
        throw std::invalid_argument("--autoplay plays the game itself: not with --input or --demo");
    }
    if (options.Headless && options.ScreenshotFile) {
        throw std::invalid_argument(
            "--screenshot needs a window: a --headless run draws no pixels to write");
    }
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    try {
        ParseInto(parsed.Value, argc, argv);
    } catch (const std::invalid_argument& error) {
        // Value keeps whatever was set before the error, so callers should look at Ok() before
        // using it.
        parsed.Error = error.what();
    }
    return parsed;
}

std::string UsageText() {
    // Written by hand, not made from the tables above: an option added or a range changed there
    // needs its line changed here too.
    return std::string("Usage: ") + kProgramName + " [options]\n" +
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames (N >= 1)\n"
           "  --seed N            seed the random numbers (0 to 4294967295)\n"
           "  --data-dir PATH     keep settings and saved games in PATH\n"
           "  --fixed-dt SECONDS  advance every frame by SECONDS (more than 0, at most 1)\n"
           "  --record FILE       write the run's input, seed and frame times to FILE\n"
           "  --input FILE        replay a --record file instead of real input, with its seed\n"
           "                      and frame times\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --autoplay          let a built-in player play (through the same input), in\n"
           "                      frames of 1/120 second unless --fixed-dt says otherwise\n"
           "  --autoplay-noise D  turn each autoplay throw by up to D degrees (0 to 90)\n"
           "  --games N           with --autoplay: stop after N finished games\n"
           "  --self-check        check every save and load, and after every game print the\n"
           "                      pools, scene objects and memory (for soak runs)\n"
           "  --demo              run the demonstration\n"
           "  --debug             show the frame counter and the test controls, and answer the\n"
           "                      test keys\n"
           "  --help              show this help\n";
}

}  // namespace app
