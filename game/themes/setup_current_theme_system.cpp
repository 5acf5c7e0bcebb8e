/*
 * Consumes theme setup requests and rebuilds or recolours the matching parts of the scene. Run
 * hands the mode of a request to ResolveThemeSetup, which calls one step per flag set in it. The
 * steps look up the stored theme when they run, so settings must be written before a request is
 * served. Models are replaced by destroying the old object and instantiating a new one, and links
 * to them are renewed in the same step. A missing scene link or a required template ends the step
 * with an exception.
 */
#include "game/themes/setup_current_theme_system.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/cloth.h"
#include "engine/render/camera.h"
#include "engine/render/camera_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/shadow.h"
#include "game/links/required_part.h"
#include "game/links/scene_children.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/active_gradient_text.h"
#include "game/ui/battle_pass.h"
#include "game/ui/extensions.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/info_text.h"
#include "game/ui/menu.h"
#include "game/ui/progress_bar.h"
#include "game/ui/shop_screen.h"
#include "game/ui/trajectory_base.h"
#include "game/ui/tutorial_finger.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;

// Leaves the alpha of the graphic alone, so a theme change does not undo a fade or a deliberate
// transparency.
void Recolor(engine::Graphic& graphic, const engine::Color& color) {
    Extensions::SetColorWithoutAlpha(graphic, color);
}

// The new model under the old one's parent, keeping the template's local placement.
engine::SceneObject& ReplaceModel(engine::SceneObject& old, const engine::PrefabPtr& prefab,
                                  const char* what) {
    // Both checks come before anything is destroyed, so a missing template or parent throws with
    // the old model still in place.
    if (!prefab) {
        throw MissingPartError(std::string("The theme's ") + what + " template is not set");
    }
    engine::Transform* parent = old.GetTransform().Parent();
    if (parent == nullptr) {
        throw MissingPartError("The " + std::string(what) + " model '" + old.Name() +
                               "' has no parent to put the new model under");
    }
    // The scene and the parent are taken from the old object while it still exists; after Destroy
    // it must not be used.
    engine::Scene& scene = old.GetScene();
    scene.Destroy(old);
    return scene.Instantiate(*prefab, *parent);
}

}  // namespace

void SetupCurrentThemeSystem::Inject(const engine::Injector& injector) {
    _setupRequestFilter = &injector.GetFilter<SetupCurrentThemeRequest>();
    _ballsFilter = &injector.GetFilter<BallTag>();
    _basketsFilter = &injector.GetFilter<BasketTag>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _settings = &injector.Get<SettingsProvider>();
}

void SetupCurrentThemeSystem::Run() {
    for (engine::Entity request : *_setupRequestFilter) {
        const SetupThemeMode mode = request.Get<SetupCurrentThemeRequest>().SetupThemeMode;
        // The mode was copied out first, because the component goes with its entity. As the
        // request is gone before the work starts, a step that throws is not repeated on the next
        // run.
        request.Destroy();
        ResolveThemeSetup(mode);
    }
}

// A mode may combine several flags. Balls together with Colors, for example, runs SetBalls and
// then SetColors, whatever order the flags were combined in, and a mode with none of these flags
// does nothing.
void SetupCurrentThemeSystem::ResolveThemeSetup(SetupThemeMode mode) {
    // Each step with the flag that asks for it, in the order they apply.
    using Step = std::pair<SetupThemeMode, void (SetupCurrentThemeSystem::*)()>;
    static constexpr auto kSteps = std::to_array<Step>({
        {SetupThemeMode::Balls, &SetupCurrentThemeSystem::SetBalls},
        {SetupThemeMode::Baskets, &SetupCurrentThemeSystem::SetBaskets},
        {SetupThemeMode::Colors, &SetupCurrentThemeSystem::SetColors},
        {SetupThemeMode::Background, &SetupCurrentThemeSystem::SetBackground},
        {SetupThemeMode::BrakeLine, &SetupCurrentThemeSystem::SetBrakeLine},
        {SetupThemeMode::Trajectory, &SetupCurrentThemeSystem::SetTrajectory},
    });
    for (const auto& [flag, step] : kSteps) {
        if (HasFlag(mode, flag)) {
            (this->*step)();
        }
    }
}

