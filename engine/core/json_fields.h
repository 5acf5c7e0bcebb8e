#pragma once
// Checked reads of JSON data files: every missing, mistyped or out-of-range field raises
// DataFileError with the file and the field's path ("assets/tuning.json: StacksCount: expected
// an integer").

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// JSON text parsed with its nesting bounded, since copies of a value recurse: Problem is empty,
// or says what is wrong ("is not valid JSON", "is nested deeper than 8 levels"). A raw NUL byte
// is never valid JSON, wherever it stands.
struct ParsedJson {
    nlohmann::json Value;
    std::string Problem;
};
ParsedJson ParseJson(std::string_view text, int maxDepth);

// A JSON value together with where it came from, so errors can name the file and the field.
class JsonFields {
public:
    // No data file of ours comes near it; a larger one is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    // Far deeper than any of ours; deeper text is refused as it is parsed.
    static constexpr int kMaxDepth = 64;

    // Reads and parses the file; a missing, unreadable or refused file (not a regular file, or
    // above kMaxFileBytes) or a syntax error raises DataFileError.
    static JsonFields Load(const std::filesystem::path& file);
    // Parses text that came from `file` (the name errors give); a syntax error raises
    // DataFileError.
    static JsonFields Parse(std::string_view text, const std::string& file);
    JsonFields(std::string file, std::string path, const nlohmann::json& value);

    JsonFields Field(const std::string& name) const;
    JsonFields Element(std::size_t index) const;
    bool Has(const std::string& name) const;
    std::size_t Size() const;  // of an array

    int Int() const;
    // Raise DataFileError "must be from min to max, is value" outside the closed range.
    int Int(int min, int max) const;
    float Float(float min, float max) const;
    // Any finite number that a float holds.
    float Float() const;
    bool Bool() const;
    std::string String() const;
    Vector3 Vec3() const;                      // [x, y, z]
    Vector3 Vec3(float min, float max) const;  // each coordinate in the closed range
    Vector2 Vec2() const;                      // [x, y]
    Color Rgba() const;  // [r, g, b, a] (each 0..1) or "#rrggbb" / "#rrggbbaa"

    int Int(const std::string& name) const { return Field(name).Int(); }
    int Int(const std::string& name, int min, int max) const { return Field(name).Int(min, max); }
    float Float(const std::string& name, float min, float max) const {
        return Field(name).Float(min, max);
    }
    float Float(const std::string& name) const { return Field(name).Float(); }
    bool Bool(const std::string& name) const { return Field(name).Bool(); }
    std::string String(const std::string& name) const { return Field(name).String(); }
    Vector3 Vec3(const std::string& name) const { return Field(name).Vec3(); }
    Vector3 Vec3(const std::string& name, float min, float max) const {
        return Field(name).Vec3(min, max);
    }
    Vector2 Vec2(const std::string& name) const { return Field(name).Vec2(); }
    Color Rgba(const std::string& name) const { return Field(name).Rgba(); }

    // Raises DataFileError naming this field.
    [[noreturn]] void Fail(const std::string& problem) const;
    const std::string& Path() const { return _path; }

private:
    void Expect(bool condition, const char* expected) const;

    std::string _file;
    std::string _path;
    nlohmann::json _value;
};

}  // namespace engine
