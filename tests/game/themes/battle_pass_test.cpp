/*
 * Checks the reward track of the battle pass: which items it builds from a themes library, and how
 * fill, scroll, borders and label colours follow the step it is given. The fixture registers
 * settings, tweens and input as scene services, and MakeTrack then builds the strip by hand around
 * them. A test stores settings, calls UpdateView or SetNumber, and runs Step so that the scroll
 * tween can land before positions are read. Colours and sizes that the strip starts with differ
 * from what a step produces, so an untouched track can be told from an updated one.
 */
#include "game/ui/battle_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/debug_keys.h"
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

using engine::Color;

// ItemTemplate sets no border colour, so this has to equal the colour a new CircleShape starts
// with. Borders reports it as '.'.
constexpr Color kTemplateBorder = Color::White();
// The alpha of 0.25 differs from the 1.0 of the theme text colours, which shows whether
// recolouring a label keeps its own alpha.
constexpr Color kTemplateLabel{0.5f, 0.5f, 0.5f, 0.25f};
constexpr Color kAuthoredFill{0.1f, 0.1f, 0.1f, 1.0f};
// Steps give widths and scrolls in multiples of 250, so 37 here and 12 below can come from no step
// and mean that the track left the strip alone.
constexpr float kAuthoredFillWidth = 37.0f;
constexpr float kAuthoredScroll = 12.0f;

// Numbers per slot in ShopInfo order: Background, BasketShield, BasketRing, Ball, Trajectory,
// Accent. Previews are named "theme.slot".
Theme MakeTheme(int index, const std::array<int, 6>& numbers, Color accent) {
    Theme theme;
    theme.Name = "theme " + std::to_string(index);
    // The order must match both the numbers argument and the slot names below, since the loop
    // pairs the three by index.
    AssetInfo* infos[] = {&theme.ShopInformation.Background, &theme.ShopInformation.BasketShield,
                          &theme.ShopInformation.BasketRing, &theme.ShopInformation.Ball,
                          &theme.ShopInformation.Trajectory, &theme.ShopInformation.Accent};
    const char* slots[] = {"Background", "BasketShield", "BasketRing",
                           "Ball",       "Trajectory",   "Accent"};
    for (int slot = 0; slot < 6; ++slot) {
        infos[slot]->Number = numbers[slot];
        // A single white pixel is enough: tests recognise a preview by its texture name. Slot 3 of
        // theme 1, for example, gives "1.Ball".
        infos[slot]->Preview =
            std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255},
                                              std::to_string(index) + "." + slots[slot]);
    }
    theme.WithoutFlashlight.Colors.AccentColor = accent;
    // The same accent at half alpha keeps the two modes apart when colours are compared.
    theme.WithFlashlight.Colors.AccentColor = accent.WithAlpha(0.5f);
    // The accent's red becomes the text's blue, so the text differs between themes: 0.9, 0.0 and
    // 0.3 for the three of FiveItemLibrary. Red and green tell the modes apart, 0 without the
    // flashlight and 1 with it.
    theme.WithoutFlashlight.Colors.TextColor = Color{0.0f, 0.0f, accent.r, 1.0f};
    theme.WithFlashlight.Colors.TextColor = Color{1.0f, 1.0f, accent.r, 1.0f};
    return theme;
}

// Items 2, 4, 8, 16, 32, met out of order. Shared numbers: 16 on theme 1's BasketShield and
// BasketRing, 32 on its Background and Trajectory, 2 on theme 1's Accent and theme 2's
// Background. The first part in track order, of the first theme, keeps the picture.
ThemesLibrary FiveItemLibrary() {
    // Theme 0 has zeros throughout, so it adds no item, yet its colours are what a slot shows when
    // no theme was stored for it.
    return ThemesLibrary({
        MakeTheme(0, {0, 0, 0, 0, 0, 0}, Color{0.9f, 0.0f, 0.0f, 1.0f}),
        MakeTheme(1, {32, 16, 16, 8, 32, 2}, Color{0.0f, 0.9f, 0.0f, 1.0f}),
        MakeTheme(2, {2, 0, 0, 4, 0, 0}, Color{0.3f, 0.0f, 0.9f, 1.0f}),
    });
}