// Looks the theme up anew on every call instead of keeping it, so a change of slot or dark mode
// shows at the next step without any cache to reset.
ThemeAssets SetupCurrentThemeSystem::Assets(ThemeSlot slot) const {
    return StoredAssets(*_settings, _staticDataProvider->ThemesLibrary, slot);
}

// Replaces the model of the balls in play and the sample ball in the missed-throws container. The
// template is checked once at the start, so a missing one throws before any ball has changed.
void SetupCurrentThemeSystem::SetBalls() {
    const engine::PrefabPtr prefab =
        StoredTheme(*_settings, _staticDataProvider->ThemesLibrary, ThemeSlot::Ball).BallPrefab;
    if (!prefab) {
        throw MissingPartError("The theme's ball template is not set");
    }
    for (engine::Entity ball : *_ballsFilter) {
        // A ball entity may lack a model link, and then there is nothing to replace.
        if (!ball.Has<BallMeshLink>()) {
            continue;
        }
        BallMeshLink& link = ball.Get<BallMeshLink>();
        // The link has to take the new object, since the one it referred to has just been
        // destroyed.
        link.Mesh = &ReplaceModel(Required(link.Mesh, "BallMeshLink.Mesh"), prefab, "ball");
    }
    engine::Transform& container = Required(_sceneContext->MissThrowsBallContainer,
                                            "GameSceneContext.MissThrowsBallContainer");
    // Emptied first, so that repeated setups leave one sample ball here and not a pile of them.
    DestroyChildren(container);
    engine::Scene& scene = container.GetScene();
    scene.Instantiate(*prefab, container)
        .SetLayer(scene.GetLayers().Add(GameSceneContext::kMissThrowsBallLayer));
}

// The shield and the ring come from separate slots, so one basket can mix two themes. The ring
// model carries the net, which is why replacing it also means moving the cloth's colliders over.
void SetupCurrentThemeSystem::SetBaskets() {
    const ThemesLibrary& library = _staticDataProvider->ThemesLibrary;
    const engine::PrefabPtr shield =
        StoredTheme(*_settings, library, ThemeSlot::BasketShield).ShieldPrefab;
    const engine::PrefabPtr ring =
        StoredTheme(*_settings, library, ThemeSlot::BasketRing).CartPrefab;
    for (engine::Entity basket : *_basketsFilter) {
        auto& meshes = EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket);
        // The balls the old net was told about, so the new one catches the ball in play too.
        std::vector<engine::ClothSphereColliderPair> balls;
        // Has to be read before the cart is replaced, because the old net is destroyed with it.
        // The list stays empty when the basket has no net.
        if (const engine::Cloth* oldNet = meshes.NetCloth.Get()) {
            balls = oldNet->GetSphereColliders();
        }
        engine::SceneObject& cart =
            ReplaceModel(Required(meshes.CartMesh, "BasketMeshesLink.CartMesh"), ring, "ring");
        meshes.CartMesh = &cart;
        // Searched for again under the new cart, as the old link pointed into the destroyed one. A
        // ring model without cloth leaves the link null, which the next line allows for.
        meshes.NetCloth = cart.GetComponentInChildren<engine::Cloth>(true);
        // With no balls to hand over, the new net keeps the colliders it was created with.
        if (engine::Cloth* net = meshes.NetCloth.Get(); net != nullptr && !balls.empty()) {
            net->SetSphereColliders(std::move(balls));
        }
        meshes.ShieldMesh = &ReplaceModel(
            Required(meshes.ShieldMesh, "BasketMeshesLink.ShieldMesh"), shield, "shield");
    }
}

