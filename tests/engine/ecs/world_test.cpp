/*
 * Checks entities and the world that owns them: how records are added, read, replaced and removed
 * through a handle, and when a handle goes dead. A handle is told apart by index, generation and
 * world, so many cases destroy an entity or a world and then probe the old handle. Reads through a
 * dead handle throw std::logic_error, Has answers false, and Del and Destroy are accepted without
 * effect. The last test covers the type names that error messages use.
 */
#include "engine/ecs/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ecs/type_name.h"
#include "tests/engine/ecs/entity_printer.h"

namespace engine {
namespace {

struct Position {
    float X;
    float Y;
};
// Owns a std::string, so storing and removing this record runs a real constructor and destructor,
// unlike the plain structs beside it.
struct Label {
    std::string Text;
};
struct Tag {};

template <typename T>
struct Box {
    T Value;
};

}  // namespace

namespace game {
struct TransformLink {
    void* Transform;
};
}  // namespace game

namespace {

TEST(EntityTest, NullEntityHasNoWorldAndIsDead) {
    const Entity null;
    EXPECT_TRUE(null.IsNull());
    // Index 0 belongs to the null entity; the next test shows real ones starting at 1.
    EXPECT_EQ(null.GetIndex(), 0u);
    EXPECT_EQ(null.GetGeneration(), 0u);
    EXPECT_EQ(null.GetWorld(), nullptr);
    EXPECT_FALSE(null.IsAlive());
    EXPECT_FALSE(null.Has<Position>());
    EXPECT_THROW(null.Get<Position>(), std::logic_error);
    EXPECT_NO_THROW(null.Del<Position>());
    EXPECT_NO_THROW(null.Destroy());
}

TEST(EntityTest, RealEntitiesStartAtIndexOneAndCompareByAllParts) {
    World world;
    const Entity first = world.NewEntity();
    const Entity second = world.NewEntity();
    EXPECT_EQ(first.GetIndex(), 1u);
    EXPECT_EQ(second.GetIndex(), 2u);
    EXPECT_EQ(first.GetWorld(), &world);
    EXPECT_EQ(first, first);
    EXPECT_NE(first, second);

    // The first entity of either world has index 1 and the same generation, so the world alone
    // makes them differ.
    World other;
    EXPECT_NE(first, other.NewEntity()) << "same index and generation, other world";
}

// Reading a missing record fails and leaves the entity as it was, so no reader can add one by
// mistake; Replace is the way to add.
TEST(EntityTest, RecordsAreAddedReadInPlaceReplacedAndRemoved) {
    World world;
    // Made before the read below, so a failed read that added a record would show up as a member.
    auto& filter = world.GetFilter<Position>();
    const Entity entity = world.NewEntity();
    try {
        entity.Get<Position>();
        ADD_FAILURE() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "An entity has no Position component.");
    }
    EXPECT_FALSE(entity.Has<Position>()) << "reading adds nothing";
    EXPECT_TRUE(filter.IsEmpty());

    entity.Replace(Position{});
    // This reference is kept across the next Replace, where its address must still match.
    Position& added = entity.Get<Position>();
    EXPECT_EQ(added.X, 0.0f);
    added.X = 3.0f;
    EXPECT_EQ(entity.Get<Position>().X, 3.0f) << "written in place";

    entity.Replace(Position{5.0f, 6.0f});
    EXPECT_EQ(entity.Get<Position>().Y, 6.0f);
    EXPECT_EQ(&entity.Get<Position>(), &added) << "replacing keeps the record where it is";