// The track under a canvas, with the fill as the one child of the strip besides the items.
class BattlePassTest : public ::testing::Test {
protected:
    // The services are in place before a test creates its first object. The loop's tween step has
    // to be connected here, because the scroll is a tween and would stay where it started without
    // an update.
    BattlePassTest() : _store(_folder / "settings.json"), _loop(_scene) {
        _scene.SetService<SettingsProvider>(&_settings);
        _scene.SetService<engine::TweenManager>(&_tweens);
        _scene.SetService<engine::Input>(&_input);
        _loop.SetStep(engine::FrameStep::Tweens,
                      [this](const engine::FrameTime& time) { _tweens.Update(time.DeltaTime); });
    }
    // The objects are destroyed while the services are still registered, so a component that uses
    // one during its teardown can still find it. Each pass takes the current first root, as
    // destroying one changes the list being walked.
    ~BattlePassTest() override {
        while (!_scene.RootObjects().empty()) {
            _scene.DestroyImmediate(*_scene.RootObjects().front());
        }
        _scene.SetService<engine::DebugKeys>(nullptr);
        _scene.SetService<engine::Input>(nullptr);
        _scene.SetService<engine::TweenManager>(nullptr);
        _scene.SetService<SettingsProvider>(nullptr);
    }

    // Builds the smallest item the track can fill in: a border, a background, a preview and a
    // number label, each on its own child and linked to the item's fields. The border keeps its
    // initial colour on purpose, as Borders relies on it.
    static engine::PrefabPtr ItemTemplate() {
        return std::make_shared<engine::Prefab>("Item", [](engine::SceneObject& root) {
            engine::Scene& scene = root.GetScene();
            root.AddComponent<engine::RectTransform>();
            auto& item = root.AddComponent<BattlePassItem>();
            auto part = [&](const char* name) -> engine::SceneObject& {
                engine::SceneObject& child = scene.CreateObject(name, &root.GetTransform());
                child.AddComponent<engine::RectTransform>();
                return child;
            };
            item.Border = &part("Border").AddComponent<engine::CircleShape>();
            item.Background = &part("Background").AddComponent<engine::CircleShape>();
            item.Preview = &part("Preview").AddComponent<engine::Image>();
            auto& label = part("Number").AddComponent<engine::Label>();
            label.Color = kTemplateLabel;
            item.NumberLabel = &label;
        });
    }

    // Builds canvas, strip, fill and track. The track object is switched off before the component
    // is added and on again once its fields are set, so it does not become active with null links.
    // The library is held by address and must outlive the track's use of it.
    BattlePass& MakeTrack(const ThemesLibrary& library) {
        engine::SceneObject& canvas = _scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::SceneObject& object = _scene.CreateObject("BattlePass", &canvas.GetTransform());
        object.SetActive(false);
        engine::SceneObject& line = _scene.CreateObject("Line", &object.GetTransform());
        auto& lineRect = line.AddComponent<engine::RectTransform>();
        lineRect.AnchoredPosition.x = kAuthoredScroll;
        engine::SceneObject& fill = _scene.CreateObject("FillLine", &line.GetTransform());
        fill.AddComponent<engine::RectTransform>().SizeDelta = {kAuthoredFillWidth, 20.0f};
        auto& fillImage = fill.AddComponent<engine::Image>();
        fillImage.Color = kAuthoredFill;

        auto& track = object.AddComponent<BattlePass>();
        track.ThemesLibrary = &library;
        track.BattlePassItemPrefab = ItemTemplate();
        track.Line = &lineRect;
        track.FillLine = &fillImage;
        object.SetActive(true);
        return track;
    }

    // What a --debug run registers.
    void EnableDebugKeys() { _scene.SetService<engine::DebugKeys>(&_debugKeys); }

