/*
 * Drives game sessions from code and checks what the player would see and what lands on disk. A
 * session test builds an engine runtime, then a session on top of it, and moves the game on by
 * stepping fixed frames and writing finger states straight into the runtime's input. Results are
 * read from the scene's labels and buttons, from the in-game world's entities and from the files
 * in the data folder. That folder lies inside a temporary one, so two sessions on the same path
 * share what was stored. The last two tests need no session and check where assets and licences
 * are looked up.
 */
#include "app/game_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "app/program_files.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/input/input_frame.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/link_records.h"
#include "game/records/score_records.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/ui/about_screen.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "game/ui/shop_screen.h"

#include "engine/platform/url_opener.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/misc/true_fps.h"
#include "game/services/stored_theme.h"
#include "game/ui/restart_button.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

// Every step in these tests lasts this long, so the waits below turn into the same number of
// frames on each run, whatever the speed of the machine.
constexpr float kFrame = 1.0f / 120.0f;

// Shared ground for the session tests: a data folder of their own, and helpers that pass time,
// tap, throw and look up entities. The helpers take the runtime or world as an argument because
// each test builds its own, some of them more than once.
class GameSessionTest : public ::testing::Test {
protected:
    // Only the path is made here, not the folder. A test that puts a settings file in place before
    // the session starts has to create the folder first.
    std::filesystem::path DataFolder() const { return _folder / "data"; }

    static void Seconds(engine::EngineRuntime& runtime, float seconds) {
        // Rounds rather than truncates, since the division of two floats can land just under a
        // whole number and a cut would lose a frame. For example, 1.5 seconds gives 180 frames and
        // 0.1 gives 12.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }

    // Where a user-interface object's centre is on the screen, in pixels.
    static engine::Vector2 ScreenCentre(engine::EngineRuntime& runtime,
                                        const engine::SceneObject& object) {
        // The rectangle's centre is in the object's own space. The layout's matrix carries it to
        // the canvas, with a fourth component of 1 so that the translation counts, and
        // CanvasToScreen turns that into the pixels the input works in.
        const engine::UiLayout layout = engine::LayoutOf(object);
        const engine::Vector2 centre = layout.Rect.Center();
        const engine::Vector4 moved = layout.Matrix * engine::Vector4(centre, 0.0f, 1.0f);
        return runtime.Ui().CanvasToScreen({moved.x, moved.y});
    }

    // A finger goes down on the object in one frame and lifts in the next.
    static void Tap(engine::EngineRuntime& runtime, const engine::SceneObject& object) {
        // The position is worked out once, before the first step, so the finger lifts exactly
        // where it went down even if the object moves in between.
        const engine::Vector2 position = ScreenCentre(runtime, object);
        engine::Input& input = runtime.GetInput();
        input.BeginFrame();
        // The three flags are went down, is held and was lifted, in that order. The first is true
        // only for the frame in which the touch begins.
        input.ApplyFrame({true, true, false, position, {}});
        runtime.Step(kFrame);
        input.BeginFrame();
        input.ApplyFrame({false, false, true, position, {}});
        runtime.Step(kFrame);
        // Clears the lift without stepping. Seconds feeds no input of its own, so otherwise the
        // frames after a tap would start from an input that still reports a finger lifting.
        input.BeginFrame();
        input.ApplyFrame({false, false, false, position, {}});
    }

    // A ball let go where it was picked up flies flat, short of every basket, and is missed.
    static void ThrowAway(engine::EngineRuntime& runtime) {
        // The point is given in canvas units and converted, so the throw starts from the same
        // place on the field whatever the screen's size.
        const engine::Vector2 field = runtime.Ui().CanvasToScreen({540.0f, 1250.0f});
        engine::Input& input = runtime.GetInput();
        // Holds the finger still for 14 frames, about 0.12 seconds, with the touch beginning in
        // the first one only. The lift then comes at the same point, so the drag has no length.
        for (int frame = 0; frame < 14; ++frame) {
            input.BeginFrame();
            input.ApplyFrame({frame == 0, true, false, field, {}});
            runtime.Step(kFrame);
        }
        input.BeginFrame();
        input.ApplyFrame({false, false, true, field, {}});
        runtime.Step(kFrame);
        input.BeginFrame();
        input.ApplyFrame({false, false, false, field, {}});
        // 300 frames for the ball to fly and for the game to count the miss. Callers read the
        // outcome as soon as this returns.
        Seconds(runtime, 2.5f);
    }

    // Collects the balls ready to be thrown, or those waiting to be next. The tag is a template
    // argument, so the flag chosen at run time needs a loop for each. The result is a copied list,
    // which lets the caller check its size before it takes the first entity.
    static std::vector<engine::Entity> All(engine::World& world, bool ready) {
        std::vector<engine::Entity> found;
        if (ready) {
            for (engine::Entity entity : world.GetFilter<game::ReadyForThrowingBallTag>()) {
                found.push_back(entity);
            }
        } else {
            for (engine::Entity entity : world.GetFilter<game::NextBallTag>()) {
                found.push_back(entity);
            }
        }
        return found;
    }

    // Follows the entity's link to its transform, so the entity must have that link and the link
    // must point at something. The reference is to the live transform: copy its position to
    // compare it with a later one.
    static engine::Transform& TransformOf(engine::Entity entity) {
        return *engine::EcsExtensionsUtilities::GetOrThrowException<game::TransformLink>(entity)
                    .Transform;
    }

    // Must stay declared before the reference below, which is bound to this object's path; members
    // are initialised in the order of their declaration.
    engine::TemporaryFolder _temporary;
    const std::filesystem::path& _folder = _temporary.Path();
};

TEST_F(GameSessionTest, TappingStartBeginsAGameWithBasketsAndBalls) {
    engine::EngineRuntime runtime(nullptr);
    GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder());
    Seconds(runtime, 1.5f);
    // There is no in-game world until the start button is tapped, which shows that the world found
    // below comes from the tap.
    ASSERT_EQ(session.Startup().InGameWorld(), nullptr);
    const game::GameStaticData& data = session.StaticData().GameStaticData;

