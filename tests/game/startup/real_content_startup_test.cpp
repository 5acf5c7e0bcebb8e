/*
 * Runs the entry behaviour on the authored scene and data instead of the built fixture, and checks
 * that the content fits the code. Expected counts are read from the static data, so tuning the
 * field's size doesn't break the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ecs/world_extensions.h"
#include "game/links/mono_entities_pool.h"
#include "game/links/mono_entity.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/link_records.h"
#include "game/ui/menu.h"
#include "tests/game/authored_scene_fixture.h"

namespace game {
namespace {

// The entry behaviour on the authored scene and data of assets/.
class RealContentStartupTest : public AuthoredSceneFixture {
protected:
    // The pools are already filled when a test body begins, before any frame.
    RealContentStartupTest() { AddEntryBehaviour(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A fixed step, so 120 frames make one second of game time.
            Runtime.Step(1.0f / 120.0f);
        }
    }
};

TEST_F(RealContentStartupTest, StartsOnTheMenuWithTheBasketPoolFilledForAFullField) {
    const GameStaticData& data = StaticData->GameStaticData;
    int parkedBaskets = 0;
    for (engine::SceneObject* root : Runtime.GetScene().RootObjects()) {
        // Pooled balls may be parked at the same position, so the prefab's name is needed to count
        // baskets alone.
        if (root->GetComponent<MonoEntity>() != nullptr &&
            root->GetTransform().Position() == MonoEntitiesPool::kParkPosition &&
            root->Name() == StaticData->PrefabsLibrary.Basket->Name()) {
            ++parkedBaskets;
        }
    }
    EXPECT_EQ(parkedBaskets, data.StacksCount * data.MaxBasketCountInStack);
    Frames(1);
    EXPECT_TRUE(SceneContext->Canvas.Menu->OnOffToggle->IsOn());
    EXPECT_FALSE(Startup->IsGameProcessing());
}

TEST_F(RealContentStartupTest, AGameFillsEveryStackWithAnEmptyBasket) {
    Frames(1);
    engine::WorldExtensions::NewEntityWith<HideMenuRequest>(*Startup->ApplicationWorld());
    // One second leaves time for the start, the spawning and the ball becoming ready to throw.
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