    // Runs one frame of 1/60 second. The input is applied first so that the frame sees the keys,
    // and a call without keys applies an empty input frame, which ends the press of the call
    // before.
    void Step(std::vector<engine::Key> keys = {}) {
        engine::InputFrame frame;
        frame.KeysPressed = std::move(keys);
        _input.ApplyFrame(frame);
        _time += 1.0 / 60.0;
        _loop.RunFrame(1.0f / 60.0f, _time);
    }

    // Collects the items in child order, which is their order on the strip. Children without a
    // BattlePassItem, such as the fill, are skipped.
    static std::vector<BattlePassItem*> Items(const BattlePass& track) {
        std::vector<BattlePassItem*> items;
        const engine::Transform& line = track.Line->GetTransform();
        for (int i = 0; i < line.ChildCount(); ++i) {
            if (auto* item = line.GetChild(i).Object().GetComponent<BattlePassItem>()) {
                items.push_back(item);
            }
        }
        return items;
    }

    // Each item's border in order: 'x' in the colour, '.' as the template left it, '?' other.
    static std::string Borders(const BattlePass& track, Color color) {
        std::string borders;
        for (BattlePassItem* item : Items(track)) {
            const Color border = item->Border->Color;
            // The wanted colour is tested before the template's, so passing white would turn
            // untouched borders into 'x'.
            borders.push_back(border == color ? 'x' : border == kTemplateBorder ? '.' : '?');
        }
        return borders;
    }

    SettingsProvider& Settings() { return _settings; }

    static float FillWidth(const BattlePass& track) {
        return track.FillLine->Object().GetComponent<engine::RectTransform>()->SizeDelta.x;
    }

    // Members are constructed in this order and destroyed in reverse: the folder must exist before
    // the store, the store before the settings, the input before the debug keys, and the scene
    // before the loop.
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};
    engine::TweenManager _tweens;
    engine::Input _input;
    engine::DebugKeys _debugKeys{_input};
    engine::Scene _scene;
    engine::FrameLoop _loop;
    double _time = 0.0;
};

TEST_F(BattlePassTest, ItemsFollowTheOtherChildInAscendingNumberOrder) {
    const ThemesLibrary library = FiveItemLibrary();
    const BattlePass& track = MakeTrack(library);
    const engine::Transform& line = track.Line->GetTransform();
    // Six children are the fill and the five items. The fill was there first and keeps index 0.
    ASSERT_EQ(line.ChildCount(), 6);
    EXPECT_EQ(line.GetChild(0).Object().Name(), "FillLine");

    struct Expected {
        const char* number;
        const char* preview;
    };
    // The pictures show how shared numbers are settled. For 16, BasketRing wins over BasketShield
    // and for 32, Trajectory over Background, both against the ShopInfo order. For 2, theme 1's
    // Accent wins over theme 2's Background, as the earlier theme goes first.
    const Expected expected[] = {{"2", "1.Accent"},
                                 {"4", "2.Ball"},
                                 {"8", "1.Ball"},
                                 {"16", "1.BasketRing"},
                                 {"32", "1.Trajectory"}};
    const std::vector<BattlePassItem*> items = Items(track);
    // Stops the test on a wrong count, since the loop below indexes the expected array by item.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->NumberLabel->Text(), expected[i].number);
        EXPECT_EQ(items[i]->Preview->Picture->Name(), expected[i].preview) << expected[i].number;
    }
}

// One stored step with the strip it should give; borders holds one character per item, in the
// notation of Borders.
struct StepCase {
    int battlePassNumber;
    float fillWidth;
    float scroll;
    const char* borders;
};

// GoogleTest finds this overload through the namespace of StepCase and uses it to name the case in
// a failure message.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "BattlePassNumber " << c.battlePassNumber;
}

class BattlePassStepTest : public BattlePassTest, public ::testing::WithParamInterface<StepCase> {};

