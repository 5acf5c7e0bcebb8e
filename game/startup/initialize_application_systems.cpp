/*
 * Brings the menu and the pools into line with the player's stored choices before the first frame.
 * Inject collects the pointers that the other methods work through, so it has to run before Init.
 * Init then sets the menu's toggles and labels directly, fills both pools with instances already
 * wearing the stored theme, and leaves request entities in the application world for other systems
 * to act on. An exception thrown here surfaces in GameStartup as a failed start.
 */
#include "game/startup/initialize_application_systems.h"

#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/scene/scene.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/mono_entities_pool.h"
#include "game/links/prefab_factory.h"
#include "game/links/required_part.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/theme_slots.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "game/ui/progress_bar.h"

namespace game {

void InitializeApplicationSystems::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _pools = &injector.Get<Pools>();
    _services = &injector.Get<GameServices>();
    _settings = &injector.Get<SettingsProvider>();
}

void InitializeApplicationSystems::Init() {
    LoadStoredSettings();
    FillPools();
    SetProgressCapacity();
    engine::WorldExtensions::NewEntityWith<SetupCurrentThemeRequest>(
        *_world, SetupCurrentThemeRequest{SetupThemeMode::All});
    if (_services->SecondAnalytics != nullptr) {
        _services->SecondAnalytics->Initialize();
    }
}

void InitializeApplicationSystems::LoadStoredSettings() {
    // One read feeds both the request and the toggle, so the light and the menu cannot disagree.
    const bool isFlashlightOn = _settings->IsFlashlightOn();
    engine::WorldExtensions::NewEntityWith<SwitchFlashlightRequest>(
        *_world, SwitchFlashlightRequest{isFlashlightOn});
    Menu& menu = Required(_sceneContext->Canvas.Menu, "Menu");
    Required(menu.FlashlightToggle, "Menu.FlashlightToggle").SetState(isFlashlightOn);
    Required(_sceneContext->Canvas.HighScoreLabel, "HighScoreLabel")
        .SetText(std::to_string(_settings->HighScore()));
    // Placed before the vibration and sound reads, so on a first run those toggles show the seeded
    // values. The flashlight and the high score above are read before seeding.
    _settings->SeedDefaults();
    // The stored choices, so a player who switched vibrations or sound off sees it after a
    // restart.
    Required(menu.VibrationToggle, "Menu.VibrationToggle").SetState(_settings->IsVibrationsOn());
    Required(menu.SoundToggle, "Menu.SoundToggle").SetState(_settings->IsSoundOn());
}

// Creates an entity and a scene instance at the park position and ties them together. The caller
// still has to dress the result and release it to a pool.
MonoEntity& InitializeApplicationSystems::MakeParked(const engine::PrefabPtr& prefab) {
    // The prefab is dereferenced below, and throwing before NewEntity leaves no stray entity
    // behind.
    if (!prefab) {
        throw std::invalid_argument("prefab");
    }
    const engine::Entity entity = _world->NewEntity();
    engine::SceneObject& instance = _sceneContext->GetScene().Instantiate(
        *prefab, MonoEntitiesPool::kParkPosition, engine::IdentityRotation());
    MonoEntity& monoEntity = RequireMonoEntity(instance, *prefab);
    // Must precede the dressing: SetBasketNumberColor reaches its component through the entity
    // bound here.
    monoEntity.Make(entity);
    return monoEntity;
}

// Each instance is dressed before its release, so whatever the pool hands out already has its
// meshes.
void InitializeApplicationSystems::FillPools() {
    const PrefabsLibrary& prefabs = _staticDataProvider->PrefabsLibrary;
    for (int i = 0; i < kPooledBallsCount; ++i) {
        MonoEntity& ball = MakeParked(prefabs.Ball);
        SetBallMesh(ball);
        _pools->BallPool.Release(ball);
    }
    const GameStaticData& data = _staticDataProvider->GameStaticData;
    // Enough for a completely full field: 4 stacks of at most 6 baskets would give 24 pooled
    // baskets.
    const int basketsCount = data.StacksCount * data.MaxBasketCountInStack;
    for (int i = 0; i < basketsCount; ++i) {
        MonoEntity& basket = MakeParked(prefabs.Basket);
        SetBasketMeshes(basket);
        SetBasketNumberColor(basket.Entity());
        _pools->BasketPool.Release(basket);
    }
}

void InitializeApplicationSystems::SetBallMesh(MonoEntity& monoEntity) {
    const Theme theme =
        _staticDataProvider->ThemesLibrary[StoredThemeIndex(*_settings, ThemeSlot::Ball)];
    RequiredComponent<BallMeshMonoLink>(monoEntity.Object()).SetMesh(theme.BallPrefab);
}

// The shield and the ring are stored as separate choices, so one basket may combine parts of two
// themes.
void InitializeApplicationSystems::SetBasketMeshes(MonoEntity& monoEntity) {
    const ThemesLibrary& themes = _staticDataProvider->ThemesLibrary;
    const engine::PrefabPtr shield =
        themes[StoredThemeIndex(*_settings, ThemeSlot::BasketShield)].ShieldPrefab;
    const engine::PrefabPtr cart =
        themes[StoredThemeIndex(*_settings, ThemeSlot::BasketRing)].CartPrefab;
    RequiredComponent<BasketMeshesMonoLink>(monoEntity.Object()).SetMesh(shield, cart);
}

// The number's colour is derived from the current accent colour, not from the shield or ring
// theme.
void InitializeApplicationSystems::SetBasketNumberColor(engine::Entity entity) {
    const engine::Color color =
        BasketNumberColor(CurrentAccentColor(*_settings, _staticDataProvider->ThemesLibrary));
    auto& references =
        engine::EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(entity);
    Required(references.NumberLabel, "BasketReferencesComponent.NumberLabel").Color = color;
}

void InitializeApplicationSystems::SetProgressCapacity() {
    ProgressBar& progressBar = Required(
        Required(_sceneContext->Canvas.InGame, "InGame").ProgressBar, "InGame.ProgressBar");
    // The capacity is set before the first point is added. It is the same number the save provider
    // receives among its limits.
    progressBar.SetCapacity(_staticDataProvider->GameStaticData.ProgressLineCapacity);
    progressBar.AddPoint();
}

}  // namespace game
