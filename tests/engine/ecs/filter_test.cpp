/*
 * Checks how a filter lists the entities that hold its record types, and what happens when a loop
 * body changes the world. Plain tests cover order and membership; a fixture with three members
 * then drives range-for and ForEach while entities are destroyed, completed or created. The rule
 * behind these cases is that joins and leaves wait until the outermost loop ends, while records
 * are added and removed at once. Expected orders follow from two steps: a join appends, and a
 * leave moves the last member into the gap.
 */
#include "engine/ecs/filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/ecs/world.h"
#include "tests/engine/ecs/entity_printer.h"

namespace engine {
namespace {

struct Position {
    float X;
};
struct Tag {};

// Takes the base class so that filters of different type lists fit. The handles are copied out, so
// the comparison runs after the iteration has closed.
std::vector<Entity> Members(FilterBase& filter) {
    std::vector<Entity> members;
    for (Entity entity : filter) {
        members.push_back(entity);
    }
    return members;
}

TEST(FilterTest, ListsEntitiesInTheOrderTheyJoined) {
    World world;
    auto& filter = world.GetFilter<Position, Tag>();
    const Entity first = world.NewEntity();
    const Entity second = world.NewEntity();
    const Entity third = world.NewEntity();
    second.Replace(Position{});
    first.Replace(Position{});
    third.Replace(Tag{});
    // Each entity holds one of the two types so far. The second record decides the joining order,
    // giving first, third, second, although second got its Position before the others.
    EXPECT_TRUE(filter.IsEmpty());

    first.Replace(Tag{});
    third.Replace(Position{});
    second.Replace(Tag{});
    EXPECT_EQ(Members(filter), (std::vector<Entity>{first, third, second}));
    EXPECT_EQ(filter.Count(), 3u);
    EXPECT_EQ(filter.First(), first);

    second.Replace(Position{4.0f});
    EXPECT_EQ(Members(filter), (std::vector<Entity>{first, third, second}))
        << "replacing a record is no new join";
}

TEST(FilterTest, LeavingMovesTheLastMemberIntoTheHole) {
    World world;
    auto& filter = world.GetFilter<Tag>();
    std::vector<Entity> entities;
    for (int i = 0; i < 4; ++i) {
        entities.push_back(world.NewEntity());
        entities.back().Replace(Tag{});
    }
    // Slots hold 0, 1, 2, 3. Removing 1 moves 3 into its slot, giving 0, 3, 2; destroying 0 moves
    // 2 to the front, giving 2, 3. When 1 gets its Tag back it joins at the end and does not
    // return to its old slot.
    entities[1].Del<Tag>();
    EXPECT_EQ(Members(filter), (std::vector<Entity>{entities[0], entities[3], entities[2]}));
    entities[0].Destroy();
    EXPECT_EQ(Members(filter), (std::vector<Entity>{entities[2], entities[3]}));
    entities[1].Replace(Tag{});
    EXPECT_EQ(Members(filter), (std::vector<Entity>{entities[2], entities[3], entities[1]}));
}

TEST(FilterTest, SameTypeListGivesTheSameFilterAndPicksUpExistingEntities) {
    World world;
    // Created first and so given the lower index, but handed its record last. The filter is made
    // after both records exist and finds them by index, so late comes before early.
    const Entity late = world.NewEntity();
    const Entity early = world.NewEntity();
    early.Replace(Position{});
    late.Replace(Position{});
    auto& filter = world.GetFilter<Position>();
    EXPECT_EQ(&filter, &world.GetFilter<Position>());
    EXPECT_EQ(Members(filter), (std::vector<Entity>{late, early})) << "index order";
}

TEST(FilterTest, FirstOfAnEmptyFilterThrows) {
    World world;
    EXPECT_THROW(world.GetFilter<Tag>().First(), std::out_of_range);
}

// Three members and one entity that lacks Tag; each case changes the world from the loop body.
class FilterIterationTest : public testing::Test {
public:
    void SetUp() override {
        // X equals the position in Named, which later tests use to recognise a member. Named[3]
        // gets X 3 but no Tag, so one Replace completes it.
        for (int i = 0; i < 4; ++i) {
            Named.push_back(TestWorld.NewEntity());
            Named.back().Replace(Position{static_cast<float>(i)});
            if (i < 3) {
                Named.back().Replace(Tag{});
            }
        }
    }

