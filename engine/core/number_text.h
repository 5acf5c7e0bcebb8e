#pragma once
// Floats to and from text in the C locale's form, as the data files and the command line write
// them; the standard's floating-point to_chars and from_chars are missing from some standard
// libraries, the browser build's among them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class NumberText {
public:
    // The shortest text that reads back as the same float.
    static std::string Format(float value);
    // A whole text of an optional '-', digits with at most one '.', and an optional exponent;
    // empty for anything else and for a value beyond float's range.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace engine
