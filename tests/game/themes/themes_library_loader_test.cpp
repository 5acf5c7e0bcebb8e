/*
 * Runs LoadThemesLibrary on the shipped themes.json and on altered copies of it. The shipped file
 * has to load and keep the rules checked here, such as distinct names and a free theme 0. Each
 * broken copy starts as the parsed shipped file, gets one edit, is written to a temporary folder
 * and must fail with a message that holds the file's path and the expected text. FakePartFactory
 * takes the place of real part building, so the tests depend on the JSON and the loader's rules
 * alone. The edits address themes by index, so the shipped file must keep at least four themes.
 */
#include "game/themes/themes_library_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/json_fields.h"
#include "game/records/theme_part_search.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

const std::filesystem::path kShippedFile =
    std::filesystem::path(PROJECT_ASSETS_DIR) / "themes.json";

// Names each template after the description it came from; "Kind": "none" makes nothing,
// which the loader allows only for scenery.
class FakePartFactory : public ThemePartFactory {
public:
    engine::PrefabPtr Ball(const engine::JsonFields& d) override { return Make("Ball", d); }
    engine::PrefabPtr Cart(const engine::JsonFields& d) override { return Make("Cart", d); }
    engine::PrefabPtr Shield(const engine::JsonFields& d) override { return Make("Shield", d); }
    engine::PrefabPtr Background(const engine::JsonFields& d) override {
        return Make("Background", d);
    }
    engine::PrefabPtr BrakeLine(const engine::JsonFields& d) override {
        return Make("BrakeLine", d);
    }
    engine::PrefabPtr Trajectory(const engine::JsonFields& d) override {
        // Noted before Make decides, so a kind is recorded even when no template results. The set
        // drops repeats, which lets the shipped test ask for exactly "dots" and "line".
        Kinds.insert(d.String("Kind"));
        return Make("Trajectory", d);
    }
    engine::TexturePtr Preview(const engine::JsonFields& d) override {
        // One opaque white RGBA pixel is enough; the texture's name carries the icon, and the
        // shipped test reads it back as "ball".
        return std::make_shared<engine::Texture>(
            1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, d.String("Icon"));
    }

    std::set<std::string> Kinds;  // of the trajectories made

private:
    static engine::PrefabPtr Make(const std::string& part, const engine::JsonFields& d) {
        // Has is asked first so that a description without a Kind still gets a template.
        if (d.Has("Kind") && d.String("Kind") == "none") {
            return nullptr;
        }
        // The build function does nothing, since the tests only ask whether a template is there.
        return std::make_shared<engine::Prefab>(part + " " + d.Path(), [](engine::SceneObject&) {});
    }
};

TEST(ThemesLibraryLoaderTest, ShippedAssetLoads) {
    FakePartFactory factory;
    const ThemesLibrary library = LoadThemesLibrary(kShippedFile, factory);
    // An assertion that stops the test, because theme 0 is read straight afterwards.
    ASSERT_GE(library.Count(), 5);
    EXPECT_EQ(library[0].Name, "Classic");
    EXPECT_EQ(library[0].WithoutFlashlight.Colors.AccentColor,
              (engine::Color{180 / 255.0f, 60 / 255.0f, 11 / 255.0f, 1.0f}));
    // Theme 0 has 0 on each slot: its parts are not rewards on the track. The StartThemeOnTheTrack
    // case shows the loader refusing any other arrangement.
    for (const ThemeSlot slot : kEquipSlotOrder) {
        EXPECT_EQ(library[0].ShopInformation.Get(slot).Number, 0);
    }
    std::set<std::string> names;
    for (const Theme& theme : library) {
        names.insert(theme.Name);
        EXPECT_TRUE(theme.BallPrefab && theme.CartPrefab && theme.ShieldPrefab) << theme.Name;
        // Both sets are checked, because each carries its own brake line, trajectory and colours.
        for (const bool dark : {false, true}) {
            const ThemeAssets assets = theme.GetAssetsByFlashlightFlag(dark);
            EXPECT_TRUE(assets.BrakeLinePrefab && assets.TrajectoryPrefab) << theme.Name;
            EXPECT_LT(assets.Colors.VignetteColor.a, 0.5f) << theme.Name;
        }
        EXPECT_EQ(theme.ShopInformation.Ball.Preview->Name(), "ball");
    }
    // A set keeps one of each name, so two themes sharing a name would make it smaller than the
    // library.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(library.Count()));
    EXPECT_EQ(factory.Kinds, (std::set<std::string>{"dots", "line"}));
}