    Tap(runtime, session.SceneContext().Canvas.Menu->StartGameButton->Object());
    ASSERT_TRUE(session.Startup().IsGameProcessing());
    engine::World* world = session.Startup().InGameWorld();
    ASSERT_NE(world, nullptr);
    // Gives the baskets and balls time to reach their places before they are measured.
    Seconds(runtime, 3.0f);

    std::vector<engine::Vector3> baskets;
    // The positions are kept by their order in the filter and matched by index in the second pass,
    // so both passes rely on the filter giving the same baskets in the same order.
    for (engine::Entity basket : world->GetFilter<game::BasketTag>()) {
        baskets.push_back(TransformOf(basket).Position());
    }
    ASSERT_EQ(static_cast<int>(baskets.size()), data.StacksCount);
    // A second look 60 frames later tells baskets at rest from baskets caught midway. Each must
    // have kept its height to within a thousandth and be level with the first.
    Seconds(runtime, 0.5f);
    int index = 0;
    for (engine::Entity basket : world->GetFilter<game::BasketTag>()) {
        const engine::Vector3 settled = TransformOf(basket).Position();
        EXPECT_NEAR(settled.y, baskets[index].y, 1e-3f) << "basket " << index << " still moves";
        EXPECT_NEAR(settled.y, baskets[0].y, 1e-3f);
        ++index;
    }

    // Exactly one ball may be ready and one waiting. The size is asserted, not just expected,
    // because the first element is used right after.
    const auto ready = All(*world, true);
    ASSERT_EQ(ready.size(), 1u);
    const engine::Vector3 ballAt = TransformOf(ready[0]).Position();
    EXPECT_NEAR(glm::distance(ballAt, data.DefaultBallSpawnPosition), 0.0f, 1e-2f);
    const auto next = All(*world, false);
    ASSERT_EQ(next.size(), 1u);
    engine::Transform& nextBall = TransformOf(next[0]);
    EXPECT_NEAR(
        glm::distance(nextBall.Position(), data.DefaultBallSpawnPosition + data.SecondBallOffset),
        0.0f, 1e-2f);
    // The waiting ball has to have a visible size as well as the right place, since a ball scaled
    // down to nothing would pass the position check.
    EXPECT_GT(nextBall.LocalScale().x, 0.1f);
}

