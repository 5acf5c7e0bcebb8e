#include "engine/core/json_fields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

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

}  // namespace

JsonFields JsonFields::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw DataFileError(file.string() + ": cannot be opened");
    }
    std::stringstream text;
    text << stream.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) {
        throw DataFileError(file.string() + ": is not valid JSON");
    }
    return JsonFields(file.string(), "", value);
}

JsonFields::JsonFields(std::string file, std::string path, const nlohmann::json& value)
    : _file(std::move(file)), _path(std::move(path)), _value(value) {}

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
    if (index >= _value.size()) {
        Fail("has no element " + std::to_string(index));
    }
    return JsonFields(_file, _path + "[" + std::to_string(index) + "]", _value[index]);
}

bool JsonFields::Has(const std::string& name) const {
    return _value.is_object() && _value.contains(name);
}

std::size_t JsonFields::Size() const {
    Expect(_value.is_array(), "an array");
    return _value.size();
}

int JsonFields::Int() const {
    Expect(_value.is_number_integer(), "an integer");
    const auto value = _value.get<std::int64_t>();
    Expect(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max(),
           "a 32-bit integer");
    return static_cast<int>(value);
}

float JsonFields::Float() const {
    Expect(_value.is_number(), "a number");
    const auto value = _value.get<double>();
    Expect(std::isfinite(value), "a finite number");
    return static_cast<float>(value);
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
    return {Element(0).Float(), Element(1).Float(), Element(2).Float()};
}

Vector2 JsonFields::Vec2() const {
    Expect(_value.is_array() && _value.size() == 2, "an array of 2 numbers");
    return {Element(0).Float(), Element(1).Float()};
}

Color JsonFields::Rgba() const {
    if (_value.is_string()) {
        const std::string text = _value.get<std::string>();
        Expect(IsHexColor(text), "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        const float alpha = text.size() == 9 ? HexChannel(text, 7) : 1.0f;
        return {HexChannel(text, 1), HexChannel(text, 3), HexChannel(text, 5), alpha};
    }
    Expect(_value.is_array() && _value.size() == 4, "a colour [r, g, b, a] or \"#rrggbb\"");
    return {Element(0).Float(), Element(1).Float(), Element(2).Float(), Element(3).Float()};
}

void JsonFields::Fail(const std::string& problem) const {
    throw DataFileError(_file + ": " + (_path.empty() ? std::string("(top level)") : _path) + ": " +
                        problem);
}

void JsonFields::Expect(bool condition, const char* expected) const {
    if (!condition) {
        Fail(std::string("expected ") + expected);
    }
}

}  // namespace engine
