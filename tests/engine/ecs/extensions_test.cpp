/*
 * Checks the helpers that create an entity together with its first record, copy a record out, read
 * one or throw, and tell a live handle from a dead one. The tests put small local record types on
 * entities of a fresh world and compare a helper's answer with what the entity itself reports
 * through Has and Get. Dead handles come from destroying an entity, from a default Entity and from
 * ending the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world.h"
#include "engine/ecs/world_extensions.h"
#include "tests/engine/ecs/entity_printer.h"

namespace engine::game {
namespace {

struct SpawnBasketRequest {
    int StackIndex;
    int Number;
};
struct SpecifiedBallNumbersComponent {
    int BallNumber;
    int NextBallNumber;
};
struct SpawnBallRequest {};

}  // namespace

struct TransformLink {
    void* Transform;
};

namespace {

// Counts the records of the types these tests use that an entity holds.
int RecordCount(Entity entity) {
    // Has adds 0 or 1 per type, so a sum of 1 beside a successful Get shows that the other three
    // types are absent. A record type used in these tests but left out here would go unnoticed.
    return entity.Has<SpawnBasketRequest>() + entity.Has<SpecifiedBallNumbersComponent>() +
           entity.Has<SpawnBallRequest>() + entity.Has<TransformLink>();
}

TEST(WorldExtensionsTest, NewEntityWithAValueHoldsOnlyThatRecord) {
    World world;
    const Entity entity =
        WorldExtensions::NewEntityWith(world, SpawnBasketRequest{.StackIndex = 2, .Number = 0});
    EXPECT_EQ(entity.Get<SpawnBasketRequest>().StackIndex, 2);
    EXPECT_EQ(entity.Get<SpawnBasketRequest>().Number, 0);
    EXPECT_EQ(RecordCount(entity), 1);
    EXPECT_EQ(world.GetFilter<SpawnBasketRequest>().First(), entity);
}

TEST(WorldExtensionsTest, NewEntityWithoutAValueHoldsAZeroRecord) {
    World world;
    const Entity entity = WorldExtensions::NewEntityWith<SpecifiedBallNumbersComponent>(world);
    EXPECT_EQ(entity.Get<SpecifiedBallNumbersComponent>().BallNumber, 0);
    EXPECT_EQ(entity.Get<SpecifiedBallNumbersComponent>().NextBallNumber, 0);
    EXPECT_EQ(RecordCount(entity), 1);
}

TEST(WorldExtensionsTest, TryGetCopiesAPresentRecordAndZeroesOnAbsence) {
    World world;
    const Entity request = WorldExtensions::NewEntityWith<SpawnBallRequest>(world);
    // Starts from 7 and 9 so that the zeros below can come only from TryGet.
    SpecifiedBallNumbersComponent numbers{7, 9};
    EXPECT_FALSE(WorldExtensions::TryGet(request, numbers));
    EXPECT_EQ(numbers.BallNumber, 0);
    EXPECT_EQ(numbers.NextBallNumber, 0);

    request.Replace(SpecifiedBallNumbersComponent{4, 8});
    EXPECT_TRUE(WorldExtensions::TryGet(request, numbers));
    EXPECT_EQ(numbers.NextBallNumber, 8);
    numbers.BallNumber = 100;
    EXPECT_EQ(request.Get<SpecifiedBallNumbersComponent>().BallNumber, 4) << "a copy";

    request.Destroy();
    EXPECT_FALSE(WorldExtensions::TryGet(request, numbers));
    EXPECT_FALSE(WorldExtensions::TryGet(Entity(), numbers));
    EXPECT_EQ(numbers.BallNumber, 0);
}

TEST(EcsExtensionsUtilitiesTest, GetOrThrowExceptionReturnsTheStoredRecordInPlace) {
    World world;
    const Entity entity = world.NewEntity();
    entity.Replace(TransformLink{});
    // Compares addresses, not values, so a returned copy with equal contents would fail.
    EXPECT_EQ(&EcsExtensionsUtilities::GetOrThrowException<TransformLink>(entity),
              &entity.Get<TransformLink>());
}

TEST(EcsExtensionsUtilitiesTest, GetOrThrowExceptionNamesTheMissingType) {
    World world;
    const Entity unbound = world.NewEntity();
    const Entity dead = world.NewEntity();
    dead.Replace(TransformLink{});
    dead.Destroy();
    // The record is missing in three ways: not given to a live entity, lost with a destroyed one,
    // and absent on a null handle. The catch takes std::out_of_range, so a plain std::logic_error
    // for the dead handles would escape and fail the test.
    for (const Entity entity : {unbound, dead, Entity()}) {
        try {
            EcsExtensionsUtilities::GetOrThrowException<TransformLink>(entity);
            ADD_FAILURE() << "expected std::out_of_range";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "An entity has no TransformLink component.");
        }
    }
    EXPECT_FALSE(unbound.Has<TransformLink>()) << "a failed read adds nothing";
}

TEST(EcsExtensionsUtilitiesTest, NotNullAndAliveTellsLiveEntitiesFromAllDeadOnes) {
    // Held by pointer so the world can end in two steps: Destroy leaves the object in place, reset
    // frees it.
    auto world = std::make_unique<World>();
    const Entity live = world->NewEntity();
    const Entity destroyed = world->NewEntity();
    destroyed.Destroy();
    const Entity stale = world->NewEntity();
    stale.Destroy();
    const Entity reuser = world->NewEntity();
    // An ASSERT, because the check on stale below proves something only if a live entity now sits
    // at its index.
    ASSERT_EQ(reuser.GetIndex(), stale.GetIndex());

    EXPECT_TRUE(EcsExtensionsUtilities::NotNullAndAlive(live));
    EXPECT_TRUE(EcsExtensionsUtilities::NotNullAndAlive(reuser));
    EXPECT_FALSE(EcsExtensionsUtilities::NotNullAndAlive(Entity()));
    EXPECT_FALSE(EcsExtensionsUtilities::NotNullAndAlive(destroyed));
    EXPECT_FALSE(EcsExtensionsUtilities::NotNullAndAlive(stale));

    world->Destroy();
    EXPECT_FALSE(EcsExtensionsUtilities::NotNullAndAlive(live));
    world.reset();
    EXPECT_FALSE(EcsExtensionsUtilities::NotNullAndAlive(reuser));
}

}  // namespace
}  // namespace engine::game