// The flag opens the about screen with the build's version and a row for each library the game
// ships, and each row shows that library's licence as its Debian package has it.
TEST_F(GameSessionTest, TheAboutScreenShowsTheVersionAndTheLicencesOfTheBuild) {
    engine::EngineRuntime runtime(nullptr);
    GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder());
    Seconds(runtime, 1.5f);
    const game::CanvasContext& canvas = session.SceneContext().Canvas;
    Tap(runtime, canvas.Menu->ChallengesButton->Object());
    Seconds(runtime, 0.6f);
    game::AboutScreen& about = *canvas.About;
    ASSERT_TRUE(about.Object().ActiveInHierarchy());
    bool versionShown = false;
    for (const engine::Label* label : about.Object().GetComponentsInChildren<engine::Label>()) {
        // Keeps a match once one is found, so the version may stand in any label of the screen and
        // the others don't undo it.
        versionShown = versionShown || label->Text() == std::string("VERSION ") + kVersion;
    }
    EXPECT_TRUE(versionShown);
    std::vector<std::string> names;
    for (const game::AboutInfo::Licence& licence : about.Licences) {
        names.push_back(licence.Name);
    }
    // The order counts as well as the names: the same list is used below to match each row's
    // button to the title it must open.
    EXPECT_EQ(names, (std::vector<std::string>{"SDL2", "Bullet Physics", "DejaVu fonts", "GLM",
                                               "nlohmann/json", "stb"}));
    for (std::size_t row = 0; row < about.LicenceButtons.size(); ++row) {
        SCOPED_TRACE(names[row]);
        Tap(runtime, about.LicenceButtons[row]->Object());
        Seconds(runtime, 0.6f);
        EXPECT_EQ(about.LicenceTitleLabel->Text(), names[row]);
        EXPECT_GT(about.LicenceText->LineCount(), 20u);
        EXPECT_NE(about.LicenceText->Body->Text().find("Copyright"), std::string::npos);
        // Closes the licence window and waits again, so that the next row is tapped with the list
        // showing and its title can't be left over from this one.
        about.LicenceWindowToggle->TurnOff();
        Seconds(runtime, 0.6f);
    }
}

TEST_F(GameSessionTest, ARestartWithTheSameDataFolderKeepsTheSettings) {
    {
        // The inner scope ends the first session, and then its runtime, before the second session
        // opens the same folder. The second can therefore learn of the change only from what was
        // stored.
        engine::EngineRuntime runtime(nullptr);
        GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder());
        Seconds(runtime, 1.5f);
        engine::Toggle& vibration = *session.SceneContext().Canvas.Menu->VibrationToggle;
        ASSERT_TRUE(vibration.IsOn());
        Tap(runtime, vibration.Object());
        ASSERT_FALSE(vibration.IsOn());
        EXPECT_FALSE(session.PlayerSettings().IsVibrationsOn());
    }
    engine::EngineRuntime runtime(nullptr);
    GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder());
    Seconds(runtime, 0.1f);
    EXPECT_FALSE(session.PlayerSettings().IsVibrationsOn());
    EXPECT_FALSE(session.SceneContext().Canvas.Menu->VibrationToggle->IsOn());
    // Nothing was thrown in either session, so the count of misses is still the 3 a new player
    // starts with.
    EXPECT_EQ(session.PlayerSettings().MissThrows(), 3);
}

// The quit's call: when it returns, the settings and the last save are in their files, though
// the writer's thread had them a moment before.
TEST_F(GameSessionTest, FinishingTheWritesLeavesTheFilesAsTheGameHoldsThem) {
    engine::EngineRuntime runtime(nullptr);
    GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder());
    Seconds(runtime, 0.5f);
    Tap(runtime, session.SceneContext().Canvas.Menu->StartGameButton->Object());
    Seconds(runtime, 1.5f);
    const game::SaveProvider& saves = session.Startup().GetSaveProvider();
    // Asks for a save and changes a setting in each of 30 frames in a row, so that writes can
    // still be under way when the loop ends. The last values are 30, and a file holding 29 would
    // show that the final write was missed.
    for (int score = 1; score <= 30; ++score) {
        engine::World& game = *session.Startup().InGameWorld();
        game.GetFilter<game::ScoreComponent>().First().Get<game::ScoreComponent>().Score = score;
        engine::WorldExtensions::NewEntityWith<game::SaveGameRequest>(game);
        session.PlayerSettings().SetHighScore(score);
        runtime.Step(kFrame);
    }
    // The session is still alive at the checks below, so the files must be complete because of
    // this call and not because of the session's end.
    session.FinishWrites();
    EXPECT_TRUE(saves.IsFileCurrent());
    // A new provider and a new store on the same folder have only the files to go by, unlike the
    // session's own objects, which hold the values in memory.
    EXPECT_EQ(game::SaveProvider(DataFolder()).GetSaveData().Score, 30);
    EXPECT_EQ(engine::KeyValueStore(DataFolder() / GameSession::kSettingsFileName)
                  .GetInt(game::SettingsProvider::kHighScore),
              30);
}