// Theme 1 is stored for the accent before the update, so the colour expected is not that of the
// default theme 0. The settings are written before the track exists, as after a restart.
TEST_P(BattlePassStepTest, UpdateViewShowsTheStoredStep) {
    const StepCase& c = GetParam();
    const ThemesLibrary library = FiveItemLibrary();
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 1);
    Settings().SetBattlePassNumber(c.battlePassNumber);
    BattlePass& track = MakeTrack(library);
    track.UpdateView();
    // The scroll is a tween; it lands at the next tween update.
    EXPECT_FLOAT_EQ(track.Line->AnchoredPosition.x, kAuthoredScroll);
    Step();

    const Color accent = library[1].WithoutFlashlight.Colors.AccentColor;
    EXPECT_FLOAT_EQ(FillWidth(track), c.fillWidth);
    EXPECT_FLOAT_EQ(track.Line->AnchoredPosition.x, c.scroll);
    EXPECT_EQ(Borders(track, accent), c.borders);
    // With -1 no reward is reached, and the fill keeps its colour as well as its width.
    EXPECT_EQ(track.FillLine->Color, c.battlePassNumber < 0 ? kAuthoredFill : accent);
}

// Each step adds 250 to the fill and moves the strip as far to the left, so step 3 gives 750 and
// -750 with four borders coloured. Five items end at step 4, and higher steps stay at its 1000.
// Step 0 colours the first border with an empty fill, while -1 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, BattlePassStepTest,
    ::testing::Values(StepCase{-1, kAuthoredFillWidth, kAuthoredScroll, "....."},
                      StepCase{0, 0.0f, 0.0f, "x...."}, StepCase{3, 750.0f, -750.0f, "xxxx."},
                      StepCase{4, 1000.0f, -1000.0f, "xxxxx"},
                      StepCase{5, 1000.0f, -1000.0f, "xxxxx"},
                      // The highest step a stored value can name, far beyond this track.
                      StepCase{11, 1000.0f, -1000.0f, "xxxxx"}));

// Fill and borders take the accent of theme 2, labels the text colour of theme 1, both from the
// flashlight set. For the labels that is {1, 1, 0} with the template's alpha of 0.25. No frame is
// run, so the colours have to be set within UpdateView itself.
TEST_F(BattlePassTest, ColoursComeFromTheStoredSlotsInTheActiveMode) {
    const ThemesLibrary library = FiveItemLibrary();
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 2);
    StoreThemeIndex(Settings(), ThemeSlot::Background, 1);
    Settings().SetIsFlashlightOn(true);
    Settings().SetBattlePassNumber(1);
    BattlePass& track = MakeTrack(library);
    track.UpdateView();

    const Color accent = library[2].WithFlashlight.Colors.AccentColor;
    EXPECT_EQ(track.FillLine->Color, accent);
    EXPECT_EQ(Borders(track, accent), "xx...");
    const Color text = library[1].WithFlashlight.Colors.TextColor;
    for (BattlePassItem* item : Items(track)) {
        EXPECT_EQ(item->NumberLabel->Color, text.WithAlpha(kTemplateLabel.a));
    }
}

// Of twelve parts a single one has a number, so a zero treated as a reward would show up as an
// extra item.
TEST_F(BattlePassTest, PartsWithoutNumberNeverReachTheTrack) {
    const ThemesLibrary library({MakeTheme(0, {0, 0, 0, 0, 0, 0}, Color::Black()),
                                 MakeTheme(1, {0, 0, 0, 0, 0, 2}, Color::Black())});
    const BattlePass& track = MakeTrack(library);
    const std::vector<BattlePassItem*> items = Items(track);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->NumberLabel->Text(), "2");
    EXPECT_EQ(items[0]->Preview->Picture->Name(), "1.Accent");
}

