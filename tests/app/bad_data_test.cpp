// Every field of every file the game reads, removed, given the wrong type and given a value out
// of its range. The cases are derived from the files themselves, so a new field is covered
// as soon as it is there. The asset files stop the start (exit 2) naming file and field; a bad
// saved game is set aside and a bad setting falls back, each with a message, and the game plays.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "engine/runtime/engine_runtime.h"
#include "game/content/game_content.h"
#include "game/persistence/save_file_format.h"
#include "game/persistence/save_provider.h"
#include "game/records/flow_records.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets(PROJECT_ASSETS_DIR);
constexpr float kFrame = 1.0f / 120.0f;

enum class Change { Removed, WrongType, OutOfRange };

const char* NameOf(Change change) {
    switch (change) {
        case Change::Removed:
            return "removed";
        case Change::WrongType:
            return "of the wrong type";
        case Change::OutOfRange:
            return "out of range";
    }
    return "";
}

// One field of a document, changed one way: Path is how the readers name it
// ("Themes[1].ShopInformation.Ball.Number").
struct BrokenField {
    std::string Path;
    Change How;
    json Document;
};

json WrongTypeOf(const json& value) {
    if (value.is_string()) {
        return 7;
    }
    if (value.is_object()) {
        return json::array();
    }
    return "text";
}

// Beyond what any field of ours takes: far outside every numeric range, longer than every list
// and every name, and no word any field knows.
json OutOfRangeOf(const json& value) {
    if (value.is_number()) {
        return value.is_number_integer() ? json(4294967296LL) : json(1e9);
    }
    if (value.is_string()) {
        return std::string(1000, 'x');
    }
    if (value.is_array() && !value.empty()) {
        return json(std::vector<json>(100, value.front()));
    }
    return nullptr;
}

// Every field below `at`, each changed each way that applies to it.
void CollectBroken(const json& root, const json::json_pointer& at, const std::string& path,
                   std::vector<BrokenField>& out) {
    const json& value = root.at(at);
    const auto visit = [&](const json::json_pointer& child, const std::string& childPath) {
        const json& field = root.at(child);
        json removed = root;
        if (at.empty() || root.at(at).is_object()) {
            removed.at(at).erase(child.back());
            out.push_back({childPath, Change::Removed, removed});
        }
        json wrong = root;
        wrong.at(child) = WrongTypeOf(field);
        out.push_back({childPath, Change::WrongType, wrong});
        if (json outside = OutOfRangeOf(field); !outside.is_null()) {
            json broken = root;
            broken.at(child) = outside;
            out.push_back({childPath, Change::OutOfRange, broken});
        }
        CollectBroken(root, child, childPath, out);
    };
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            visit(at / key, path.empty() ? key : path + "." + key);
        }
    } else if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            visit(at / index, path + "[" + std::to_string(index) + "]");
        }
    }
}

std::vector<BrokenField> BrokenCopies(const json& document) {
    std::vector<BrokenField> broken;
    CollectBroken(document, json::json_pointer(), "", broken);
    // Removing an element of an array is no field gone: it is the array's length that changes.
    std::erase_if(broken, [](const BrokenField& b) {
        return b.How == Change::Removed && b.Path.ends_with("]");
    });
    return broken;
}

