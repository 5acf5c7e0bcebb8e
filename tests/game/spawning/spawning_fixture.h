/*
 * Lets a test put a spawn request into the in-game world, step the engine and look at what the
 * ball and basket systems made. The constructor fills the static data and the screen first, then
 * injects them with the pools and the field into the systems, and adds a component whose update
 * runs those systems. RequestBall and RequestBasket therefore spawn nothing until Frames or
 * Seconds has run. Afterwards Count and All query the same world, and the static getters reach
 * from an entity to its scene components. The application world takes part when PutMenuBall hands
 * a ball over through Transferor.
 */
#pragma once
// A headless engine with the in-game ball and basket spawners running in its update step, minimal
// ball and basket templates, two themes built in code and a settings store in a temp folder.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/systems.h"
#include "engine/ecs/world.h"
#include "engine/ecs/world_extensions.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/spawn_ball_system.h"
#include "game/baskets/check_close_stack_baskets_count_system.h"
#include "game/baskets/spawn_basket_system.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/ball_tag_mono_link.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/basket_physics_events_mono_link.h"
#include "game/links/basket_tag_mono_link.h"
#include "game/links/collider_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/pools.h"
#include "game/links/rigidbody_mono_link.h"
#include "game/links/transform_mono_link.h"
#include "game/records/basket_field.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/game_scene_context.h"
#include "game/records/link_records.h"
#include "game/records/static_data_provider.h"
#include "game/services/settings_provider.h"
#include "game/ui/in_game.h"
#include "tests/game/minimal_basket_template.h"
#include "tests/support/temporary_folder.h"

namespace game {

// GoogleTest builds fixtures without arguments, so a test class that needs other values derives
// from SpawningFixture and passes its own setup up to the constructor.
struct SpawningSetup {
    int StacksCount = 3;
    int MaxBasketCountInStack = 4;
    bool SphereBallCollider = true;
};

class SpawningFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;
    // The three spacings differ from one another, so a basket placed with the wrong one lands on a
    // wrong coordinate and fails the check.
    static constexpr float kD = 2.0f;
    static constexpr float kY = 1.5f;
    static constexpr float kZ = 0.5f;
    const engine::Vector3 kBallSpot{0.0f, -3.0f, -4.0f};
    const engine::Vector3 kSecondBallOffset{1.5f, 0.0f, 0.0f};
    const engine::Vector3 kMenuBallSpot{0.0f, 2.0f, -6.0f};
    static constexpr float kMenuBallScale = 0.5f;

    // Members are built in the order of their declarations, not of this list: Runtime stands above
    // Pools, so Scene() already works when the pools are made. The stack sizes go both to Field
    // here and to the static data in BuildStaticData, and the two must agree.
    explicit SpawningFixture(SpawningSetup setup = {})
        : _setup(setup),
          _store(_folder / "settings.json"),
          Pools(BallTemplate(), MinimalBasketTemplate(), Scene()),
          Field(setup.StacksCount, setup.MaxBasketCountInStack),
          _systems(InGameWorld) {
        Scene().SetService<SettingsProvider>(&_settings);
        BuildStaticData();
        // Creates SceneContext, which is null until then and is dereferenced by the Inject call
        // below.
        BuildScreen();
        Transferor.ApplicationWorld = &AppWorld;
        Transferor.InGameWorld = &InGameWorld;
        _systems.Add<SpawnBallSystem>();
        _systems.Add<SpawnBasketSystem>();
        _systems.Add<CheckCloseStackBasketsCountSystem>();
        _systems.Inject(StaticData)
            .Inject(*SceneContext)
            .Inject(Transferor)
            .Inject(Pools)
            .Inject(Field)
            .Inject(_settings);
        _systems.Init();
        // Added after Init, so no engine step can run the systems before they are injected and
        // initialised.
        Scene().CreateObject("Systems").AddComponent<SystemsRunner>(_systems);
    }

