/*
 * Keeps named 32-bit integers in memory and mirrors them to one JSON file through a FileWriter.
 * Construction clears old temporaries, loads the file and asks whether it can be written; when it
 * cannot be kept, changes stay in memory for the run. Each change hands over the whole store as
 * one text, so a newer text can replace a waiting one without losing a value.
 */
#include "engine/platform/key_value_store.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

bool IsInt32(const nlohmann::json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser keeps non-negative numbers as unsigned. Comparing them as such refuses
    // 3000000000, and also 18446744073709551615, which a signed read would turn into -1.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= kMin &&
           value.get<std::int64_t>() <= kMax;
}

// A store is flat; nesting this deep is no store's and is refused while it is parsed.
constexpr int kMaxDepth = 8;

}  // namespace

KeyValueStore::Values KeyValueStore::Parse(std::string_view text) {
    const ParsedJson parsed = ParseJson(text, kMaxDepth);
    if (!parsed.Problem.empty()) {
        throw std::invalid_argument(parsed.Problem);
    }
    const nlohmann::json& json = parsed.Value;
    if (!json.is_object()) {
        throw std::invalid_argument("not a JSON object");
    }
    Values values;
    // One bad value refuses the whole text, so a store is never loaded in part.
    for (const auto& [key, value] : json.items()) {
        if (!IsInt32(value)) {
            throw std::invalid_argument("the value of " + Log::Quote(key) +
                                        " is not a 32-bit integer");
        }
        values[key] = value.get<std::int32_t>();
    }
    return values;
}

// Without a writer passed in, _writer refers to the object _ownWriter holds, so _ownWriter must be
// initialized first. A writer passed in must outlive the store.
KeyValueStore::KeyValueStore(std::filesystem::path file, FileWriter* writer)
    : _file(std::move(file)),
      _ownWriter(writer == nullptr ? std::make_unique<FileWriter>(FileWriter::Mode::Inline)
                                   : nullptr),
      _writer(writer == nullptr ? *_ownWriter : *writer) {
    Files::RemoveStaleTemporaries(_file, _file.parent_path());
    Load();
    // Skipped when Load has already stopped the keeping, so the reason is not logged twice.
    if (_kept) {
        if (const std::string problem = Files::WriteProblem(_file, _file.parent_path());
            !problem.empty()) {
            StopKeeping(problem);
        }
    }
}

// Nothing is written by this store; the writer exists only because the reference must be bound to
// one.
KeyValueStore::KeyValueStore(Values values)
    : _ownWriter(std::make_unique<FileWriter>(FileWriter::Mode::Inline)),
      _writer(*_ownWriter),
      _values(std::move(values)),
      _kept(false) {}

std::int32_t KeyValueStore::GetInt(const std::string& key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? 0 : found->second;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) {
    SetInts({{key, value}});
}

// Merges into the store: keys not named here keep their values. The group goes out in one write,
// so the file never holds half of it.
void KeyValueStore::SetInts(const Values& values) {
    for (const auto& [key, value] : values) {
        _values[key] = value;
    }
    if (_kept) {
        Write();
    }
}

void KeyValueStore::Write() {
    const nlohmann::json json(_values);
    std::string text = json.dump(2) + "\n";
    // Indentation is given up before the settings are. Load refuses a file above this limit, so
    // writing a larger one would lose it at the next start.
    if (text.size() > kMaxFileBytes) {
        text = json.dump();
    }
    if (text.size() > kMaxFileBytes) {
        if (!_tooLargeReported) {
            Log::Warning("Settings are not saved: " + std::to_string(text.size()) +
                         " bytes of them, more than the " + std::to_string(kMaxFileBytes) +
                         " a settings file may hold; playing on with them in memory");
        }
        _tooLargeReported = true;
        return;
    }
    static const FileWriter::Voice kVoice{"Settings are not saved",
                                          "playing on with them in memory", ""};
    _writer.Replace(_file, _file.parent_path(), std::move(text), kVoice);
}

void KeyValueStore::Load() {
    const std::filesystem::path folder = _file.parent_path();
    if (!Files::Exists(_file)) {
        return;
    }
    std::string text;
    try {
        text = Files::ReadDataFile(_file, folder, kMaxFileBytes);
    } catch (const RefusedFileError& error) {
        // A refused file is treated like a corrupt one and moved away, which frees the name for
        // new settings.
        SetCorruptFileAside(std::string("refused: ") + error.what());
        return;
    } catch (const std::runtime_error& error) {
        // The file may be good though unreadable now, so it stays, and keeping stops so that
        // defaults do not replace it.
        StopKeeping(std::string(error.what()) + "; starting with default settings");
        return;
    }
    try {
        // Parse throws before the assignment, so _values stays empty and GetInt answers 0.
        _values = Parse(text);
    } catch (const std::invalid_argument& error) {
        SetCorruptFileAside(error.what());
    }
}

void KeyValueStore::SetCorruptFileAside(const std::string& reason) {
    const std::string problem = "Settings file " + _file.string() + " is corrupt (" + reason + ")";
    try {
        const std::filesystem::path aside = Files::SetAside(_file, _file.parent_path());
        Log::Warning(problem + "; moved to " + aside.string() + ", starting with default settings");
    } catch (const std::runtime_error& error) {
        StopKeeping(problem + " and stays: " + error.what() + "; starting with default settings");
    }
}

void KeyValueStore::StopKeeping(const std::string& reason) {
    // SetInts looks at this before each write, and nothing here sets it back to true.
    _kept = false;
    Log::Warning(reason + "; settings will not be kept this run");
}

}  // namespace engine