TEST_F(GameSessionTest, ABrokenDataFileStopsTheStartAndLeavesNoServiceOnTheScene) {
    const std::filesystem::path assets = _folder / "assets";
    std::filesystem::create_directories(_folder);
    // The fault goes into a copy, since the project's own assets are shared by the other tests.
    std::filesystem::copy(GameSession::DefaultAssetsFolder(), assets,
                          std::filesystem::copy_options::recursive);
    // The text is valid JSON but has a string where a number belongs, so it is the reading of the
    // field that fails, not the parsing. The unnamed stream closes at the end of the statement,
    // before the session reads the file.
    std::ofstream(assets / "game_static_data.json") << "{\"StacksCount\": \"three\"}";
    engine::EngineRuntime runtime(nullptr);
    // A constructor that throws never has its destructor run, so whatever was registered by then
    // must be taken off the scene by the parts already built. The runtime outlives the attempt,
    // which is why its scene can be asked afterwards.
    EXPECT_THROW(GameSession(runtime, DataFolder(), assets), engine::DataFileError);
    EXPECT_EQ(runtime.GetScene().GetService<game::SettingsProvider>(), nullptr);
    EXPECT_EQ(runtime.GetScene().GetService<game::SoundEffects>(), nullptr);
    EXPECT_EQ(runtime.GetScene().GetService<engine::Haptics>(), nullptr);
}

// Counts the requests to reload and leaves the scene alone, so the test can go on using the
// session after the restart button is clicked.
class RecordingReloader : public game::SceneReloader {
public:
    void ReloadActiveScene() override { ++Reloads; }
    int Reloads = 0;
};

// The restart and link buttons find their services on the scene while the session lives.
TEST_F(GameSessionTest, TheSessionRegistersItsServicesForItsLifetime) {
    engine::EngineRuntime runtime(nullptr);
    // Declared outside the inner scope so that it outlives the session that is given its address.
    RecordingReloader reloader;
    {
        GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder(),
                            GameSession::Settings{&reloader, false});
        engine::Scene& scene = runtime.GetScene();
        EXPECT_EQ(scene.GetService<game::SceneReloader>(), &reloader);
        EXPECT_NE(scene.GetService<engine::UrlOpener>(), nullptr);
        EXPECT_EQ(scene.GetService<engine::Haptics>(), &session.Haptics());
        // Builds a bare restart button and calls its click directly, so the result depends on the
        // service found on the scene and not on layout or touch.
        engine::SceneObject& object = scene.CreateObject("Restart");
        object.AddComponent<engine::Button>();
        object.AddComponent<game::RestartButton>();
        object.GetComponent<engine::Button>()->OnClick();
        EXPECT_EQ(reloader.Reloads, 1);
    }
    // The scene lives on after the session, so a service left registered would be a pointer to
    // something already gone.
    EXPECT_EQ(runtime.GetScene().GetService<game::SceneReloader>(), nullptr);
    EXPECT_EQ(runtime.GetScene().GetService<engine::UrlOpener>(), nullptr);
}

// Where the frame counter's text is, if the scene has one.
const engine::Label* FrameCounter(engine::Scene& scene) {
    for (engine::SceneObject* root : scene.RootObjects()) {
        for (game::TrueFPS* counter : root->GetComponentsInChildren<game::TrueFPS>(true)) {
            // Stops at the first counter it meets. The result is also null when that counter's
            // object has no label.
            return counter->Object().GetComponent<engine::Label>();
        }
    }
    return nullptr;
}

TEST_F(GameSessionTest, OnlyADebugSessionShowsTheFrameCounter) {
    // Each value gets its own runtime and session, so the counter of one can't be found in the
    // scene of the other.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        engine::EngineRuntime runtime(nullptr);
        GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder(),
                            GameSession::Settings{nullptr, debug});
        Seconds(runtime, 1.0f);
        const engine::Label* counter = FrameCounter(runtime.GetScene());
        ASSERT_EQ(counter != nullptr, debug);
        // Reading the number stops at the space before the unit, so "120 FPS" gives 120. Over half
        // a second 60 frames make 120 and 61 make 122, which sets the tolerance of 2.
        if (debug) {
            // 60 or 61 frames of 1/120 s fall in a half-second period.
            EXPECT_NEAR(std::stoi(counter->Text()), 120, 2) << counter->Text();
            EXPECT_EQ(counter->Text().substr(counter->Text().size() - 4), " FPS");
        }
    }
}