    engine::Scene& Scene() { return Runtime.GetScene(); }
    SettingsProvider& Settings() { return _settings; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime.Step(kFrame);
        }
    }
    // Rounds to the nearest whole frame instead of cutting off: 0.5 seconds gives 50 steps, 0.026
    // gives 3, and anything under half a frame, such as 0.004, gives none.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The menu's preview ball, as the menu leaves it: bound to an application-world entity.
    MonoEntity& PutMenuBall() {
        // Comes from the same pool the systems are given, but with an entity of AppWorld, so Count
        // and All do not see it unless something binds it to the in-game world.
        MonoEntity& ball = Pools.BallPool.Take(AppWorld.NewEntity());
        ball.GetTransform().SetPosition(kMenuBallSpot);
        ball.GetTransform().SetEulerAngles({0.0f, 90.0f, 30.0f});
        ball.GetTransform().SetLocalScale(engine::Vector3(kMenuBallScale));
        Transferor.Ball = &ball;
        return ball;
    }

    engine::Entity RequestBall() {
        return engine::WorldExtensions::NewEntityWith<SpawnBallRequest>(InGameWorld);
    }
    engine::Entity RequestBasket(int stackIndex, int number = 0) {
        return engine::WorldExtensions::NewEntityWith<SpawnBasketRequest>(
            InGameWorld, SpawnBasketRequest{stackIndex, number});
    }

    template <typename... Ts>
    int Count() {
        return static_cast<int>(InGameWorld.GetFilter<Ts...>().Count());
    }
    template <typename... Ts>
    std::vector<engine::Entity> All() {
        // The handles are copied out first, so a test can add or remove components in its loop
        // without changing the filter it walks.
        std::vector<engine::Entity> entities;
        for (engine::Entity entity : InGameWorld.GetFilter<Ts...>()) {
            entities.push_back(entity);
        }
        return entities;
    }

    // These getters are for entities that already carry the component, so step the engine after a
    // request before calling them.
    static engine::Transform& TransformOf(engine::Entity entity) {
        return *engine::EcsExtensionsUtilities::GetOrThrowException<TransformLink>(entity)
                    .Transform;
    }
    static engine::Collider& ColliderOf(engine::Entity entity) {
        return *engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(entity).Collider;
    }
    static const BasketReferencesComponent& ReferencesOf(engine::Entity entity) {
        return engine::EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(
            entity);
    }
    // Returns the cloth in the basket's own link, so its sphere pairs can be compared with
    // Placeholder() to see whether they were replaced.
    static engine::Cloth& NetOf(engine::Entity basket) {
        return *engine::EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket)
                    .NetCloth;
    }
    static int NumberOf(engine::Entity entity) {
        return engine::EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(entity).Number;
    }

    engine::Label& BallNumberLabel() { return *SceneContext->Canvas.InGame->BallNumber; }
    engine::Label& NextBallNumberLabel() { return *SceneContext->Canvas.InGame->NextBallNumber; }

    // Compares axis by axis, so a failure names the coordinate: 1.5004 passes against 1.5, while
    // 1.502 fails. The expectations are non-fatal, so all three axes are reported.
    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    // A stand-in sphere that nets start with, to see what the spawner writes over.
    engine::SphereCollider& Placeholder() { return *_placeholder; }

    static constexpr engine::Color kLightAccent{0.2f, 0.8f, 0.3f, 0.5f};
    static constexpr engine::Color kDarkAccent{0.9f, 0.1f, 0.6f, 0.5f};