    entity.Del<Position>();
    EXPECT_FALSE(entity.Has<Position>());
    EXPECT_NO_THROW(entity.Del<Position>());
    EXPECT_THROW(entity.Get<Position>(), std::out_of_range) << "a removed record is gone";
}

TEST(EntityTest, ReferencesSurviveGrowthAndRemovalOfOtherRecords) {
    World world;
    const Entity kept = world.NewEntity();
    kept.Replace(Label{"kept"});
    // Points into the stored record. If growth moved records to new memory, the address comparison
    // at the end would fail.
    const std::string* text = &kept.Get<Label>().Text;
    for (int i = 0; i < 2000; ++i) {
        const Entity other = world.NewEntity();
        other.Replace(Label{"other"});
        // Half of the 2000 go again at once, so growth and removal alternate while the pointer is
        // held.
        if (i % 2 == 0) {
            other.Destroy();
        }
    }
    EXPECT_EQ(*text, "kept");
    EXPECT_EQ(text, &kept.Get<Label>().Text);
}

TEST(EntityTest, DestroyRemovesEveryRecordAndRecyclesTheIndexWithANewGeneration) {
    World world;
    const Entity entity = world.NewEntity();
    entity.Replace(Position{1.0f, 2.0f});
    entity.Replace(Tag{});
    entity.Destroy();

    EXPECT_FALSE(entity.IsAlive());
    EXPECT_FALSE(entity.Has<Position>());
    EXPECT_THROW(entity.Get<Position>(), std::logic_error);
    EXPECT_THROW(entity.Replace(Position{}), std::logic_error);
    EXPECT_EQ(world.EntityCount(), 0u);

    const Entity reused = world.NewEntity();
    EXPECT_EQ(reused.GetIndex(), entity.GetIndex());
    // The old handle differs from the new one in its generation alone, and that is what keeps it
    // dead once the index is taken again.
    EXPECT_EQ(reused.GetGeneration(), entity.GetGeneration() + 1);
    EXPECT_FALSE(reused.Has<Position>()) << "records of the old entity are gone";
    EXPECT_FALSE(reused.Has<Tag>());

    entity.Destroy();
    EXPECT_TRUE(reused.IsAlive()) << "a stale handle cannot destroy the new occupant";
    entity.Del<Tag>();
    reused.Replace(Tag{});
    EXPECT_FALSE(entity.Has<Tag>());
}

TEST(EntityTest, IndexWhoseGenerationWouldWrapIsRetired) {
    World world;
    const Entity first = world.NewEntity();
    Entity current = first;
    // The first generation is 1, so 65534 rounds of destroy and create reach 65535, the largest
    // 16-bit value. One more step would wrap and could in time match an old handle again, so the
    // index is given up.
    for (int i = 0; i < 65534; ++i) {
        current.Destroy();
        current = world.NewEntity();
        ASSERT_EQ(current.GetIndex(), first.GetIndex());
    }
    EXPECT_EQ(current.GetGeneration(), 65535u);
    current.Destroy();
    const Entity next = world.NewEntity();
    EXPECT_NE(next.GetIndex(), first.GetIndex());
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(current.IsAlive());
}

TEST(WorldTest, DestroyedWorldLeavesHandlesDeadAndRefusesNewEntities) {
    World world;
    const Entity entity = world.NewEntity();
    entity.Replace(Position{1.0f, 1.0f});
    // Ends the world but leaves the object, so its methods can still be called: creating entities
    // or filters throws, and a second Destroy is accepted.
    world.Destroy();

    EXPECT_FALSE(world.IsAlive());
    EXPECT_FALSE(entity.IsAlive());
    EXPECT_EQ(entity.GetWorld(), nullptr);
    EXPECT_FALSE(entity.Has<Position>());
    EXPECT_THROW(entity.Get<Position>(), std::logic_error);
    EXPECT_THROW(world.NewEntity(), std::logic_error);
    EXPECT_THROW(world.GetFilter<Position>(), std::logic_error);
    EXPECT_NO_THROW(world.Destroy());
}

TEST(WorldTest, HandlesOutlivingTheirWorldObjectStaySafe) {
    auto world = std::make_unique<World>();
    const Entity entity = world->NewEntity();
    entity.Replace(Position{});
    world.reset();
    // Its first entity gets index 1, the same as the old handle. Destroying through that handle
    // must not reach the successor.
    World successor;  // may take the freed registry slot
    successor.NewEntity();

    EXPECT_FALSE(entity.IsAlive());
    EXPECT_EQ(entity.GetWorld(), nullptr);
    EXPECT_FALSE(entity.Has<Position>());
    EXPECT_NO_THROW(entity.Destroy());
}

TEST(WorldTest, SameTypeInTwoWorldsIsIndependent) {
    World first;
    World second;
    // Both entities have index 1 in their own world, so storage shared between worlds by type
    // would let b see the record of a.
    const Entity a = first.NewEntity();
    const Entity b = second.NewEntity();
    a.Replace(Position{1.0f, 0.0f});
    EXPECT_FALSE(b.Has<Position>());
    b.Replace(Position{2.0f, 0.0f});
    EXPECT_EQ(a.Get<Position>().X, 1.0f);
}

TEST(TypeNameTest, StripsNamespacesAndKeepsTemplateArguments) {
    EXPECT_EQ(TypeName<game::TransformLink>(), "TransformLink");
    EXPECT_EQ(TypeName<Position>(), "Position");
    EXPECT_EQ(TypeName<int>(), "int");
    // Compares the start only, which leaves the spelling of the template argument open.
    EXPECT_EQ(TypeName<Box<Tag>>().substr(0, 4), "Box<");
}

}  // namespace
}  // namespace engine