// Before the settings are seeded the key is absent; the track must not show step 0 for it.
TEST_F(BattlePassTest, FreshInstallationShowsNoRewardReached) {
    const ThemesLibrary library = FiveItemLibrary();
    BattlePass& track = MakeTrack(library);
    // The first frame runs with the key absent, the second after seeding. The strip must look
    // untouched after both.
    Step();
    Settings().SeedDefaults();
    track.UpdateView();
    Step();
    EXPECT_FLOAT_EQ(FillWidth(track), kAuthoredFillWidth);
    EXPECT_FLOAT_EQ(track.Line->AnchoredPosition.x, kAuthoredScroll);
    // Black matches neither the template's white nor an 'x' by accident, and a border in another
    // colour would read '?'.
    EXPECT_EQ(Borders(track, Color::Black()), ".....");
}

TEST_F(BattlePassTest, KeyXStepsTheDisplayWithoutStoringIt) {
    const ThemesLibrary library = FiveItemLibrary();
    Settings().SetBattlePassNumber(-1);
    // The debug keys are registered after the track became active, so the track must look for them
    // later than its activation.
    BattlePass& track = MakeTrack(library);
    const Color accent = library[0].WithoutFlashlight.Colors.AccentColor;
    EnableDebugKeys();

    Step({engine::Key::X});
    // A frame without keys gives the scroll tween an update after the press was handled.
    Step();
    EXPECT_FLOAT_EQ(FillWidth(track), 0.0f);
    EXPECT_EQ(Borders(track, accent), "x....");
    // Another key must not move the display: the next X leads to step 1, a width of 250, and not
    // to step 2 with 500.
    Step({engine::Key::A});
    Step({engine::Key::X});
    Step();
    EXPECT_FLOAT_EQ(FillWidth(track), 250.0f);
    EXPECT_FLOAT_EQ(track.Line->AnchoredPosition.x, -250.0f);
    EXPECT_EQ(Borders(track, accent), "xx...");
    EXPECT_EQ(Settings().BattlePassNumber(), -1);
}

// A player's keyboard never moves the track: X is a key of --debug runs.
TEST_F(BattlePassTest, KeyXDoesNothingWithoutDebugKeys) {
    const ThemesLibrary library = FiveItemLibrary();
    Settings().SetBattlePassNumber(-1);
    BattlePass& track = MakeTrack(library);
    Step();
    // The state before the presses is recorded and compared, so the test does not depend on what
    // the track shows at first.
    const float fill = FillWidth(track);
    const std::string borders = Borders(track, library[0].WithoutFlashlight.Colors.AccentColor);
    Step({engine::Key::X});
    Step({engine::Key::X});
    Step();
    EXPECT_FLOAT_EQ(FillWidth(track), fill);
    EXPECT_EQ(Borders(track, library[0].WithoutFlashlight.Colors.AccentColor), borders);
}

// A lower display leaves the borders of a higher one as they are.
TEST_F(BattlePassTest, LowerStepKeepsHigherBorders) {
    const ThemesLibrary library = FiveItemLibrary();
    BattlePass& track = MakeTrack(library);
    const Color accent = library[0].WithoutFlashlight.Colors.AccentColor;
    // Step 3 colours four borders. Going back to 0 empties the fill, but the borders stay "xxxx.".
    track.SetNumber(3);
    track.SetNumber(0);
    Step();
    EXPECT_FLOAT_EQ(FillWidth(track), 0.0f);
    EXPECT_EQ(Borders(track, accent), "xxxx.");
}

// With no numbered part there is no last item to limit a step to, so SetNumber has to leave width,
// scroll and colour as they were.
TEST_F(BattlePassTest, StripWithoutItemsShowsNothing) {
    const ThemesLibrary library({MakeTheme(0, {0, 0, 0, 0, 0, 0}, Color::Black())});
    BattlePass& track = MakeTrack(library);
    track.SetNumber(2);
    Step();
    EXPECT_FLOAT_EQ(FillWidth(track), kAuthoredFillWidth);
    EXPECT_FLOAT_EQ(track.Line->AnchoredPosition.x, kAuthoredScroll);
    EXPECT_EQ(track.FillLine->Color, kAuthoredFill);
}

}  // namespace
}  // namespace game