private:
    class SystemsRunner : public engine::Component {
    public:
        explicit SystemsRunner(engine::Systems& systems) : _systems(systems) {}

    protected:
        void Update() override { _systems.Run(); }

    private:
        engine::Systems& _systems;
    };

    static engine::PrefabPtr Named(const std::string& name) {
        return std::make_shared<engine::Prefab>(name, [](engine::SceneObject&) {});
    }

    static engine::PrefabPtr ParticlesTemplate(const std::string& name) {
        return std::make_shared<engine::Prefab>(
            name, [](engine::SceneObject& root) { root.AddComponent<engine::ParticleSystem>(); });
    }

    engine::PrefabPtr BallTemplate() {
        // Captures this, so _setup is read each time a ball is built. The rigidbody and collider
        // links come after the components they refer to.
        return std::make_shared<engine::Prefab>("Ball", [this](engine::SceneObject& root) {
            root.AddComponent<MonoEntity>();
            root.AddComponent<TransformMonoLink>();
            root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            root.AddComponent<RigidbodyMonoLink>();
            if (_setup.SphereBallCollider) {
                root.AddComponent<engine::SphereCollider>();
            } else {
                root.AddComponent<engine::BoxCollider>();
            }
            root.AddComponent<ColliderMonoLink>();
            root.AddComponent<BallTagMonoLInk>();
            root.AddComponent<BallMeshMonoLink>();
        });
    }

    engine::PrefabPtr CartTemplate(const std::string& name) {
        // Reads _placeholder when a cart is built, not when the template is made. That matters
        // because BuildStaticData makes the themes before it creates the placeholder.
        return std::make_shared<engine::Prefab>(name, [this](engine::SceneObject& root) {
            auto& net = root.GetScene().CreateObject("Net", &root.GetTransform());
            auto& cloth = net.AddComponent<engine::Cloth>();
            // One pair has an empty second sphere and one has both filled, so a test can see how
            // each slot is treated.
            cloth.SetSphereColliders({{_placeholder, nullptr}, {_placeholder, _placeholder}});
        });
    }

    Theme MakeTheme(int index) {
        const std::string suffix = std::to_string(index);
        Theme theme;
        theme.Name = "Theme" + suffix;
        theme.BallPrefab = Named("BallModel" + suffix);
        theme.ShieldPrefab = Named("Shield" + suffix);
        theme.CartPrefab = CartTemplate("Cart" + suffix);
        // Only theme 0 gets the two accents; theme 1 keeps a default colour, so picking the wrong
        // theme shows.
        theme.WithoutFlashlight.Colors.AccentColor = index == 0 ? kLightAccent : engine::Color{};
        theme.WithFlashlight.Colors.AccentColor = index == 0 ? kDarkAccent : engine::Color{};
        return theme;
    }

    void BuildStaticData() {
        GameStaticData& data = StaticData.GameStaticData;
        data.DefaultBallSpawnPosition = kBallSpot;
        data.SecondBallOffset = kSecondBallOffset;
        data.StacksCount = _setup.StacksCount;
        data.MaxBasketCountInStack = _setup.MaxBasketCountInStack;
        data.DistanceBetweenStacks = kD;
        data.YDistanceBetweenBaskets = kY;
        data.ZDistanceBetweenBaskets = kZ;
        StaticData.PrefabsLibrary.FireParticles = ParticlesTemplate("Fire");
        StaticData.PrefabsLibrary.SmokeParticles = ParticlesTemplate("Smoke");
        StaticData.ThemesLibrary = ThemesLibrary({MakeTheme(0), MakeTheme(1)});
        _placeholder = &Scene().CreateObject("Placeholder").AddComponent<engine::SphereCollider>();
    }

    void BuildScreen() {
        engine::SceneObject& canvas = Scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto label = [this, &canvas](const char* name) {
            engine::SceneObject& object = Scene().CreateObject(name, &canvas.GetTransform());
            object.AddComponent<engine::RectTransform>();
            return &object.AddComponent<engine::Label>();
        };
        // Just the two number labels are filled in; the other references of InGame keep their
        // defaults, so a system that uses more of the screen needs them added here.
        auto& inGame = canvas.AddComponent<InGame>();
        inGame.BallNumber = label("BallNumber");
        inGame.NextBallNumber = label("NextBallNumber");
        SceneContext = &Scene().CreateObject("SceneContext").AddComponent<GameSceneContext>();
        SceneContext->Canvas.InGame = &inGame;
    }

    // Declaration order matters from here on: the store is given a path in the folder and the
    // settings use the store, so each must be built before the next and destroyed after it.
    SpawningSetup _setup;
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};
    engine::Ref<engine::SphereCollider> _placeholder;

protected:
    engine::EngineRuntime Runtime;
    engine::World AppWorld;
    engine::World InGameWorld;
    StaticDataProvider StaticData;
    GameSceneContext* SceneContext = nullptr;
    BetweenWorldsTransferor Transferor;
    game::Pools Pools;
    BasketField Field;

private:
    // Last, so it is built after InGameWorld and destroyed before the worlds and the records
    // injected into it.
    engine::Systems _systems;
};

}  // namespace game