// Theme indices that name no theme, and other values outside their ranges, once made every
// start fail; they read as their defaults, the game starts and plays, and the file is mended.
TEST_F(GameSessionTest, OutOfRangeSettingsStillStartAGame) {
    std::filesystem::create_directories(DataFolder());
    // Values on both sides of their ranges: negative ones, ones that are too large, and a 2 for a
    // yes or no.
    const nlohmann::json stored{{"BackgroundTheme", -1},   {"BasketShieldTheme", 99},
                                {"BasketRingTheme", 1000}, {"BallTheme", 99},
                                {"TrajectoryTheme", -1},   {"AccentTheme", 1000},
                                {"BattlePassNumber", 99},  {"MissThrows", 5000},
                                {"HighScore", -7},         {"IsVibrationsOn", 2}};
    std::ofstream(DataFolder() / GameSession::kSettingsFileName) << stored.dump();
    // Made before the runtime and the session, so it also catches what they log while starting.
    engine::LogCapture log;
    engine::EngineRuntime runtime(nullptr);
    GameSession session(runtime, DataFolder(), GameSession::DefaultAssetsFolder());
    Seconds(runtime, 1.0f);
    EXPECT_FALSE(log.Contains("exception")) << log.Text();
    EXPECT_FALSE(log.Contains("error")) << log.Text();
    // The stored high score of -7 must already read as 0 on the menu, before any game is played.
    EXPECT_EQ(session.SceneContext().Canvas.HighScoreLabel->Text(), "0");

    Tap(runtime, session.SceneContext().Canvas.Menu->StartGameButton->Object());
    engine::World* world = session.Startup().InGameWorld();
    ASSERT_NE(world, nullptr);
    Seconds(runtime, 2.0f);
    EXPECT_EQ(static_cast<int>(world->GetFilter<game::BasketTag>().Count()),
              session.StaticData().GameStaticData.StacksCount);
    EXPECT_EQ(All(*world, true).size(), 1u);
    EXPECT_FALSE(log.Contains("exception")) << log.Text();

    const nlohmann::json mended = nlohmann::json::parse(
        engine::Files::ReadAllText(DataFolder() / GameSession::kSettingsFileName));
    // Each stored value was out of range, so finding any of them unchanged means it was not
    // mended. The two checks after the loop name exact defaults; -1 is the default for
    // BattlePassNumber, though it is out of range for a theme.
    for (const auto& [key, value] : stored.items()) {
        EXPECT_NE(mended[key], value) << key;
    }
    EXPECT_EQ(mended["MissThrows"], 3);
    EXPECT_EQ(mended["BattlePassNumber"], -1);
}

