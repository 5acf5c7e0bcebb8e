/*
 * Starts the game on the real scene and data and looks at the state it reaches. The fixture binds
 * the settings and the vibrator, loads the data, builds the scene from it and then adds the
 * startup behaviour, each step using the ones before. One test inspects the basket pool and the
 * menu; the other sends the request that hides the menu and examines the world of the running
 * game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ecs/world_extensions.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "engine/runtime/engine_runtime.h"
#include "game/content/game_content.h"
#include "game/frame/ball_records.h"
#include "game/frame/basket_records.h"
#include "game/frame/flow_records.h"
#include "game/frame/game_startup.h"
#include "game/links/link_records.h"
#include "game/links/mono_entities_pool.h"
#include "game/links/mono_entity.h"
#include "game/persistence/settings_provider.h"
#include "game/ui/menu.h"
#include "game/ui/vibrator.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// The entry behaviour on the authored scene and data of assets/.
class RealContentStartupTest : public ::testing::Test {
protected:
    RealContentStartupTest()
        : _store(_folder / "settings.json"), _analytics(_folder / engine::Analytics::kFileName) {
        SettingsProvider::Bind(_store);
        Vibrator::Bind(_haptics);
        StaticData = LoadStaticData(Runtime.GetScene(), PROJECT_ASSETS_DIR);
        SceneContext = &BuildGameScene(Runtime.GetScene(), *StaticData);
        Startup =
            &Runtime.GetScene()
                 .CreateObject("GameStartup")
                 .AddComponent<GameStartup>(*StaticData, *SceneContext,
                                            GameServices{_folder.Path(), &_analytics, nullptr});
    }
    // The startup behaviour goes first, while the objects it was given still exist. Settings and
    // vibrator are unbound last, so that they stay bound while the scene objects are destroyed.
    ~RealContentStartupTest() override {
        engine::Scene& scene = Runtime.GetScene();
        scene.DestroyImmediate(Startup->Object());
        // The list is fetched anew after each removal, since destroying a root changes it.
        for (auto roots = scene.RootObjects(); !roots.empty(); roots = scene.RootObjects()) {
            scene.DestroyImmediate(*roots.front());
        }
        Vibrator::Unbind();
        SettingsProvider::Unbind();
    }

    // Steps of 1/120 second, so 120 frames make one second of play.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime.Step(1.0f / 120.0f);
        }
    }

private:
    // Declared first because the store and the analytics file lie inside it; it is therefore
    // destroyed after them.
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    engine::RecordingHaptics _haptics;
    engine::Analytics _analytics;

protected:
    engine::EngineRuntime Runtime;
    // Declared after Runtime, so the data is released before the engine it was loaded into.
    std::unique_ptr<StaticDataProvider> StaticData;
    GameSceneContext* SceneContext = nullptr;
    GameStartup* Startup = nullptr;
};

TEST_F(RealContentStartupTest, StartsOnTheMenuWithTheBasketPoolFilledForAFullField) {
    const GameStaticData& data = StaticData->GameStaticData;
    int parkedBaskets = 0;
    // A parked basket is a root object that has a MonoEntity, stands at the park position and
    // carries the template's name.
    for (engine::SceneObject* root : Runtime.GetScene().RootObjects()) {
        if (root->GetComponent<MonoEntity>() != nullptr &&
            root->GetTransform().Position() == MonoEntitiesPool::kParkPosition &&
            root->Name() == StaticData->PrefabsLibrary.Basket->Name()) {
            ++parkedBaskets;
        }
    }
    // Checked before any frame runs, so the pool must be filled when the startup component is
    // added. With 4 stacks of up to 5 baskets it would hold 20.
    EXPECT_EQ(parkedBaskets, data.StacksCount * data.MaxBasketCountInStack);
    Frames(1);
    EXPECT_TRUE(SceneContext->Canvas.Menu->OnOffToggle->IsOn());
    EXPECT_FALSE(Startup->IsGameProcessing());
}

TEST_F(RealContentStartupTest, AGameFillsEveryStackWithAnEmptyBasket) {
    Frames(1);
    // The request goes into the application world; the in-game world is checked for null before
    // use.
    engine::WorldExtensions::NewEntityWith<HideMenuRequest>(*Startup->ApplicationWorld());
    Frames(120);
    ASSERT_NE(Startup->InGameWorld(), nullptr);
    engine::World& world = *Startup->InGameWorld();
    EXPECT_EQ(static_cast<int>(world.GetFilter<BasketTag>().Count()),
              StaticData->GameStaticData.StacksCount);
    EXPECT_EQ(world.GetFilter<ReadyForThrowingBallTag>().Count(), 1u);
    EXPECT_EQ(world.GetFilter<ConstraintTag>().Count(), 1u);
}

}  // namespace
}  // namespace game
