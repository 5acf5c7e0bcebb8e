#pragma once
// Checked reads of JSON data files: every missing or mistyped field raises DataFileError with
// the file and the field's path ("assets/tuning.json: StacksCount: expected an integer").

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value together with where it came from, so errors can name the file and the field.
class JsonFields {
public:
    // Reads and parses the file; a missing file or a syntax error raises DataFileError.
    static JsonFields Load(const std::filesystem::path& file);
    JsonFields(std::string file, std::string path, const nlohmann::json& value);

    JsonFields Field(const std::string& name) const;
    JsonFields Element(std::size_t index) const;
    bool Has(const std::string& name) const;
    std::size_t Size() const;  // of an array

    int Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    Vector3 Vec3() const;  // [x, y, z]
    Vector2 Vec2() const;  // [x, y]
    Color Rgba() const;    // [r, g, b, a] or "#rrggbb" / "#rrggbbaa"

    int Int(const std::string& name) const { return Field(name).Int(); }
    float Float(const std::string& name) const { return Field(name).Float(); }
    bool Bool(const std::string& name) const { return Field(name).Bool(); }
    std::string String(const std::string& name) const { return Field(name).String(); }
    Vector3 Vec3(const std::string& name) const { return Field(name).Vec3(); }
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
