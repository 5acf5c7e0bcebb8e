/*
 * Assembles the whole interface under one root object that stays inactive while it is built. The
 * screens are added in turn to the same builder and record their parts in the context that is
 * returned. After that the root is activated, and the palette painter sorts the finished graphics
 * by the colours they were authored in. The main camera must already be in the scene.
 */
#include "game/content/scene_canvas.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/window_fill.h"
#include "game/content/scene_palette_painter.h"
#include "game/content/scene_textures.h"
#include "game/content/scene_ui_builder.h"
#include "game/content/screen_about.h"
#include "game/content/screen_finish.h"
#include "game/content/screen_in_game.h"
#include "game/content/screen_menu.h"
#include "game/content/screen_records.h"
#include "game/content/screen_shop.h"
#include "game/ui/button_tap_sound.h"
#include "game/ui/in_game.h"

namespace game {
namespace {

BallSpots SpotsOfBalls(const engine::Scene& scene, const GameStaticData& data) {
    engine::Camera* camera = engine::Camera::Main(scene);
    if (camera == nullptr) {
        throw std::logic_error("BuildSceneCanvas: the main camera must exist first");
    }
    const engine::Vector3 current = data.DefaultBallSpawnPosition;
    // The second ball's place is the spawn position moved by its offset, so changing the spawn
    // moves both.
    return {camera, current, current + data.SecondBallOffset};
}

engine::Image& AddVignette(UiBuilder& ui, engine::Transform& canvas, const ThemeColors& colors) {
    engine::SceneObject& object = ui.Fill("Vignette", canvas);
    object.AddComponent<engine::WindowFill>();
    auto& vignette = object.AddComponent<engine::Image>();
    vignette.Picture = SceneTextures::Vignette();
    vignette.Color = colors.VignetteColor;
    // The picture covers the window, so as a raycast target it could take the touches meant for
    // the screens.
    vignette.RaycastTarget = false;
    return vignette;
}

}  // namespace

CanvasContext BuildSceneCanvas(engine::Scene& scene, const StaticDataProvider& staticData) {
    // Everything is authored in the first theme's light colours, whatever theme is stored; the
    // painter recolours it later. The library needs at least one theme.
    const ThemeColors colors = staticData.ThemesLibrary[0].WithoutFlashlight.Colors;
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.SetActive(false);
    CanvasContext canvas;
    canvas.Canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<ButtonTapSound>();
    engine::Transform& at = root.GetTransform();
    engine::SceneObject& switches = scene.CreateObject("Screen Switches", &at);
    const UiPalette palette = UiPalette::From(colors);
    UiBuilder ui(scene, palette, switches.GetTransform());

    canvas.Vignette = AddVignette(ui, at, colors);
    BuildInGameScreen(ui, at, staticData, SpotsOfBalls(scene, staticData.GameStaticData), canvas);
    BuildMenuScreen(ui, at, staticData, canvas);
    BuildFinishScreen(ui, at, canvas);
    BuildShopScreen(ui, at, staticData, canvas);
    BuildRecordsScreen(ui, at, canvas);
    BuildAboutScreen(ui, at, canvas);
    // Writes through canvas.InGame, so the in-game screen has to be built before this.
    canvas.InGame->ShowADAnimationToggle = BuildAdvertPanel(ui, at);
    // Last, so every screen has woken before its switch hides it.
    switches.GetTransform().SetAsLastSibling();
    root.SetActive(true);
    // Collect is a single pass that matches colours against this same palette, so it must follow
    // the last graphic built. The painter keeps a pointer to the library, which has to outlive the
    // canvas.
    root.AddComponent<ScenePalettePainter>().Collect(palette, staticData.ThemesLibrary);
    return canvas;
}

}  // namespace game
