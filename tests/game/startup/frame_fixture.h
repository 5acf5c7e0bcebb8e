/*
 * Puts together everything the entry behaviour takes, then lets a test start it, step time and
 * look at worlds, scene objects and the analytics file. The constructor registers the services,
 * fills StaticData and builds the scene, but GameStartup does not exist until a test calls Start.
 * That leaves room to change StaticData, the scene or Probe first. After it, AppWorld gives the
 * application world, and Count and All take whichever world the test wants to query. The raw
 * pointers refer to objects the scene owns, and the destructor destroys those objects while the
 * fixture's data still exists.
 */
#pragma once
// A headless engine with a small hand-built scene (screens, field objects, ball and basket
// templates, two themes) and the entry behaviour on top of it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/ball_tag_mono_link.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/basket_physics_events_mono_link.h"
#include "game/links/basket_tag_mono_link.h"
#include "game/links/collider_mono_link.h"
#include "game/links/constraint_tag_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/on_trigger_enter_entity_mono_link.h"
#include "game/links/rigidbody_mono_link.h"
#include "game/links/transform_mono_link.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"
#include "game/startup/game_startup.h"
#include "game/ui/battle_pass.h"
#include "game/ui/battle_pass_item.h"
#include "game/ui/dots_trajectory.h"
#include "game/ui/finish.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/info_text.h"
#include "game/ui/menu.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_bar_point.h"
#include "game/ui/shop_screen.h"
#include "game/ui/tutorial_finger.h"
#include "tests/game/game_services_fixture.h"
#include "tests/game/minimal_basket_template.h"

namespace game {

// Calls back when the constraint zone is bound, that is in the middle of a game's init steps.
class BindingProbe : public MonoLinkBase {
public:
    // Empty unless a test sets it, and then binding does nothing here; set it before the step that
    // starts a game, or the call is missed.
    std::function<void()> OnBound;
    void Make(engine::Entity) override {
        if (OnBound) {
            OnBound();
        }
    }
};

// A test class with other values derives from FrameFixture and passes its setup up, because
// GoogleTest constructs fixtures without arguments.
struct FrameSetup {
    int StacksCount = 3;
    int MaxBasketCountInStack = 4;
    engine::Color LightAccent{0.2f, 0.8f, 0.3f, 1.0f};
    engine::Color DarkAccent{0.9f, 0.1f, 0.6f, 1.0f};
};

class FrameFixture : public GameServicesFixture {
protected:
    static constexpr float kFrame = 0.01f;
    static constexpr int kProgressCapacity = 5;

    // Services go into the scene before the fixture creates any object there, and the static data
    // comes before the scene because BuildThemedParts makes one shop card for each theme it finds
    // in the library.
    explicit FrameFixture(FrameSetup setup = {}) : _setup(setup) {
        RegisterServices(Scene());
        BuildStaticData();
        BuildScene();
    }

    ~FrameFixture() override {
        // Behaviours go while the static data, the store and the haptics still exist.
        if (StartupObject != nullptr) {
            // The entry behaviour goes first because it was given SceneContext, which is itself a
            // scene object and falls to the loop below.
            Scene().DestroyImmediate(*StartupObject);
        }
        // Asks for the list again on each turn, since destroying the front object changes it and
        // an iterator kept across the call could be left dangling.
        while (!Scene().RootObjects().empty()) {
            Scene().DestroyImmediate(*Scene().RootObjects().front());
        }
    }

    engine::Scene& Scene() { return Runtime.GetScene(); }

    // Adds the entry behaviour, which wakes at once and initialises the application world.
    GameStartup& Start() { return Start(Services()); }
    // Takes the services by value, so a test can alter a copy of Services() and pass it in. Waking
    // happens inside AddComponent, before Startup is assigned: on the first start, a callback that
    // runs at that point finds StartupObject set but Startup still null, so it cannot use
    // AppWorld. A second call points both members at the new behaviour; the earlier one stays in
    // the scene until something destroys it, at the latest the destructor.
    GameStartup& Start(GameServices services) {
        StartupObject = &Scene().CreateObject("GameStartup");
        Startup = &StartupObject->AddComponent<GameStartup>(StaticData, *SceneContext,
                                                            std::move(services));
        return *Startup;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime.Step(kFrame);
        }
    }
    // Picks the nearest whole number of steps: 1.0 gives 100, 0.014 gives 1 and 0.016 gives 2, so
    // times finer than kFrame are not kept exactly.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The event names flushed so far, in order.
    std::vector<std::string> FlushedEvents() const {
        std::vector<std::string> events;
        // A file that does not exist yet leaves the stream failed, so the loop does not run and
        // the result is empty.
        std::ifstream file(AnalyticsFile());
        for (std::string line; std::getline(file, line);) {
            // Each line must be a JSON object of its own with a string under "event"; a broken
            // line or a missing key throws and fails the test rather than being skipped.
            events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        }
        return events;
    }

