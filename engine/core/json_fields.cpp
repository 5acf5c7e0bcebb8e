/*
 * Reads JSON into values that remember their file and path, so a failed check can say where it
 * happened. Load passes the file's text to Parse, which lets ParseJson do the work and turns a
 * reported problem into an exception. From that root, Field and Element step down one level at a
 * time, extending the path, and the typed readers check the value before converting it. Each
 * JsonFields holds its own copy of its value, so it stays usable after its parent is gone.
 */
#include "engine/core/json_fields.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/regular_file.h"

namespace engine {
namespace {

// Two hex digits as 0..1: "80" is 128 / 255, about 0.502. The text must have passed IsHexColor,
// since stoi throws on a pair that does not start like a number and accepts signs and spaces.
float HexChannel(const std::string& text, std::size_t offset) {
    return static_cast<float>(std::stoi(text.substr(offset, 2), nullptr, 16)) / 255.0f;
}

bool IsHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Stream output drops trailing zeros, so a limit of 0.5 reads "0.5" where std::to_string would
// give "0.500000".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

JsonFields JsonFields::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadRegularFile(file, kMaxFileBytes);
    } catch (const RefusedFileError& error) {
        throw DataFileError(file.string() + ": is refused: " + error.what());
    } catch (const std::runtime_error& error) {
        throw DataFileError(error.what());
    }
    return Parse(text, file.string());
}