// Text and vignette colours come from the Background slot, while the accent comes from its own
// slot through SetAccentColors at the end. One Colors flag therefore refreshes both. Links are
// checked as they are reached, so a missing one throws with the earlier elements already
// recoloured.
void SetupCurrentThemeSystem::SetColors() {
    const ThemeColors background = Assets(ThemeSlot::Background).Colors;
    const engine::Color text = background.TextColor;
    const CanvasContext& canvas = _sceneContext->Canvas;
    BattlePass& battlePass = Required(canvas.BattlePass, "CanvasContext.BattlePass");
    Recolor(
        RequiredComponent<engine::Graphic>(Required(battlePass.Line, "BattlePass.Line").Object()),
        text);
    battlePass.UpdateView();

    InGame& inGame = Required(canvas.InGame, "CanvasContext.InGame");
    // Pairing a label with its name lets the error for a missing link say which one it was.
    for (const auto& [label, name] : {std::pair{inGame.Score, "InGame.Score"},
                                      std::pair{inGame.BallNumber, "InGame.BallNumber"},
                                      std::pair{inGame.NextBallNumber, "InGame.NextBallNumber"}}) {
        Recolor(Required(label, name), text);
    }
    Recolor(Required(Required(inGame.InfoText, "InGame.InfoText").label, "InfoText.label"), text);
    for (const auto& [label, name] :
         {std::pair{inGame.MissThrowsLabel, "InGame.MissThrowsLabel"},
          std::pair{inGame.MissThrowsCountLabel, "InGame.MissThrowsCountLabel"},
          std::pair{inGame.MissThrowsTimerLabel, "InGame.MissThrowsTimerLabel"}}) {
        Recolor(Required(label, name), text);
    }
    TutorialFinger& finger = Required(inGame.TutorialFinger, "InGame.TutorialFinger");
    Recolor(Required(finger.stretchLines, "TutorialFinger.stretchLines"), text);
    Recolor(Required(finger.finger, "TutorialFinger.finger"), text);
    Recolor(Required(canvas.HighScoreLabel, "CanvasContext.HighScoreLabel"), text);
    engine::Label& startLabel =
        Required(Required(canvas.Menu, "CanvasContext.Menu").StartGameLabel, "Menu.StartGameLabel");
    Recolor(startLabel, text);
    // The gradient text is optional; where it is present, it is started after the label has its
    // new colour.
    if (auto* flash = startLabel.Object().GetComponent<ActiveGradientText>()) {
        flash->Play(-1);
    }

    Shop& shop = Required(canvas.Shop, "CanvasContext.Shop");
    Recolor(Required(shop.ThemeLabel, "Shop.ThemeLabel"), text);
    Recolor(Required(shop.BackImage, "Shop.BackImage"), text);
    // Assigned whole, alpha included, unlike the texts. SetBackground writes the same value, so
    // either flag alone leaves the vignette right.
    Required(canvas.Vignette, "CanvasContext.Vignette").Color = background.VignetteColor;
    ShopAssetsWindow& window = Required(shop.ShopAssetsWindow, "Shop.ShopAssetsWindow");
    for (const ThemeSlotRow& slot : kThemeSlots) {
        Recolor(Required(window.Asset(slot.Slot).NameLabel, "ShopAsset.NameLabel"), text);
    }
    Recolor(Required(window.ThemeNameLabel, "ShopAssetsWindow.ThemeNameLabel"), text);
    Recolor(Required(window.BackImage, "ShopAssetsWindow.BackImage"), text);
    SetAccentColors();
}

