/*
 * Checks the conversion between floats and text. Format has to give the expected short text, and
 * ParseFloat has to turn it back into exactly the same float. ParseFloat also has to return
 * nullopt for anything but a complete plain decimal.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// A third needs eight digits to read back as the same float, while 0.1 needs one. Very small and
// very large values switch to an exponent.
TEST(NumberText, FormatsTheShortestTextThatReadsBack) {
    const struct {
        float Value;
        const char* Text;
    } cases[] = {{0.0f, "0"},           {0.5f, "0.5"},    {-12.25f, "-12.25"},
                 {270.0f, "270"},       {0.1f, "0.1"},    {1.0f / 3.0f, "0.33333334"},
                 {123456.0f, "123456"}, {1e-7f, "1e-07"}, {1.5e-3f, "0.0015"},
                 {-3e9f, "-3e+09"}};
    for (const auto& entry : cases) {
        EXPECT_EQ(NumberText::Format(entry.Value), entry.Text);
        EXPECT_EQ(NumberText::ParseFloat(NumberText::Format(entry.Value)), entry.Value);
    }
}

// The whole text must be used up, so spaces, a leading plus and an unfinished exponent are
// refused. 1e99 is well formed but too large for a float.
TEST(NumberText, ParsesPlainDecimalsOnly) {
    const struct {
        const char* Text;
        std::optional<float> Value;
    } cases[] = {
        {"12", 12.0f},          {"-0.25", -0.25f},     {".5", 0.5f},
        {"5.", 5.0f},           {"1e3", 1000.0f},      {"2.5E-1", 0.25f},
        {"1e+2", 100.0f},       {"", std::nullopt},    {"-", std::nullopt},
        {".", std::nullopt},    {"+1", std::nullopt},  {" 1", std::nullopt},
        {"1 ", std::nullopt},   {"1e", std::nullopt},  {"0x10", std::nullopt},
        {"inf", std::nullopt},  {"nan", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e99", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(NumberText::ParseFloat(entry.Text), entry.Value) << '"' << entry.Text << '"';
    }
}

}  // namespace
}  // namespace engine