// A player in a data folder the game cannot write loses only what would outlast the run: the
// last miss still ends the game, with its game held for the continue offer, a shop choice
// dresses the scene, and the folder is left as it was.
TEST_F(GameSessionTest, AReadOnlyDataFolderStillPlaysByTheRules) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // exit check, instead of carrying on from a bare fork, which is risky once threads exist. The
    // setup below therefore runs in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path settings = DataFolder() / GameSession::kSettingsFileName;
    // One miss is left, so a single thrown-away ball is enough to end the game.
    const std::string stored = R"({"BattlePassNumber": 11, "MissThrows": 1})";
    std::filesystem::create_directories(DataFolder());
    std::ofstream(settings) << stored;
    // Read and enter, but no write: nothing can be created, renamed or deleted in the folder.
    std::filesystem::permissions(DataFolder(), std::filesystem::perms(0555));
    // The session runs after the child has given up its user, who might not be able to read the
    // source tree, so it is given a copy of the assets.
    const std::filesystem::path assets =
        engine::CopyReadableByAll(GameSession::DefaultAssetsFolder(), _folder / "readable");
    // File permissions don't hold back a superuser, so the child becomes an ordinary user first;
    // doing it in a child leaves this process with its own rights. The child reports through its
    // error output, which must match the text at the end, with flags printed as 1. It leaves by
    // _exit, so no destructor runs after the report.
    EXPECT_EXIT(
        {
            engine::BecomeAnOrdinaryUser();
            engine::EngineRuntime runtime(nullptr);
            GameSession session(runtime, DataFolder(), assets);
            const game::CanvasContext& canvas = session.SceneContext().Canvas;
            Seconds(runtime, 1.0f);
            Tap(runtime, canvas.Menu->StartGameButton->Object());
            Seconds(runtime, 1.2f);
            ThrowAway(runtime);
            std::cerr << "MissThrows " << session.PlayerSettings().MissThrows() << ", offered "
                      << canvas.Finish->WithADOnOffToggle->IsOn() << ", continuable "
                      << session.Startup().GetSaveProvider().HasSavedGame();
            Tap(runtime, canvas.Finish->NoThanksButton->Object());
            Seconds(runtime, 0.5f);
            Tap(runtime, canvas.Menu->ShopButton->Object());
            Seconds(runtime, 0.3f);
            constexpr int kTheme = 3;
            canvas.Shop->ThemesContainer->GetChild(kTheme)
                .Object()
                .GetComponent<game::ShopTheme>()
                ->Button->OnClick();
            Seconds(runtime, 0.1f);
            Tap(runtime,
                canvas.Shop->ShopAssetsWindow->Asset(game::ThemeSlot::Background).Toggle->Object());
            Seconds(runtime, 0.3f);
            const engine::Color shown = engine::Camera::Main(runtime.GetScene())->BackgroundColor;
            const engine::Color chosen = session.StaticData()
                                             .ThemesLibrary[kTheme]
                                             .GetAssetsByFlashlightFlag(false)
                                             .Colors.BackgroundColor;
            const bool applied = std::abs(shown.r - chosen.r) + std::abs(shown.g - chosen.g) +
                                     std::abs(shown.b - chosen.b) <
                                 1e-3f;
            std::cerr << ", BackgroundTheme "
                      << game::StoredThemeIndex(session.PlayerSettings(),
                                                game::ThemeSlot::Background)
                      << " shown " << applied << std::endl;
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0),
        "MissThrows 0, offered 1, continuable 1, BackgroundTheme 3 shown 1");
    // Write permission has to come back before the fixture is torn down, because files can't be
    // removed from a folder that is not writable.
    std::filesystem::permissions(DataFolder(), std::filesystem::perms(0755));
    EXPECT_EQ(engine::Files::ReadAllText(settings), stored);
    // The settings file must be the only entry, so a half-made or temporary file left by a failed
    // write would be noticed.
    EXPECT_EQ(engine::FileNames(DataFolder()),
              std::vector<std::string>{GameSession::kSettingsFileName});
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// An installed program finds its data beside it, wherever it is started from; a build in
// the source tree falls back to the tree's assets.
TEST(AssetsFolderTest, TheInstalledDataBesideTheProgramComesFirst) {
    engine::TemporaryFolder prefix;
    const std::filesystem::path assets = prefix / "share/powerhoop/assets";
    std::filesystem::create_directories(assets);
    std::filesystem::create_directories(prefix / "bin");
    EXPECT_EQ(GameSession::AssetsFolderFor(prefix / "bin/powerhoop"), assets);
    // The installed folder still exists at this point, but this program lies one level deeper
    // below the prefix, so that folder is not beside it and must not be picked.
    EXPECT_EQ(GameSession::AssetsFolderFor(prefix / "build/app/powerhoop"),
              std::filesystem::path(PROJECT_ASSETS_DIR));
}

// The licences go the same way: installed beside the program, else the build's own copies.
TEST(AssetsFolderTest, TheInstalledLicencesBesideTheProgramComeFirst) {
    engine::TemporaryFolder prefix;
    const std::filesystem::path licences = prefix / "share/powerhoop/licences";
    std::filesystem::create_directories(licences);
    // Neither the program nor its bin folder was created, so the choice has to rest on the path
    // alone.
    EXPECT_EQ(LicencesFolderFor(prefix / "bin/powerhoop"), licences);
    const std::filesystem::path built = LicencesFolderFor(prefix / "build/app/powerhoop");
    for (const LicenceFile& licence : kLicenceFiles) {
        EXPECT_TRUE(std::filesystem::is_regular_file(built / licence.File)) << built / licence.File;
    }
}

}  // namespace
}  // namespace app
