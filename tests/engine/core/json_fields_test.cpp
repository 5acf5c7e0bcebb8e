#include "engine/core/json_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class JsonFieldsTest : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(_file) << text;
        return _file;
    }

    void TearDown() override { std::filesystem::remove(_file); }

    std::filesystem::path _file =
        std::filesystem::temp_directory_path() /
        ("json_fields_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".json");
};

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

struct BadField {
    const char* json;
    const char* expectedMessage;
};

class JsonFieldsErrors : public JsonFieldsTest, public testing::WithParamInterface<BadField> {};

TEST_P(JsonFieldsErrors, NameTheFileAndTheField) {
    const std::filesystem::path file = Write(GetParam().json);
    try {
        const JsonFields root = JsonFields::Load(file);
        root.Field("Themes").Element(0).Int("Number");
        FAIL() << "no error raised";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ": " + GetParam().expectedMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, JsonFieldsErrors,
                         testing::Values(BadField{R"({})", "Themes: missing"},
                                         BadField{R"({"Themes": {}})", "Themes: expected an array"},
                                         BadField{R"({"Themes": []})", "Themes: has no element 0"},
                                         BadField{R"({"Themes": [{}]})",
                                                  "Themes[0].Number: missing"},
                                         BadField{R"({"Themes": [{"Number": "8"}]})",
                                                  "Themes[0].Number: expected an integer"},
                                         BadField{R"({"Themes": [{"Number": 1.5}]})",
                                                  "Themes[0].Number: expected an integer"},
                                         BadField{R"({"Themes": [{"Number": 9999999999}]})",
                                                  "Themes[0].Number: expected a 32-bit integer"},
                                         BadField{R"({"Themes": [)", "is not valid JSON"}));

TEST(JsonFieldsLoad, MissingFileIsADataFileError) {
    EXPECT_THROW(JsonFields::Load("/nonexistent/tuning.json"), DataFileError);
}

}  // namespace
}  // namespace engine