// Also reaches the baskets in play, not just the screens, so their numbers follow a change of
// accent at once.
void SetupCurrentThemeSystem::SetAccentColors() {
    const engine::Color accent = Assets(ThemeSlot::Accent).Colors.AccentColor;
    const CanvasContext& canvas = _sceneContext->Canvas;
    InGame& inGame = Required(canvas.InGame, "CanvasContext.InGame");
    ProgressBar& progressBar = Required(inGame.ProgressBar, "InGame.ProgressBar");
    Recolor(Required(progressBar.CurrentNumberBackground, "ProgressBar.CurrentNumberBackground"),
            accent);
    Recolor(Required(progressBar.NextNumberBackground, "ProgressBar.NextNumberBackground"), accent);
    progressBar.UpdatePointsColor();

    GetBattlePassItemWindow& window =
        Required(inGame.GetBattlePassItemWindow, "InGame.GetBattlePassItemWindow");
    Recolor(Required(window.Rays, "GetBattlePassItemWindow.Rays"), accent);
    Recolor(Required(window.NumberLabel, "GetBattlePassItemWindow.NumberLabel"), accent);
    engine::Button& equip = Required(window.EquipButton, "GetBattlePassItemWindow.EquipButton");
    // A button without an explicit target falls back to a graphic on its own object; it is an
    // error if that is missing too.
    engine::Graphic* equipGraphic = equip.TargetGraphic
                                        ? equip.TargetGraphic.Get()
                                        : equip.Object().GetComponent<engine::Graphic>();
    if (equipGraphic == nullptr) {
        throw MissingPartError("GetBattlePassItemWindow.EquipButton has no target graphic");
    }
    Recolor(*equipGraphic, accent);
    // The shadow is optional and keeps its own strength: with an alpha of 0.5 it takes the
    // accent's red, green and blue and stays at 0.5.
    if (auto* shadow = equip.Object().GetComponent<engine::Shadow>()) {
        shadow->Color = accent.WithAlpha(shadow->Color.a);
    }

    BattlePass& battlePass = Required(canvas.BattlePass, "CanvasContext.BattlePass");
    Recolor(Required(battlePass.FillLine, "BattlePass.FillLine"), accent);
    // SetColors has updated this view once already, but the fill line had its old colour then.
    battlePass.UpdateView();

    // Derived from the accent once, then shared by all baskets.
    const engine::Color numbers = BasketNumberColor(accent);
    for (engine::Entity basket : *_basketsFilter) {
        Required(EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(basket)
                     .NumberLabel,
                 "BasketReferencesComponent.NumberLabel")
            .Color = numbers;
    }
}

// The camera colour fades over kBackgroundFadeSeconds, while the vignette and the background
// object change at once.
void SetupCurrentThemeSystem::SetBackground() {
    const ThemeAssets assets = Assets(ThemeSlot::Background);
    engine::Scene& scene = _sceneContext->GetScene();
    engine::CameraTweens::BackgroundColor(RequiredMainCamera(scene), assets.Colors.BackgroundColor,
                                          kBackgroundFadeSeconds);
    Required(_sceneContext->Canvas.Vignette, "CanvasContext.Vignette").Color =
        assets.Colors.VignetteColor;
    engine::Transform& container =
        Required(_sceneContext->BackgroundContainer, "GameSceneContext.BackgroundContainer");
    DestroyChildren(container);
    // A theme may do without a background object. The container then stays empty and just the
    // camera colour and the vignette show.
    if (assets.BackgroundPrefab) {
        scene.Instantiate(*assets.BackgroundPrefab, container);
    }
}

// The brake line has no slot of its own and follows the Background slot. The holder is emptied
// before the template is checked, so when the template is missing the old line is gone by the time
// the exception is thrown.
void SetupCurrentThemeSystem::SetBrakeLine() {
    const engine::PrefabPtr prefab = Assets(ThemeSlot::Background).BrakeLinePrefab;
    engine::Transform& holder = Required(_sceneContext->BrakeLine, "GameSceneContext.BrakeLine");
    DestroyChildren(holder);
    if (!prefab) {
        throw MissingPartError("The theme's brake line template is not set");
    }
    holder.GetScene().Instantiate(*prefab, holder);
}

void SetupCurrentThemeSystem::SetTrajectory() {
    const engine::PrefabPtr prefab = Assets(ThemeSlot::Trajectory).TrajectoryPrefab;
    // Checked before the old drawer is destroyed, so a missing template leaves the current one
    // usable.
    if (!prefab) {
        throw MissingPartError("The theme's trajectory template is not set");
    }
    engine::Scene& scene = _sceneContext->GetScene();
    // There is no drawer before the first setup, so null is a normal case here.
    if (TrajectoryBase* old = _sceneContext->trajectory.Get()) {
        scene.Destroy(old->Object());
    }
    engine::SceneObject& instance = scene.Instantiate(*prefab);
    // The template must carry a TrajectoryBase on its object, as the context links to that
    // component and not to the object.
    auto& drawer = RequiredComponent<TrajectoryBase>(instance);
    drawer.SetCount(_staticDataProvider->GameStaticData.TrajectoryLength);
    // Only aiming shows it; a fresh drawer would otherwise hang in the menu or flash at a start.
    instance.SetActive(false);
    // Replaces the link to the destroyed drawer, so that aiming finds the new one.
    _sceneContext->trajectory = &drawer;
}

}  // namespace game