json ReadJson(const fs::path& file) {
    return json::parse(std::ifstream(file));
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// --- The asset files -------------------------------------------------------------------------

struct AssetFile {
    const char* Name;
    // A field whose absence the file allows: the set's scenery is optional.
    std::function<bool(const std::string& path)> MayBeMissing;
    // Themes beyond the first two repeat their fields, and are left out to keep the test short.
    std::function<bool(const std::string& path)> Skipped;
};

const std::vector<AssetFile>& AssetFiles() {
    static const std::vector<AssetFile> files{
        {"game_static_data.json", [](const std::string&) { return false; },
         [](const std::string&) { return false; }},
        {"themes.json",
         [](const std::string& path) { return path.ends_with("Flashlight.Background"); },
         [](const std::string& path) {
             return path.starts_with("Themes[") && !path.starts_with("Themes[0]") &&
                    !path.starts_with("Themes[1]");
         }},
    };
    return files;
}

// A copy of the assets with one file broken.
void WriteAssets(const fs::path& folder, const AssetFile& file, const json& document) {
    fs::create_directories(folder);
    for (const AssetFile& other : AssetFiles()) {
        fs::copy_file(kAssets / other.Name, folder / other.Name,
                      fs::copy_options::overwrite_existing);
    }
    WriteText(folder / file.Name, document.dump(2));
}

TEST(BadDataTest, EveryBrokenAssetFieldStopsTheStartNamingFileAndField) {
    engine::TemporaryFolder folder;
    std::set<std::string> covered;
    for (const AssetFile& file : AssetFiles()) {
        for (const BrokenField& broken : BrokenCopies(ReadJson(kAssets / file.Name))) {
            if (file.Skipped(broken.Path) ||
                (broken.How == Change::Removed && file.MayBeMissing(broken.Path))) {
                continue;
            }
            covered.insert(broken.Path);
            WriteAssets(folder.Path(), file, broken.Document);
            const std::string what =
                std::string(file.Name) + " with " + broken.Path + " " + NameOf(broken.How);
            engine::Scene scene;
            try {
                game::LoadStaticData(scene, folder.Path());
                ADD_FAILURE() << what << " was taken";
            } catch (const engine::DataFileError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find((folder / file.Name).string() + ": "), std::string::npos)
                    << what << ": " << message;
                EXPECT_NE(message.find(broken.Path), std::string::npos) << what << ": " << message;
            }
        }
    }
    // The walk reaches the leaves of both files: vector elements, names, icons and kinds.
    for (const char* path : {"StacksCount", "SecondBallOffset[2]", "Themes[1].Name",
                             "Themes[1].ShopInformation.Accent.Preview.Icon",
                             "Themes[0].WithFlashlight.Trajectory.Kind"}) {
        EXPECT_TRUE(covered.contains(path)) << path;
    }
}

// The binary as installed, with its data beside it, so a broken copy is what it reads.
class InstalledGame {
public:
    explicit InstalledGame(const fs::path& root) : _root(root) {
        fs::create_directories(root / "bin");
        const fs::path binary = root / "bin" / "powerhoop";
        std::error_code error;
        fs::create_hard_link(POWERHOOP_BINARY, binary, error);
        if (error) {
            fs::copy_file(POWERHOOP_BINARY, binary);
        }
    }
    fs::path Assets() const { return _root / "share" / "powerhoop" / "assets"; }

    // The exit status and the standard error of a short headless run.
    std::pair<int, std::string> Run() const {
        const std::string command = (_root / "bin" / "powerhoop").string() +
                                    " --headless --frames 2 --data-dir '" +
                                    (_root / "data").string() + "' 2>&1 >/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        const int status = pipe == nullptr ? -1 : pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

private:
    fs::path _root;
};

// The program's own exit for one field of each file changed each way.
TEST(BadDataTest, TheProgramExitsWithStatusTwoNamingFileAndField) {
    engine::TemporaryFolder folder;
    const InstalledGame game(folder.Path());
    for (const AssetFile& file : AssetFiles()) {
        for (const Change how : {Change::Removed, Change::WrongType, Change::OutOfRange}) {
            const std::vector<BrokenField> broken = BrokenCopies(ReadJson(kAssets / file.Name));
            const auto first = std::ranges::find_if(broken, [&](const BrokenField& b) {
                return b.How == how && !(how == Change::Removed && file.MayBeMissing(b.Path));
            });
            ASSERT_NE(first, broken.end());
            WriteAssets(game.Assets(), file, first->Document);
            const auto [status, err] = game.Run();
            EXPECT_EQ(status, 2) << file.Name << " " << first->Path << ": " << err;
            EXPECT_NE(err.find((game.Assets() / file.Name).string() + ": " + first->Path),
                      std::string::npos)
                << err;
        }
    }
}

// A NUL byte and anything after it, behind a whole asset file: the start stops as for any other
// text that is no JSON.
TEST(BadDataTest, ANulByteInAnAssetFileStopsTheStart) {
    engine::TemporaryFolder folder;
    const InstalledGame game(folder.Path());
    for (const AssetFile& file : AssetFiles()) {
        SCOPED_TRACE(file.Name);
        WriteAssets(game.Assets(), file, ReadJson(kAssets / file.Name));
        std::ofstream(game.Assets() / file.Name, std::ios::binary | std::ios::app)
            << std::string("\0garbage", 8);
        const auto [status, err] = game.Run();
        EXPECT_EQ(status, 2) << err;
        EXPECT_NE(err.find((game.Assets() / file.Name).string() + ": is not valid JSON (a NUL"),
                  std::string::npos)
            << err;
    }
}

// --- The saved game and the settings -------------------------------------------------------------

// A session on a data folder, from its first frame to a game begun from the menu.
class Started {
public:
    explicit Started(const fs::path& dataFolder)
        : _session(_runtime, dataFolder, GameSession::DefaultAssetsFolder()) {
        _runtime.Step(kFrame);
        engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
            *_session.Startup().ApplicationWorld());
        for (int frame = 0; frame < 10; ++frame) {
            _runtime.Step(kFrame);
        }
    }
    GameSession& Session() { return _session; }

private:
    engine::EngineRuntime _runtime{nullptr};
    GameSession _session;
};