// One edit to the parsed asset and the text its error must contain. The text is matched as a
// substring, so it may be just the beginning of the problem, as in "must be 0".
struct BrokenCopy {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* error;  // the field's path, or the rule, and the problem
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const BrokenCopy& broken, std::ostream* out) {
    *out << broken.name;
}

class ThemesLibraryLoaderBrokenTest : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(ThemesLibraryLoaderBrokenTest, ErrorNamesFileFieldAndProblem) {
    const BrokenCopy& broken = GetParam();
    nlohmann::json json = nlohmann::json::parse(std::ifstream(kShippedFile));
    broken.change(json);
    engine::TemporaryFolder folder;
    const std::filesystem::path file = folder / "themes.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. A named stream could still hold the text in its buffer.
    std::ofstream(file) << json.dump();
    FakePartFactory factory;
    try {
        LoadThemesLibrary(file, factory);
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // the loader throws. An exception of another type passes the handler and fails the test as
        // well.
        FAIL() << "no error";
    } catch (const engine::DataFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(broken.error), std::string::npos) << message;
    }
}

// Returns a reference into the document, so an assignment edits the copy itself. The non-const
// operator[] adds a key that is absent, so slot must be spelt as in the asset or the edit lands in
// a new entry.
nlohmann::json& Number(nlohmann::json& json, int theme, const char* slot) {
    return json["Themes"][theme]["ShopInformation"][slot]["Number"];
}