ParsedJson ParseJson(std::string_view text, int maxDepth) {
    // Thrown to leave the parser at once; a callback that returned false would only drop the value
    // and let parsing go on.
    struct TooDeep {};
    const auto limitDepth = [maxDepth](int depth, nlohmann::json::parse_event_t,
                                       const nlohmann::json&) {
        if (depth > maxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    ParsedJson parsed;
    // The parser takes a NUL byte for the end of the text and the part before it for the whole.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        parsed.Problem = "is not valid JSON (a NUL byte at offset " + std::to_string(nul) + ")";
        return parsed;
    }
    try {
        // The last argument turns syntax errors into a discarded value instead of an exception.
        // TooDeep comes from the callback, so it still gets out.
        parsed.Value = nlohmann::json::parse(text, limitDepth, false);
    } catch (const TooDeep&) {
        parsed.Problem = "is nested deeper than " + std::to_string(maxDepth) + " levels";
        return parsed;
    }
    if (parsed.Value.is_discarded()) {
        parsed.Problem = "is not valid JSON";
    }
    return parsed;
}

JsonFields JsonFields::Parse(std::string_view text, const std::string& file) {
    ParsedJson parsed = ParseJson(text, kMaxDepth);
    if (!parsed.Problem.empty()) {
        throw DataFileError(file + ": " + parsed.Problem);
    }
    return JsonFields(file, "", parsed.Value);
}

JsonFields::JsonFields(std::string file, std::string path, const nlohmann::json& value)
    : _file(std::move(file)), _path(std::move(path)), _value(value) {}

// Joins names with dots, except below the root, whose path is empty: "a" there, then "a.b". A
// missing member throws directly, because Fail would name the parent instead of the absent field.
JsonFields JsonFields::Field(const std::string& name) const {
    const std::string path = _path.empty() ? name : _path + "." + name;
    Expect(_value.is_object(), "an object");
    const auto found = _value.find(name);
    if (found == _value.end()) {
        throw DataFileError(_file + ": " + path + ": missing");
    }
    return JsonFields(_file, path, *found);
}

JsonFields JsonFields::Element(std::size_t index) const {
    Expect(_value.is_array(), "an array");
    // Indexing a const array past its end is undefined in the library, so the bound is checked
    // first.
    if (index >= _value.size()) {
        Fail("has no element " + std::to_string(index));
    }
    return JsonFields(_file, _path + "[" + std::to_string(index) + "]", _value[index]);
}

// Unlike Field, answers false when the value is not an object. A member set to null counts as
// present.
bool JsonFields::Has(const std::string& name) const {
    return _value.is_object() && _value.contains(name);
}

std::size_t JsonFields::Size() const {
    Expect(_value.is_array(), "an array");
    return _value.size();
}

int JsonFields::Int() const {
    // Goes by how the number is written: 3.0 parses as floating point and is refused here.
    Expect(_value.is_number_integer(), "an integer");
    // An unsigned value above the signed 64-bit range would wrap if read as signed.
    const bool fits = _value.is_number_unsigned()
                          ? _value.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : _value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                _value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    Expect(fits, "a 32-bit integer");
    return static_cast<int>(_value.get<std::int64_t>());
}

int JsonFields::Int(int min, int max) const {
    const int value = Int();
    if (value < min || value > max) {
        Fail("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", is " +
             std::to_string(value));
    }
    return value;
}

float JsonFields::Float() const {
    Expect(_value.is_number(), "a number");
    const auto value = _value.get<double>();
    // Checked while still a double, since narrowing a value beyond float's range is undefined:
    // 1e39 is refused because the largest float is about 3.4e38.
    Expect(std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max(),
           "a finite number");
    return static_cast<float>(value);
}

float JsonFields::Float(float min, float max) const {
    const float value = Float();
    // Compared after rounding to float, so a JSON 0.1 passes a limit of 0.1f. The negated form
    // also refuses everything if a limit is NaN.
    if (!(value >= min && value <= max)) {
        Fail("must be from " + Number(min) + " to " + Number(max) + ", is " + Number(value));
    }
    return value;
}

bool JsonFields::Bool() const {
    Expect(_value.is_boolean(), "true or false");
    return _value.get<bool>();
}

std::string JsonFields::String() const {
    Expect(_value.is_string(), "a string");
    return _value.get<std::string>();
}

Vector3 JsonFields::Vec3() const {
    Expect(_value.is_array() && _value.size() == 3, "an array of 3 numbers");
    // Going through Element puts the index in the path, so a bad second coordinate of "pos" is
    // reported as "pos[1]".
    return {Element(0).Float(), Element(1).Float(), Element(2).Float()};
}

Vector3 JsonFields::Vec3(float min, float max) const {
    Expect(_value.is_array() && _value.size() == 3, "an array of 3 numbers");
    return {Element(0).Float(min, max), Element(1).Float(min, max), Element(2).Float(min, max)};
}

Vector2 JsonFields::Vec2() const {
    Expect(_value.is_array() && _value.size() == 2, "an array of 2 numbers");
    return {Element(0).Float(), Element(1).Float()};
}

Color JsonFields::Rgba() const {
    if (_value.is_string()) {
        const std::string text = _value.get<std::string>();
        Expect(IsHexColor(text), "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // In "#ff000080" the alpha pair starts at offset 7 and gives about 0.502, with red 1 and
        // green and blue 0. The seven-character form is opaque.
        const float alpha = text.size() == 9 ? HexChannel(text, 7) : 1.0f;
        return {HexChannel(text, 1), HexChannel(text, 3), HexChannel(text, 5), alpha};
    }
    // Alpha can be left out only in the hex form; an array needs all four numbers.
    Expect(_value.is_array() && _value.size() == 4, "a colour [r, g, b, a] or \"#rrggbb\"");
    return {Element(0).Float(0.0f, 1.0f), Element(1).Float(0.0f, 1.0f),
            Element(2).Float(0.0f, 1.0f), Element(3).Float(0.0f, 1.0f)};
}

void JsonFields::Fail(const std::string& problem) const {
    throw DataFileError(_file + ": " + (_path.empty() ? std::string("(top level)") : _path) + ": " +
                        problem);
}

// The expected text names a type or form and completes "expected ...". The message is put together
// only on failure.
void JsonFields::Expect(bool condition, const char* expected) const {
    if (!condition) {
        Fail(std::string("expected ") + expected);
    }
}

}  // namespace engine
