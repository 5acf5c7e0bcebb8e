#include "game/persistence/save_provider.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace game {

namespace {

std::string Serialize(const SaveData& saveData) {
    nlohmann::ordered_json json;
    json["BasketsInStacks"] = saveData.BasketsInStacks;
    json["Score"] = saveData.Score;
    json["Progress"] = saveData.Progress;
    json["BallNumber"] = saveData.BallNumber;
    json["NextBallNumber"] = saveData.NextBallNumber;
    return json.dump();
}

int OptionalInt(const engine::JsonFields& fields, const char* name) {
    return fields.Has(name) ? fields.Int(name) : 0;
}

// Throws engine::DataFileError naming the file and the member that is wrong.
SaveData Deserialize(const engine::JsonFields& fields) {
    SaveData saveData;
    const engine::JsonFields stacks = fields.Field("BasketsInStacks");
    for (std::size_t stackIndex = 0; stackIndex < stacks.Size(); ++stackIndex) {
        const engine::JsonFields stack = stacks.Element(stackIndex);
        auto& numbers = saveData.BasketsInStacks.emplace_back();
        for (std::size_t basketIndex = 0; basketIndex < stack.Size(); ++basketIndex) {
            numbers.push_back(stack.Element(basketIndex).Int());
        }
    }
    saveData.Score = OptionalInt(fields, "Score");
    saveData.Progress = OptionalInt(fields, "Progress");
    saveData.BallNumber = OptionalInt(fields, "BallNumber");
    saveData.NextBallNumber = OptionalInt(fields, "NextBallNumber");
    return saveData;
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

SaveProvider::SaveProvider(const std::filesystem::path& dataFolder)
    : _pathToSaveFolder(dataFolder / "Save"), _pathToSaveFile(_pathToSaveFolder / "GameSave.txt") {}

bool SaveProvider::HasSavedGame() const {
    try {
        const bool has = ReadSaveData().has_value();
        _reportedProblem.clear();
        return has;
    } catch (const std::exception& error) {
        if (_reportedProblem != error.what()) {
            _reportedProblem = error.what();
            engine::Log::Warning("The saved game cannot be read (" + _reportedProblem +
                                 "); starting without it");
        }
        return false;
    }
}

void SaveProvider::Save(const SaveData& saveData) const {
    engine::Files::CreateDirectories(_pathToSaveFolder);
    engine::Files::WriteAllTextAtomic(_pathToSaveFile, Serialize(saveData));
    engine::Log::Info("SAVE");
}

SaveData SaveProvider::GetSaveData() const {
    std::optional<SaveData> saveData = ReadSaveData();
    if (!saveData) {
        throw SaveFileNotFoundError("Save file does not found at " + _pathToSaveFile.string());
    }
    return *std::move(saveData);
}

void SaveProvider::DeleteSavedGame() const {
    if (engine::Files::Exists(_pathToSaveFile)) {
        engine::Log::Info("DELETE");
        engine::Files::DeleteFile(_pathToSaveFile);
    }
}

std::optional<SaveData> SaveProvider::ReadSaveData() const {
    if (!engine::Files::Exists(_pathToSaveFile)) {
        return std::nullopt;
    }
    // An unreadable file is left alone and its error propagates: it may be fine once readable.
    const std::string text = engine::Files::ReadAllText(_pathToSaveFile);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        SetCorruptFileAside("not valid JSON");
        return std::nullopt;
    }
    try {
        return Deserialize(engine::JsonFields(_pathToSaveFile.string(), "", json));
    } catch (const engine::DataFileError& error) {
        SetCorruptFileAside(error.what());
        return std::nullopt;
    }
}

void SaveProvider::SetCorruptFileAside(const std::string& reason) const {
    const std::string stem = _pathToSaveFile.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = stem;
    for (int suffix = 1; engine::Files::Exists(aside); ++suffix) {
        aside = stem + "-" + std::to_string(suffix);
    }
    std::filesystem::rename(_pathToSaveFile, aside);
    engine::Log::Warning("Saved game " + _pathToSaveFile.string() + " is corrupt (" + reason +
                         "); moved to " + aside.string() + ", starting without a saved game");
}

}  // namespace game