// The Number edits try each side of the rule: 3 is no power of two, 1 is one but still refused,
// 8192 is too high and -4 is negative. Every other field stays as shipped, so the expected message
// can be traced to the one edit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemesLibraryLoaderBrokenTest,
    ::testing::Values(
        BrokenCopy{"NoTheme", [](nlohmann::json& j) { j["Themes"] = nlohmann::json::array(); },
                   "Themes: must hold 1 to 64 themes, holds 0"},
        BrokenCopy{"TooManyThemes",
                   [](nlohmann::json& j) {
                       // Runs while the size is still within the limit, so it stops one theme past
                       // it: 65 with a limit of 64.
                       while (j["Themes"].size() <= kMaxThemesCount) {
                           j["Themes"].push_back(j["Themes"][1]);
                       }
                   },
                   "Themes: must hold 1 to 64 themes, holds 65"},
        BrokenCopy{"WrappingNumber",
                   [](nlohmann::json& j) {
                       // This value is 2^64 - 1, whose low 32 bits read as -1. The expected
                       // message is the one about the integer's size, so the number must be
                       // checked before it is narrowed.
                       Number(j, 1, "Ball") = std::numeric_limits<std::uint64_t>::max();
                   },
                   "Themes[1].ShopInformation.Ball.Number: expected a 32-bit integer"},
        BrokenCopy{"EmptyName", [](nlohmann::json& j) { j["Themes"][2]["Name"] = ""; },
                   "Themes[2].Name: must be 1 to 40 bytes long, is 0"},
        BrokenCopy{"LongName",
                   [](nlohmann::json& j) { j["Themes"][2]["Name"] = std::string(1 << 20, 'n'); },
                   "Themes[2].Name: must be 1 to 40 bytes long, is 1048576"},
        BrokenCopy{
            "ColourChannelAboveOne",
            [](nlohmann::json& j) {
                // The third channel is the bad one; the path counts from 0 and so reports it as
                // [2].
                j["Themes"][1]["WithoutFlashlight"]["Colors"]["AccentColor"] = {1, 0.5, 2, 1};
            },
            "Themes[1].WithoutFlashlight.Colors.AccentColor[2]: must be from 0 to 1, is 2"},
        BrokenCopy{"NotAPowerOfTwo", [](nlohmann::json& j) { Number(j, 1, "Ball") = 3; },
                   "Themes[1].ShopInformation.Ball.Number: must be 0 or a power of two"},
        BrokenCopy{"One", [](nlohmann::json& j) { Number(j, 1, "Ball") = 1; },
                   "Themes[1].ShopInformation.Ball.Number: must be 0"},
        BrokenCopy{"AboveTheTrack", [](nlohmann::json& j) { Number(j, 2, "Accent") = 8192; },
                   "Themes[2].ShopInformation.Accent.Number: must be 0"},
        BrokenCopy{"Negative", [](nlohmann::json& j) { Number(j, 2, "Accent") = -4; },
                   "Themes[2].ShopInformation.Accent.Number: must be 0"},
        BrokenCopy{"StartThemeOnTheTrack",
                   [](nlohmann::json& j) { Number(j, 0, "Trajectory") = 2; },
                   "Themes[0].ShopInformation.Trajectory.Number: theme 0"},
        BrokenCopy{"StepWithoutPart",
                   [](nlohmann::json& j) {
                       // Every 512 has to go, since one part left at that number would still fill
                       // the step. Theme 0 is passed over because its numbers are 0. The new value
                       // 1024 is itself a power of two, so the complaint is about the gap in the
                       // track and not about a single field.
                       for (int theme = 1; theme < static_cast<int>(j["Themes"].size()); ++theme) {
                           // info refers to the entry inside the document, so writing to it
                           // changes j.
                           for (auto& [slot, info] :
                                j["Themes"][theme]["ShopInformation"].items()) {
                               if (info["Number"] == 512) {
                                   info["Number"] = 1024;
                               }
                           }
                       }
                   },
                   "Themes: no part unlocks at 512"},
        BrokenCopy{"MissingName", [](nlohmann::json& j) { j["Themes"][2].erase("Name"); },
                   "Themes[2].Name: missing"},
        BrokenCopy{"MissingPreview",
                   [](nlohmann::json& j) {
                       j["Themes"][1]["ShopInformation"]["BasketRing"].erase("Preview");
                   },
                   "Themes[1].ShopInformation.BasketRing.Preview: missing"},
        BrokenCopy{"BadColour",
                   [](nlohmann::json& j) {
                       // Five digits after the hash cannot be split into two-digit channels.
                       j["Themes"][1]["WithFlashlight"]["Colors"]["TextColor"] = "#12345";
                   },
                   "Themes[1].WithFlashlight.Colors.TextColor: expected a colour"},
        BrokenCopy{
            "MissingTrajectory",
            [](nlohmann::json& j) { j["Themes"][3]["WithoutFlashlight"].erase("Trajectory"); },
            "Themes[3].WithoutFlashlight.Trajectory: missing"},
        BrokenCopy{"NoBallTemplate",
                   [](nlohmann::json& j) { j["Themes"][1]["Ball"]["Kind"] = "none"; },
                   "Themes[1].Ball: the part factory made no template"}));

// A background is optional for each set separately, unlike the trajectory, whose absence is an
// error. Only the flashlight set loses its entry here, so the other set of the same theme must
// still get its scenery.
TEST(ThemesLibraryLoaderTest, SetWithoutBackgroundHasNoScenery) {
    nlohmann::json json = nlohmann::json::parse(std::ifstream(kShippedFile));
    json["Themes"][1]["WithFlashlight"].erase("Background");
    engine::TemporaryFolder folder;
    std::ofstream(folder / "themes.json") << json.dump();
    FakePartFactory factory;
    const ThemesLibrary library = LoadThemesLibrary(folder / "themes.json", factory);
    EXPECT_EQ(library[1].WithFlashlight.BackgroundPrefab, nullptr);
    EXPECT_NE(library[1].WithoutFlashlight.BackgroundPrefab, nullptr);
}

// A file that is absent gives the same exception type as one with bad content, so a single handler
// covers both.
TEST(ThemesLibraryLoaderTest, MissingFileIsADataFileError) {
    engine::TemporaryFolder folder;
    FakePartFactory factory;
    EXPECT_THROW(LoadThemesLibrary(folder / "absent.json", factory), engine::DataFileError);
}

}  // namespace
}  // namespace game