    // Needs Start to have run: before that Startup is null.
    engine::World& AppWorld() { return *Startup->ApplicationWorld(); }

    // Takes the world as a parameter, since the application and a running game keep their entities
    // in different worlds.
    template <typename... Ts>
    static int Count(engine::World& world) {
        return static_cast<int>(world.GetFilter<Ts...>().Count());
    }
    template <typename... Ts>
    static std::vector<engine::Entity> All(engine::World& world) {
        // Gives a snapshot, so a loop over it is not disturbed when the test changes components or
        // steps the engine; after a step some handles may be out of date.
        std::vector<engine::Entity> entities;
        for (engine::Entity entity : world.GetFilter<Ts...>()) {
            entities.push_back(entity);
        }
        return entities;
    }

    // Root objects made from a template, by the template's name.
    std::vector<engine::SceneObject*> Instances(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* root : Scene().RootObjects()) {
            // The whole name must match, so "Ball" does not find "BallModel0", and instances
            // placed under a parent are left out because only roots are walked.
            if (root->Name() == name) {
                found.push_back(root);
            }
        }
        return found;
    }

    // Counts direct children, which works because BuildProgressBar puts the bar's three labels
    // under the in-game screen and leaves the bar's own object without children.
    int ProgressPoints() const { return ProgressBarObject->GetTransform().ChildCount(); }

