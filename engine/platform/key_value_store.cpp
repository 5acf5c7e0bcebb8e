#include "engine/platform/key_value_store.h"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

bool IsInt32(const nlohmann::json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= kMin &&
           value.get<std::int64_t>() <= kMax;
}

// Throws std::invalid_argument with the reason when the text is not an object of 32-bit integers.
std::map<std::string, std::int32_t> ParseValues(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw std::invalid_argument("not valid JSON");
    }
    if (!json.is_object()) {
        throw std::invalid_argument("not a JSON object");
    }
    std::map<std::string, std::int32_t> values;
    for (const auto& [key, value] : json.items()) {
        if (!IsInt32(value)) {
            throw std::invalid_argument("the value of \"" + key + "\" is not a 32-bit integer");
        }
        values[key] = value.get<std::int32_t>();
    }
    return values;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

std::int32_t KeyValueStore::GetInt(const std::string& key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? 0 : found->second;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) {
    auto updated = _values;
    updated[key] = value;
    const nlohmann::json json(updated);
    Files::CreateDirectories(_file.parent_path());
    Files::WriteAllTextAtomic(_file, json.dump(2) + "\n");
    _values = std::move(updated);
}

void KeyValueStore::Load() {
    if (!Files::Exists(_file)) {
        return;
    }
    const std::string text = Files::ReadAllText(_file);
    try {
        _values = ParseValues(text);
    } catch (const std::invalid_argument& error) {
        SetCorruptFileAside(error.what());
    }
}

void KeyValueStore::SetCorruptFileAside(const std::string& reason) {
    std::filesystem::path aside = _file.string() + ".corrupt-" + Timestamp();
    for (int suffix = 1; Files::Exists(aside); ++suffix) {
        aside = _file.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(suffix);
    }
    std::filesystem::rename(_file, aside);
    Log::Warning("Settings file " + _file.string() + " is corrupt (" + reason + "); moved to " +
                 aside.string() + ", starting with empty settings");
}

}  // namespace engine