    // The new entity has X 0, the same as Named[0]; callers that need to tell them apart replace
    // the Position afterwards. It returns a copy of the handle, which stays usable when Created
    // grows.
    Entity NewMember() {
        Created.push_back(TestWorld.NewEntity());
        Created.back().Replace(Position{});
        Created.back().Replace(Tag{});
        return Created.back();
    }

    World TestWorld;
    // Initialised from TestWorld, so it must stay declared below it. The filter exists before
    // SetUp runs, so the three members join one by one as they get their Tag.
    Filter<Position, Tag>& Members = TestWorld.GetFilter<Position, Tag>();
    std::vector<Entity> Named;
    std::vector<Entity> Created;
};

struct IterationCase {
    const char* Name;
    // Gets the fixture to reach Named, Created and NewMember. The visit number starts at 0 and
    // lets a body make its change once.
    std::function<void(FilterIterationTest&, Entity visited, int visit)> Body;
    // Named entities are 0 to 3; created ones are 10 and up, in creation order.
    std::vector<int> MembersAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const IterationCase& iterationCase, std::ostream* out) {
    *out << iterationCase.Name;
}

class FilterIterationCases : public FilterIterationTest,
                             public testing::WithParamInterface<IterationCase> {};

TEST_P(FilterIterationCases, VisitsExactlyTheMembersPresentWhenItBegan) {
    std::vector<Entity> visited;
    int visit = 0;
    for (Entity entity : Members) {
        // Three visits are expected. If joins took effect at once, a body that creates a member on
        // each visit would keep the loop going, and this bound stops it.
        ASSERT_LT(visit, 10) << "the iteration does not end";
        visited.push_back(entity);
        GetParam().Body(*this, entity, visit++);
    }
    // Handles compare by value, so a member destroyed during the loop still equals its entry in
    // Named.
    EXPECT_EQ(visited, (std::vector<Entity>{Named[0], Named[1], Named[2]}));

    std::vector<Entity> expected;
    for (int id : GetParam().MembersAfter) {
        // Id 10 is Created[0] and 12 is Created[2], while id 3 is Named[3].
        expected.push_back(id >= 10 ? Created[id - 10] : Named[id]);
    }
    std::vector<Entity> after;
    for (Entity entity : Members) {
        after.push_back(entity);
    }
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    BodyChanges, FilterIterationCases,
    testing::Values(
        IterationCase{"DestroysVisited", [](auto&, Entity e, int) { e.Destroy(); }, {}},
        IterationCase{"RemovesRecordOfVisited", [](auto&, Entity e, int) { e.Del<Tag>(); }, {}},
        IterationCase{"ReaddsRecordOfVisited",
                      [](auto&, Entity e, int visit) {
                          // The leave and the join do not cancel out. Applied in order to 0, 1, 2,
                          // the leave gives 2, 1 and the join then appends 0.
                          if (visit == 0) {
                              e.Del<Tag>();
                              e.Replace(Tag{});
                          }
                      },
                      {2, 1, 0}},
        IterationCase{"CompletesANonMember",
                      [](auto& t, Entity, int visit) {
                          if (visit == 0) {
                              t.Named[3].Replace(Tag{});
                          }
                      },
                      {0, 1, 2, 3}},
        IterationCase{
            "CreatesMembers", [](auto& t, Entity, int) { t.NewMember(); }, {0, 1, 2, 10, 11, 12}},
        IterationCase{"CreatesAndDestroysAMember",
                      [](auto& t, Entity, int visit) {
                          if (visit == 0) {
                              t.NewMember().Destroy();
                          }
                      },
                      {0, 1, 2}},
        IterationCase{"DestroysALaterMember",
                      [](auto& t, Entity, int visit) {
                          // Named[2] dies on the first visit but is still handed out on the third,
                          // as a dead handle. It was the last member, so its leaving moves
                          // nothing.
                          if (visit == 0) {
                              t.Named[2].Destroy();
                          }
                      },
                      {0, 1}},
        IterationCase{"ReusesTheIndexOfADestroyedMember",
                      [](auto& t, Entity, int visit) {
                          // The new member takes the freed index with a newer generation. The held
                          // leave must drop the old handle and the held join keep the new one,
                          // although both share an index.
                          if (visit == 0) {
                              t.Named[2].Destroy();
                              t.NewMember();
                          }
                      },
                      {0, 1, 10}}),
    [](const testing::TestParamInfo<IterationCase>& info) { return info.param.Name; });

TEST_F(FilterIterationTest, RecordsOfVisitedEntitiesAreReadInPlace) {
    // With auto the loop variable keeps the iterator's own entry type, so the entry's Get is
    // tested and not the one of Entity.
    for (auto entry : Members) {
        entry.Get<Position>().X += 10.0f;
        EXPECT_EQ(&entry.Get<Position>(), &Members.Get<Position>(entry));
    }
    EXPECT_EQ(Named[1].Get<Position>().X, 11.0f);
}

TEST_F(FilterIterationTest, RecordsAreReadInPlaceAfterMembersMoveAndCrossPages) {
    // Makes 603 members. NewMember joins each one with X 0, and the Replace that follows changes
    // the record without a new join.
    for (int i = 0; i < 600; ++i) {
        NewMember().Replace(Position{static_cast<float>(i)});
    }
    // Two members leave and the last ones move into their slots; Created[300] stays alive with its
    // Position. Created[0] already has a Tag, so replacing it adds no member and 601 remain.
    Named[1].Destroy();
    Created[300].Del<Tag>();
    Created[0].Replace(Tag{});
    std::size_t visits = 0;
    for (auto entry : Members) {
        ++visits;
        EXPECT_EQ(&entry.Get<Position>(), &Members.Get<Position>(entry));
        EXPECT_EQ(&entry.Get<Tag>(), &Members.Get<Tag>(entry));
    }
    EXPECT_EQ(visits, Members.Count());
}

TEST_F(FilterIterationTest, ReadingWhatTheBodyTookAwayThrows) {
    for (auto entry : Members) {
        const Entity entity = entry;
        // The first visit spoils the two later members differently. Named[1] stays alive without
        // its Position, so reading it throws std::out_of_range; Named[2] is dead, which is
        // expected as std::logic_error. The first type derives from the second, so the order of
        // the branches matters less than which type each one names.
        if (entity == Named[0]) {
            Named[1].Del<Position>();
            Named[2].Destroy();
            EXPECT_EQ(entry.Get<Position>().X, 0.0f) << "untouched records still read";
        } else if (entity == Named[1]) {
            EXPECT_THROW(entry.Get<Position>(), std::out_of_range);
            EXPECT_THROW(Members.Get<Position>(entity), std::out_of_range);
            EXPECT_NO_THROW(entry.Get<Tag>());
        } else {
            EXPECT_THROW(entry.Get<Position>(), std::logic_error);
            EXPECT_THROW(Members.Get<Position>(entity), std::logic_error);
        }
    }
    EXPECT_THROW(Members.Get<Position>(Entity()), std::logic_error);
}

TEST_F(FilterIterationTest, RemovalInANestedLoopIsSeenByTheOuterLoop) {
    for (auto outer : Members) {
        for (auto inner : Members) {
            // The removal happens while both loops are open, after the outer one has begun.
            // Named[2] is still visited later, and its outer entry must notice that the Position
            // has gone since.
            if (Entity(outer) == Named[0] && Entity(inner) == Named[2]) {
                Named[2].Del<Position>();
            }
        }
        if (Entity(outer) == Named[2]) {
            EXPECT_THROW(outer.Get<Position>(), std::out_of_range);
        }
    }
}

TEST_F(FilterIterationTest, ForEachHandsEachMembersRecordsInJoinOrder) {
    std::vector<float> seen;
    Members.ForEach([&seen](Position& position, Tag&) {
        seen.push_back(position.X);
        position.X += 10.0f;
    });
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(Named[1].Get<Position>().X, 11.0f);
}

TEST_F(FilterIterationTest, ForEachHoldsJoinsBackAndSkipsWhatTheBodyTookAway) {
    std::vector<float> seen;
    Members.ForEach([this, &seen](Position& position, Tag&) {
        seen.push_back(position.X);
        // NewMember also makes X 0, so if this pass reached the new entity, the body would create
        // another one. Of three members one leaves and two join, which gives the count of 4.
        if (position.X == 0.0f) {
            NewMember();
            Named[1].Del<Position>();
            Named[3].Replace(Tag{});
        }
    });
    EXPECT_EQ(seen, (std::vector<float>{0, 2}));
    EXPECT_EQ(Members.Count(), 4u) << "the new member and the completed one joined afterwards";
}

TEST_F(FilterIterationTest, ForEachVisitsEveryMemberOnceAcrossPagesAfterMoves) {
    // Named[1] is destroyed below, so of the first three members X 0 and 2 remain. With 0 to 599
    // added and 300 taken off, the sum is 179402. Whole numbers of this size are exact in a float,
    // so the order of visits cannot change the result.
    float expected = 0.0f + 2.0f;
    for (int i = 0; i < 600; ++i) {
        NewMember().Replace(Position{static_cast<float>(i)});
        expected += static_cast<float>(i);
    }
    Named[1].Destroy();
    Created[300].Del<Tag>();
    expected -= 300.0f;
    std::size_t visits = 0;
    float sum = 0.0f;
    Members.ForEach([&](Position& position, Tag&) {
        ++visits;
        sum += position.X;
    });
    EXPECT_EQ(visits, Members.Count());
    EXPECT_EQ(sum, expected);
}

TEST_F(FilterIterationTest, DestroyingTheWorldInForEachEndsItSafely) {
    int visits = 0;
    Members.ForEach([this, &visits](Position&, Tag&) {
        ++visits;
        TestWorld.Destroy();
    });
    // Three members were due, so a count of 1 shows that ForEach stops once the world has ended.
    EXPECT_EQ(visits, 1);
}

TEST_F(FilterIterationTest, RecordsOfAnotherWorldAreNotRead) {
    World other;
    // As the first entity of its world it shares index and generation with Named[0]. A lookup that
    // ignored the world would return the record of Named[0].
    const Entity stranger = other.NewEntity();
    stranger.Replace(Position{});
    EXPECT_THROW(Members.Get<Position>(stranger), std::logic_error);
}

TEST_F(FilterIterationTest, NestedIterationHoldsChangesUntilTheOutermostEnds) {
    int outerVisits = 0;
    for (Entity outer : Members) {
        ++outerVisits;
        int innerVisits = 0;
        for (Entity inner : Members) {
            ++innerVisits;
            // The first inner loop destroys the three members. The later inner loops still visit
            // three, because the end of an inner loop does not apply changes while the outer one
            // runs.
            if (outer == Named[0]) {
                inner.Destroy();
            }
        }
        EXPECT_EQ(innerVisits, 3);
        EXPECT_EQ(Members.Count(), 3u) << "the outer iteration still holds the changes";
    }
    EXPECT_EQ(outerVisits, 3);
    EXPECT_TRUE(Members.IsEmpty());
}

TEST_F(FilterIterationTest, LeavingTheLoopEarlyAppliesHeldChanges) {
    for (Entity entity : Members) {
        entity.Destroy();
        break;
    }
    EXPECT_EQ(Members.Count(), 2u);

    // The break above and this exception both leave the loop before its end. Held changes are
    // applied either way, taking the count from 3 to 2 and then to 1.
    EXPECT_THROW(
        {
            for (Entity entity : Members) {
                entity.Destroy();
                throw std::runtime_error("body failed");
            }
        },
        std::runtime_error);
    EXPECT_EQ(Members.Count(), 1u);
}

TEST_F(FilterIterationTest, DestroyingTheWorldMidIterationEndsItSafely) {
    int visits = 0;
    for (auto entry : Members) {
        ++visits;
        TestWorld.Destroy();
        EXPECT_FALSE(entry.GetEntity().IsAlive());
        EXPECT_THROW(entry.Get<Position>(), std::logic_error) << "its records are gone";
    }
    EXPECT_EQ(visits, 1);
    // Read after the world has ended, so the filter must remain usable, and empty, as long as the
    // World object exists.
    EXPECT_TRUE(Members.IsEmpty());
}

}  // namespace
}  // namespace engine