private:
    static engine::PrefabPtr Named(const std::string& name) {
        return std::make_shared<engine::Prefab>(name, [](engine::SceneObject&) {});
    }
    static engine::PrefabPtr Particles(const std::string& name) {
        return std::make_shared<engine::Prefab>(
            name, [](engine::SceneObject& root) { root.AddComponent<engine::ParticleSystem>(); });
    }

    static engine::PrefabPtr Dots(const std::string& name) {
        return std::make_shared<engine::Prefab>(name, [](engine::SceneObject& root) {
            root.AddComponent<DotsTrajectory>().trajectoryPointPrefab = Named("Dot");
        });
    }

    static engine::PrefabPtr BallTemplate() {
        return std::make_shared<engine::Prefab>("Ball", [](engine::SceneObject& root) {
            root.AddComponent<MonoEntity>();
            root.AddComponent<TransformMonoLink>();
            root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            root.AddComponent<RigidbodyMonoLink>();
            root.AddComponent<engine::SphereCollider>();
            root.AddComponent<ColliderMonoLink>();
            root.AddComponent<BallTagMonoLInk>();
            root.AddComponent<BallMeshMonoLink>();
        });
    }

    engine::PrefabPtr CartTemplate(const std::string& name) {
        // Captures this, so each net built takes the fixture's current _placeholder; the template
        // must not be used once the fixture is gone.
        return std::make_shared<engine::Prefab>(name, [this](engine::SceneObject& root) {
            auto& net = root.GetScene().CreateObject("Net", &root.GetTransform());
            // Gives the net one pair with an open second slot and one full pair, so it starts with
            // spheres that are not balls.
            net.AddComponent<engine::Cloth>().SetSphereColliders(
                {{_placeholder, nullptr}, {_placeholder, _placeholder}});
        });
    }

    Theme MakeTheme(int index) {
        const std::string suffix = std::to_string(index);
        Theme theme;
        theme.Name = "Theme" + suffix;
        theme.BallPrefab = Named("BallModel" + suffix);
        theme.ShieldPrefab = Named("Shield" + suffix);
        theme.CartPrefab = CartTemplate("Cart" + suffix);
        // Both themes share the two accents, so the colour changes with the flashlight but not
        // with the theme. The brake line and trajectory prefabs differ in both: theme 1 uses
        // "LightBrakeLine1" and "Trajectory1" without the flashlight, "DarkBrakeLine1" and
        // "DarkTrajectory1" with it.
        theme.WithoutFlashlight.Colors.AccentColor = _setup.LightAccent;
        theme.WithFlashlight.Colors.AccentColor = _setup.DarkAccent;
        theme.WithoutFlashlight.BrakeLinePrefab = Named("LightBrakeLine" + suffix);
        theme.WithFlashlight.BrakeLinePrefab = Named("DarkBrakeLine" + suffix);
        theme.WithoutFlashlight.TrajectoryPrefab = Dots("Trajectory" + suffix);
        theme.WithFlashlight.TrajectoryPrefab = Dots("DarkTrajectory" + suffix);
        return theme;
    }

    void BuildStaticData() {
        _placeholder = &Scene().CreateObject("Placeholder").AddComponent<engine::SphereCollider>();
        GameStaticData& data = StaticData.GameStaticData;
        data.MenuBallPreviewPosition = {0.0f, 2.0f, -6.0f};
        data.DefaultBallSpawnPosition = {0.0f, -3.0f, -4.0f};
        data.SecondBallOffset = {1.5f, 0.0f, 0.0f};
        data.ProgressLineCapacity = kProgressCapacity;
        data.StacksCount = _setup.StacksCount;
        data.MaxBasketCountInStack = _setup.MaxBasketCountInStack;
        data.DistanceBetweenStacks = 2.0f;
        data.YDistanceBetweenBaskets = 1.5f;
        data.ZDistanceBetweenBaskets = 0.5f;
        data.TrajectoryLength = 10;
        data.AddMissThrowsTimer = 50.0f;
        PrefabsLibrary& prefabs = StaticData.PrefabsLibrary;
        prefabs.Ball = BallTemplate();
        prefabs.Basket = MinimalBasketTemplate();
        prefabs.FireParticles = Particles("Fire");
        prefabs.SmokeParticles = Particles("Smoke");
        // Assigned into the existing member, so the address of ThemesLibrary, which the progress
        // bar, the shop and the battle pass are given, stays the same even if a test swaps in
        // another library. Two themes are the fewest that let a test switch.
        StaticData.ThemesLibrary = ThemesLibrary({MakeTheme(0), MakeTheme(1)});
    }

    // Gives the object a RectTransform at once, so later lookups of that component on it succeed.
    // Names need not be unique: the shop's cards are all called "Card", so tests should go through
    // the stored pointers rather than search by name.
    engine::SceneObject& Element(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& object = Scene().CreateObject(name, &parent.GetTransform());
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    engine::Label* LabelUnder(const char* name, engine::SceneObject& parent) {
        return &Element(name, parent).AddComponent<engine::Label>();
    }
    engine::Button* ButtonUnder(const char* name, engine::SceneObject& parent) {
        return &Element(name, parent).AddComponent<engine::Button>();
    }
    engine::Toggle* ToggleUnder(const char* name, engine::SceneObject& parent) {
        return &Element(name, parent).AddComponent<engine::Toggle>();
    }
    engine::Image* ImageUnder(const char* name, engine::SceneObject& parent) {
        return &Element(name, parent).AddComponent<engine::Image>();
    }
    // For parts with no helper of their own, such as BoxShape; returns a Ref where the helpers
    // above return plain pointers.
    template <typename T>
    engine::Ref<T> PartUnder(const char* name, engine::SceneObject& parent) {
        return &Element(name, parent).AddComponent<T>();
    }

    // What the theme system recolours and rebuilds besides the screens' basic controls.
    void BuildThemedParts(engine::SceneObject& canvas, engine::SceneObject& inGameObject) {
        auto& camera = Scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera.IsMain = true;
        SceneContext->Canvas.Vignette = ImageUnder("Vignette", canvas);
        SceneContext->BackgroundContainer = &Scene().CreateObject("Background").GetTransform();
        SceneContext->MissThrowsBallContainer =
            &Scene().CreateObject("MissThrowsBall").GetTransform();
        InGameScreen->MissThrowsLabel = LabelUnder("MissThrowsLabel", inGameObject);
        InGameScreen->MissThrowsCountLabel = LabelUnder("MissThrowsCountLabel", inGameObject);
        InGameScreen->MissThrowsTimerLabel = LabelUnder("MissThrowsTimerLabel", inGameObject);
        engine::SceneObject& infoObject = Element("InfoText", inGameObject);
        InGameScreen->InfoText = &infoObject.AddComponent<InfoText>();
        InGameScreen->InfoText->label = LabelUnder("InfoLabel", infoObject);
        // Bar must exist by now, which is why BuildScene calls this after BuildProgressBar.
        Bar->CurrentNumberBackground = PartUnder<engine::BoxShape>("CurrentBack", inGameObject);
        Bar->NextNumberBackground = PartUnder<engine::BoxShape>("NextBack", inGameObject);

        engine::SceneObject& windowObject = Element("RewardWindow", inGameObject);
        RewardWindow = &windowObject.AddComponent<GetBattlePassItemWindow>();
        RewardWindow->NumberLabel = LabelUnder("Number", windowObject);
        RewardWindow->Rays = ImageUnder("Rays", windowObject);
        RewardWindow->Preview = ImageUnder("Preview", windowObject);
        engine::SceneObject& equip = Element("Equip", windowObject);
        equip.AddComponent<engine::Image>();
        RewardWindow->EquipButton = &equip.AddComponent<engine::Button>();
        RewardWindow->OnOffToggle = ToggleUnder("RewardOnOff", windowObject);
        InGameScreen->GetBattlePassItemWindow = RewardWindow;

        engine::SceneObject& shopObject = Element("Shop", canvas);
        // Off while its references are filled in and on again at the end, so the shop does not
        // become active half wired.
        shopObject.SetActive(false);
        auto& shop = shopObject.AddComponent<Shop>();
        shop.ThemesLibrary = &StaticData.ThemesLibrary;
        shop.ThemeLabel = LabelUnder("ThemeLabel", shopObject);
        shop.BackImage = ImageUnder("BackImage", shopObject);
        shop.ShowAssetsWindowToggle = ToggleUnder("AssetsOnOff", shopObject);
        engine::SceneObject& cards = Element("Cards", shopObject);
        // One card per theme, so two with the library that BuildStaticData makes, each with a
        // button of its own.
        for (int i = 0; i < StaticData.ThemesLibrary.Count(); ++i) {
            engine::SceneObject& card = Element("Card", cards);
            card.AddComponent<ShopTheme>().Button = &card.AddComponent<engine::Button>();
        }
        shop.ThemesContainer = &cards.GetTransform();
        engine::SceneObject& windowRoot = Element("AssetsWindow", shopObject);
        auto& assets = windowRoot.AddComponent<ShopAssetsWindow>();
        assets.ThemeNameLabel = LabelUnder("ThemeName", windowRoot);
        assets.BackButton = ButtonUnder("Back", windowRoot);
        assets.BackImage = ImageUnder("Back", windowRoot);
        // Walks the window's own slots by reference, so the number of rows follows the size of
        // Assets and the last line of the body writes into the slot.
        for (engine::Ref<ShopAsset>& row : assets.Assets) {
            engine::SceneObject& rowObject = Element("Row", windowRoot);
            auto& asset = rowObject.AddComponent<ShopAsset>();
            asset.NameLabel = LabelUnder("Name", rowObject);
            asset.Toggle = ToggleUnder("Toggle", rowObject);
            asset.Image = ImageUnder("Image", rowObject);
            row = &asset;
        }
        shop.ShopAssetsWindow = &assets;
        shopObject.SetActive(true);
        SceneContext->Canvas.Shop = &shop;
    }

    // The order matters: the screens come first, SceneContext then collects them, and
    // BuildThemedParts runs last because it writes through SceneContext, InGameScreen and Bar.
    void BuildScene() {
        engine::SceneObject& canvas = Scene().CreateObject("Canvas");
        auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();

        engine::SceneObject& menuObject = Element("Menu", canvas);
        MenuScreen = &menuObject.AddComponent<Menu>();
        MenuScreen->StartGameLabel = LabelUnder("StartGameLabel", menuObject);
        MenuScreen->StartGameButton = ButtonUnder("StartGameButton", menuObject);
        MenuScreen->FlashlightToggle = ToggleUnder("FlashlightToggle", menuObject);
        MenuScreen->VibrationToggle = ToggleUnder("VibrationToggle", menuObject);
        MenuScreen->SoundToggle = ToggleUnder("SoundToggle", menuObject);
        MenuScreen->ReloadGameButton = ButtonUnder("ReloadGameButton", menuObject);
        MenuScreen->OnOffToggle = ToggleUnder("MenuOnOff", menuObject);

        engine::SceneObject& inGameObject = Element("InGame", canvas);
        InGameScreen = &inGameObject.AddComponent<InGame>();
        InGameScreen->Score = LabelUnder("Score", inGameObject);
        InGameScreen->BallNumber = LabelUnder("BallNumber", inGameObject);
        InGameScreen->NextBallNumber = LabelUnder("NextBallNumber", inGameObject);
        InGameScreen->BonusLabel = LabelUnder("BonusLabel", inGameObject);
        InGameScreen->BonusLeftTimeLabel = LabelUnder("BonusLeftTimeLabel", inGameObject);
        InGameScreen->Pause = ButtonUnder("Pause", inGameObject);
        InGameScreen->ShowADButton = ButtonUnder("ShowADButton", inGameObject);
        InGameScreen->OnOffToggle = ToggleUnder("InGameOnOff", inGameObject);
        InGameScreen->MissThrowsCountLabel = LabelUnder("MissThrowsCount", inGameObject);
        InGameScreen->MissThrowsTimerLabel = LabelUnder("MissThrowsTimer", inGameObject);
        InGameScreen->ShowADAnimationToggle = ToggleUnder("AdvertOnOff", inGameObject);
        engine::SceneObject& infoObject = Element("InfoText", inGameObject);
        auto& info = infoObject.AddComponent<InfoText>();
        info.label = LabelUnder("InfoLabel", infoObject);
        InGameScreen->InfoText = &info;
        BuildProgressBar(inGameObject);
        engine::SceneObject& hintObject = Element("TutorialFinger", inGameObject);
        auto& hint = hintObject.AddComponent<TutorialFinger>();
        hint.stretchLines = &Element("Lines", hintObject).AddComponent<engine::Image>();
        hint.finger = &Element("Finger", hintObject).AddComponent<engine::Image>();
        InGameScreen->TutorialFinger = &hint;

        engine::SceneObject& finishObject = Element("Finish", canvas);
        auto& finish = finishObject.AddComponent<Finish>();
        finish.ContinueButton = ButtonUnder("ContinueButton", finishObject);
        finish.NoThanksButton = ButtonUnder("NoThanksButton", finishObject);
        finish.WithoutADContinueButton = ButtonUnder("WithoutADContinueButton", finishObject);
        finish.WithADScoreLabel = LabelUnder("WithADScore", finishObject);
        finish.WithoutADScoreLabel = LabelUnder("WithoutADScore", finishObject);
        finish.WithADOnOffToggle = ToggleUnder("WithADOnOff", finishObject);
        finish.WithoutADOnOffToggle = ToggleUnder("WithoutADOnOff", finishObject);
        finish.Progress = &Element("Progress", finishObject).AddComponent<engine::CircleShape>();

        SceneContext = &Scene().CreateObject("SceneContext").AddComponent<GameSceneContext>();
        CanvasContext& context = SceneContext->Canvas;
        context.Menu = MenuScreen;
        context.InGame = InGameScreen;
        context.Finish = &finish;
        context.HighScoreLabel = LabelUnder("HighScoreLabel", canvas);
        context.CurrentScoreLabel = LabelUnder("CurrentScoreLabel", canvas);
        context.BattlePass = &BuildBattlePass(canvas);
        context.Canvas = &canvasComponent;
        context.CrossesContainer = Element("Crosses", canvas).GetComponent<engine::RectTransform>();
        context.PlusNumbersContainer =
            Element("PlusNumbers", canvas).GetComponent<engine::RectTransform>();
        SceneContext->TrajectoryLineRenderer =
            &Scene().CreateObject("TrajectoryLine").AddComponent<engine::LineRenderer>();

        BrakeLine = &Scene().CreateObject("BrakeLine").GetTransform();
        // Lies 47 units below the ball's spawn height of -3, so a freshly spawned ball starts well
        // above it.
        BrakeLine->SetPosition({0.0f, -50.0f, 0.0f});
        SceneContext->BrakeLine = BrakeLine;
        engine::SceneObject& constraint = Scene().CreateObject("Constraint");
        // A trigger reports contact instead of blocking what touches it, so balls can pass through
        // the zone.
        constraint.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        SceneContext->Constraint = &constraint.AddComponent<MonoEntity>();
        constraint.AddComponent<ConstraintTagMonoLink>();
        constraint.AddComponent<OnTriggerEnterEntityMonoLink>();
        // Shares the object with the zone's MonoEntity, so it is bound along with the tag and
        // trigger links and passes that moment on to the test.
        Probe = &constraint.AddComponent<BindingProbe>();
        BuildThemedParts(canvas, inGameObject);
    }

    void BuildProgressBar(engine::SceneObject& inGameObject) {
        ProgressBarObject = &Element("ProgressBar", inGameObject);
        auto& bar = ProgressBarObject->AddComponent<ProgressBar>();
        bar.currentNumber = LabelUnder("Current", inGameObject);
        bar.nextNumber = LabelUnder("Next", inGameObject);
        bar.throwsCount = LabelUnder("ThrowsCount", inGameObject);
        bar.ThemesLibrary = &StaticData.ThemesLibrary;
        // Each build makes its own circle and stores its address in the point of the same object,
        // so points share no state.
        bar.progressBarPointPrefab =
            std::make_shared<engine::Prefab>("Point", [](engine::SceneObject& root) {
                root.AddComponent<engine::RectTransform>();
                auto& circle = root.AddComponent<engine::CircleShape>();
                circle.Thickness = ProgressBarPoint::kEmptyThickness;
                root.AddComponent<ProgressBarPoint>().circle = &circle;
            });
        Bar = &bar;
        InGameScreen->ProgressBar = &bar;
    }

    BattlePass& BuildBattlePass(engine::SceneObject& canvas) {
        engine::SceneObject& object = Element("BattlePass", canvas);
        // Kept inactive until its references and the item template are set, in the same way as the
        // shop.
        object.SetActive(false);
        engine::SceneObject& line = Element("Line", object);
        line.AddComponent<engine::Image>();
        // A child of Line, so the fill belongs to the track and moves with it.
        engine::SceneObject& fill = Element("FillLine", line);
        auto& track = object.AddComponent<BattlePass>();
        track.ThemesLibrary = &StaticData.ThemesLibrary;
        track.BattlePassItemPrefab =
            std::make_shared<engine::Prefab>("Item", [](engine::SceneObject& root) {
                // Every item brings its own border and number label, so numbering one item leaves
                // the others alone. The label is a child object, which leaves the item's root to
                // the border.
                root.AddComponent<engine::RectTransform>();
                auto& item = root.AddComponent<BattlePassItem>();
                item.Border = &root.AddComponent<engine::CircleShape>();
                item.NumberLabel = &root.GetScene()
                                        .CreateObject("Number", &root.GetTransform())
                                        .AddComponent<engine::Label>();
            });
        track.Line = line.GetComponent<engine::RectTransform>();
        track.FillLine = &fill.AddComponent<engine::Image>();
        object.SetActive(true);
        return track;
    }

    FrameSetup _setup;
    engine::Ref<engine::SphereCollider> _placeholder;

protected:
    // Stands above Runtime, so it is destroyed after it: members go in reverse order, and scene
    // objects hold addresses inside StaticData, such as that of ThemesLibrary.
    StaticDataProvider StaticData;
    engine::EngineRuntime Runtime;
    // This pointer and the screen pointers below are filled in while the scene is built, with
    // addresses of components the scene owns; they must not be deleted here or used after the
    // object behind them is destroyed.
    GameSceneContext* SceneContext = nullptr;
    Menu* MenuScreen = nullptr;
    InGame* InGameScreen = nullptr;
    ProgressBar* Bar = nullptr;
    engine::SceneObject* ProgressBarObject = nullptr;
    engine::Transform* BrakeLine = nullptr;
    BindingProbe* Probe = nullptr;
    GetBattlePassItemWindow* RewardWindow = nullptr;
    // Null until Start. A test that destroys the object itself must reset this to null, or the
    // destructor would try to destroy it again.
    engine::SceneObject* StartupObject = nullptr;
    GameStartup* Startup = nullptr;
};

}  // namespace game
