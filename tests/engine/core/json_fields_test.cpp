/*
 * Checks that JSON data files are read as typed fields and that a bad one is reported by file,
 * field path and complaint. Most tests write a small file, load it and read through the returned
 * root, expecting either a value or a DataFileError with its exact message. The parse tests work
 * on text in memory, where the second argument is the name that errors give as their source.
 */
#include "engine/core/json_fields.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace engine {
namespace {

class JsonFieldsTest : public testing::Test {
protected:
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the path is returned. A second call replaces the first text.
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(_file) << text;
        return _file;
    }

    void TearDown() override { std::filesystem::remove(_file); }

    // The process id keeps test processes running at the same time from sharing a file. Tests
    // within one process reuse the path, which TearDown clears after each.
    std::filesystem::path _file = std::filesystem::temp_directory_path() /
                                  ("json_fields_" + std::to_string(::getpid()) + ".json");
};

// The tint's hex digits are red, green, blue and alpha in pairs: 80 is 128, so both green and
// alpha read 128 / 255.
TEST_F(JsonFieldsTest, ReadsTypedFieldsAndNestedPaths) {
    const JsonFields root = JsonFields::Load(Write(
        R"({"Count": 3, "Spot": [0, -2.5, 4], "Tint": "#ff800080", "Themes": [{"Name": "Sunset"}]})"));
    EXPECT_EQ(root.Int("Count"), 3);
    EXPECT_EQ(root.Vec3("Spot"), Vector3(0, -2.5f, 4));
    const Color tint = root.Rgba("Tint");
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_NEAR(tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(root.Field("Themes").Element(0).String("Name"), "Sunset");
}

// The expected message is what follows the file's path and a colon.
struct BadField {
    const char* json;
    const char* expectedMessage;
};

// Adds a parameter to the fixture above, so these cases share its file handling.
class JsonFieldsErrors : public JsonFieldsTest, public testing::WithParamInterface<BadField> {};

TEST_P(JsonFieldsErrors, NameTheFileAndTheField) {
    const std::filesystem::path file = Write(GetParam().json);
    try {
        // Loading stands inside the try because text cut short fails here, while the other cases
        // get as far as the reads on the next line.
        const JsonFields root = JsonFields::Load(file);
        root.Field("Themes").Element(0).Int("Number");
        FAIL() << "no error raised";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ": " + GetParam().expectedMessage);
    }
}

// 9999999999 lies above the largest int, 2147483647, and -2147483649 one below the smallest.
// 18446744073709551615 has all 64 bits set and would pass for -1 if it were merely narrowed. 1e3
// is a whole number but is written as a real one, so it is refused as 1.5 is.
INSTANTIATE_TEST_SUITE_P(
    Fields, JsonFieldsErrors,
    testing::Values(
        BadField{R"({})", "Themes: missing"},
        BadField{R"({"Themes": {}})", "Themes: expected an array"},
        BadField{R"({"Themes": []})", "Themes: has no element 0"},
        BadField{R"({"Themes": [{}]})", "Themes[0].Number: missing"},
        BadField{R"({"Themes": [{"Number": "8"}]})", "Themes[0].Number: expected an integer"},
        BadField{R"({"Themes": [{"Number": 1.5}]})", "Themes[0].Number: expected an integer"},
        BadField{R"({"Themes": [{"Number": 9999999999}]})",
                 "Themes[0].Number: expected a 32-bit integer"},
        BadField{R"({"Themes": [{"Number": 18446744073709551615}]})",
                 "Themes[0].Number: expected a 32-bit integer"},
        BadField{R"({"Themes": [{"Number": -2147483649}]})",
                 "Themes[0].Number: expected a 32-bit integer"},
        BadField{R"({"Themes": [{"Number": 1e3}]})", "Themes[0].Number: expected an integer"},
        BadField{R"({"Themes": [)", "is not valid JSON"}));

TEST_F(JsonFieldsTest, RangedReadsNameTheRange) {
    const JsonFields root = JsonFields::Load(Write(
        R"({"Count": 11, "Far": 1e39, "Scale": -0.5, "Spot": [0, 101, 0], "Tint": [1, 0.5, 1.5, 1]})"));
    // The reads are wrapped in functions so that each one throws inside the loop's try, and one
    // failure does not hide the cases after it. 1e39 fits a double but not a float, whose largest
    // value is about 3.4e38. For arrays the message names the element at fault, counted from 0.
    const struct {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[&] { root.Int("Count", 1, 10); }, "Count: must be from 1 to 10, is 11"},
        {[&] { root.Float("Far"); }, "Far: expected a finite number"},
        {[&] { root.Float("Scale", 0.001f, 10.0f); }, "Scale: must be from 0.001 to 10, is -0.5"},
        {[&] { root.Vec3("Spot", -100.0f, 100.0f); }, "Spot[1]: must be from -100 to 100, is 101"},
        {[&] { root.Rgba("Tint"); }, "Tint[2]: must be from 0 to 1, is 1.5"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const DataFileError& error) {
            EXPECT_EQ(std::string(error.what()), _file.string() + ": " + c.message);
        }
    }
    // Both ends belong to the range, so a range of a single value accepts that value.
    EXPECT_EQ(root.Int("Count", 11, 11), 11);
    EXPECT_FLOAT_EQ(root.Float("Scale", -0.5f, -0.5f), -0.5f);
}

TEST(JsonFieldsParse, RefusesNestingBeyondTheLimitBeforeCopyingIt) {
    // None of the brackets is closed, so the text is invalid as well, yet the error must be the
    // one about depth.
    const std::string deep(100000, '[');
    try {
        JsonFields::Parse(deep, "deep.json");
        FAIL();
    } catch (const DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find("deep.json: is nested deeper than"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(JsonFields::Parse("[[[1]]]", "shallow.json").Element(0).Element(0).Element(0).Int(),
              1);
}

// A raw NUL byte is never JSON: the parser would stop at it and take what came before for the
// whole text.
TEST(JsonFieldsParse, RefusesANulByteWherever) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes, which a plain C string would end at. The cases put one
    // before trailing text, at the very end, at the very start and within a string value.
    for (const std::string& text : {R"({"Count":2})"s + '\0' + "garbage", R"({"Count":2})"s + '\0',
                                    "\0"s + R"({"Count":2})", R"({"Name":"a)"s + '\0' + R"(b"})"}) {
        SCOPED_TRACE(Log::Quote(text));
        // ParseJson reports the trouble in its result, whereas JsonFields::Parse throws it.
        EXPECT_NE(ParseJson(text, 8).Problem.find("a NUL byte at offset"), std::string::npos);
        EXPECT_THROW(JsonFields::Parse(text, "nul.json"), DataFileError);
    }
}

TEST(JsonFieldsLoad, MissingFileIsADataFileError) {
    EXPECT_THROW(JsonFields::Load("/nonexistent/tuning.json"), DataFileError);
}

}  // namespace
}  // namespace engine