game::SaveData PlayedSave() {
    game::SaveData data;
    data.BasketsInStacks = {{8, 4}, {2}, {16, 2, 32}};
    data.Score = 120;
    data.Progress = 3;
    data.BallNumber = 4;
    data.NextBallNumber = 2;
    return data;
}

bool HasFileStartingWith(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// A member that is missing reads as its default, so only the field itself must be there; more
// stacks than the field has are dropped, as the loader repairs them.
bool IsResumedDespite(const BrokenField& broken) {
    return (broken.How == Change::Removed && broken.Path != "BasketsInStacks") ||
           (broken.How == Change::OutOfRange && broken.Path == "BasketsInStacks");
}

TEST(BadDataTest, EveryBrokenSavedGameFieldIsSetAsideAndANewGameBegins) {
    const json saved = json::parse(game::SerializeSaveData(PlayedSave()));
    for (const BrokenField& broken : BrokenCopies(saved)) {
        const std::string what = "the saved game with " + broken.Path + " " + NameOf(broken.How);
        engine::TemporaryFolder folder;
        const fs::path file = folder / "Save" / "GameSave.txt";
        WriteText(file, broken.Document.dump());
        const engine::LogCapture log;
        Started started(folder.Path());
        if (IsResumedDespite(broken)) {
            EXPECT_TRUE(log.Contains("Resuming the saved game")) << what << ": " << log.Text();
            continue;
        }
        EXPECT_TRUE(log.Contains(file.string() + " is corrupt (" + broken.Path))
            << what << ": " << log.Text();
        EXPECT_TRUE(HasFileStartingWith(folder / "Save", "GameSave.txt.corrupt-")) << what;
        EXPECT_TRUE(log.Contains("Starting a new game")) << what << ": " << log.Text();
        EXPECT_EQ(started.Session().Startup().GetBasketField()->GetBasketsInStacks(),
                  (std::vector<std::vector<int>>{{0}, {0}, {0}}))
            << what;
    }
}

TEST(BadDataTest, ANulByteInTheSavedGameSetsItAside) {
    engine::TemporaryFolder folder;
    const fs::path file = folder / "Save" / "GameSave.txt";
    WriteText(file, game::SerializeSaveData(PlayedSave()) + std::string("\0{}", 3));
    const engine::LogCapture log;
    Started started(folder.Path());
    EXPECT_TRUE(log.Contains(file.string() + " is corrupt (is not valid JSON (a NUL"))
        << log.Text();
    EXPECT_TRUE(log.Contains("Starting a new game")) << log.Text();
}

// The store file of a player who has used every setting.
std::string PlayedSettings(const fs::path& dataFolder) {
    {
        engine::EngineRuntime runtime(nullptr);
        GameSession session(runtime, dataFolder, GameSession::DefaultAssetsFolder());
        runtime.Step(kFrame);
        game::SettingsProvider& settings = session.PlayerSettings();
        settings.SetIsFlashlightOn(true);
        settings.SetIsVibrationsOn(false);
        settings.SetIsSoundOn(false);
        settings.SetHighScore(512);
        settings.SetBattlePassNumber(3);
        game::StoreThemeIndex(settings, game::ThemeSlot::Background, 1);
        game::StoreThemeIndex(settings, game::ThemeSlot::BasketShield, 2);
        game::StoreThemeIndex(settings, game::ThemeSlot::BasketRing, 3);
        game::StoreThemeIndex(settings, game::ThemeSlot::Ball, 4);
        game::StoreThemeIndex(settings, game::ThemeSlot::Trajectory, 1);
        game::StoreThemeIndex(settings, game::ThemeSlot::Accent, 2);
        settings.SetMissThrows(7);
        settings.SetSeenShopParts(1, 5);
    }
    return ReadText(dataFolder / GameSession::kSettingsFileName);
}

// What each setting reads as, by its key; a key of the store missing here fails the test, so
// a new setting gets its cases.
int ReadSetting(const game::SettingsProvider& settings, const std::string& key) {
    using game::SettingsProvider;
    using Getter = std::function<int(const SettingsProvider&)>;
    static const std::map<std::string, Getter> getters = [] {
        std::map<std::string, Getter> own{
            {SettingsProvider::kIsFlashlightOn,
             [](const SettingsProvider& read) { return int{read.IsFlashlightOn()}; }},
            {SettingsProvider::kIsVibrationsOn,
             [](const SettingsProvider& read) { return int{read.IsVibrationsOn()}; }},
            {SettingsProvider::kIsSoundOn,
             [](const SettingsProvider& read) { return int{read.IsSoundOn()}; }},
            {SettingsProvider::kHighScore, &SettingsProvider::HighScore},
            {SettingsProvider::kBattlePassNumber, &SettingsProvider::BattlePassNumber},
            {SettingsProvider::kMissThrows, &SettingsProvider::MissThrows},
        };
        for (const game::ThemeSlotRow& slot : game::kThemeSlots) {
            own.emplace(slot.SettingsKey, [slot](const SettingsProvider& read) {
                return game::StoredThemeIndex(read, slot.Slot);
            });
        }
        return own;
    }();
    const std::string seen = SettingsProvider::kSeenShopPartsPrefix;
    if (key.starts_with(seen)) {
        return settings.SeenShopParts(std::stoi(key.substr(seen.size())));
    }
    const auto getter = getters.find(key);
    if (getter == getters.end()) {
        ADD_FAILURE() << "no way to read the setting " << key;
        return 0;
    }
    return getter->second(settings);
}

TEST(BadDataTest, EveryBrokenSettingFallsBackWithAMessageAndTheGamePlays) {
    engine::TemporaryFolder folder;
    const json played = json::parse(PlayedSettings(folder / "played"));
    ASSERT_GE(played.size(), 13u);
    std::map<std::string, int> fresh;
    {
        Started started(folder / "fresh");
        for (const auto& [key, value] : played.items()) {
            fresh[key] = ReadSetting(started.Session().PlayerSettings(), key);
        }
    }
    int index = 0;
    for (const BrokenField& broken : BrokenCopies(played)) {
        const std::string what = "the setting " + broken.Path + " " + NameOf(broken.How);
        const fs::path dataFolder = folder / std::to_string(index++);
        const fs::path file = dataFolder / GameSession::kSettingsFileName;
        json document = broken.Document;
        if (broken.How == Change::OutOfRange) {
            // Below every setting's range; 2^32 would refuse the whole file as no store's.
            document[broken.Path] = -1000000;
        }
        WriteText(file, document.dump());
        const engine::LogCapture log;
        Started started(dataFolder);
        EXPECT_NE(started.Session().Startup().InGameWorld(), nullptr) << what;
        EXPECT_EQ(ReadSetting(started.Session().PlayerSettings(), broken.Path),
                  fresh.at(broken.Path))
            << what << " does not fall back";
        if (broken.How == Change::WrongType) {
            EXPECT_TRUE(log.Contains(file.string())) << what << ": " << log.Text();
            EXPECT_TRUE(HasFileStartingWith(
                dataFolder, std::string(GameSession::kSettingsFileName) + ".corrupt-"))
                << what;
        } else if (broken.How == Change::OutOfRange) {
            EXPECT_TRUE(log.Contains(broken.Path + " is -1000000")) << what << ": " << log.Text();
        }
    }
}

// The settings before a NUL byte are not taken for the whole file: it is set aside, kept with its
// tail, and the game starts with the defaults.
TEST(BadDataTest, ANulByteInTheSettingsFileSetsItAside) {
    engine::TemporaryFolder folder;
    const fs::path file = folder / GameSession::kSettingsFileName;
    WriteText(file, std::string(R"({"IsSoundOn":0,"MissThrows":2})") + '\0' + "garbage");
    const engine::LogCapture log;
    Started started(folder.Path());
    EXPECT_TRUE(started.Session().PlayerSettings().IsSoundOn());
    EXPECT_EQ(started.Session().PlayerSettings().MissThrows(), 3);
    EXPECT_TRUE(log.Contains("a NUL byte")) << log.Text();
    EXPECT_TRUE(HasFileStartingWith(folder.Path(),
                                    std::string(GameSession::kSettingsFileName) + ".corrupt-"));
}

}  // namespace
}  // namespace app
