#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "game/content/basket_layout.h"
#include "game/links/basket_physics_events_mono_link.h"
#include "game/services/sound_effects.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

class PlaySoundsTest : public PlayFixture {
protected:
    PlaySoundsTest() {
        // Every reward already reached: no reward window covers the field between throws.
        Settings().SetBattlePassNumber(11);
    }

    Names Played() const {
        Names names;
        for (const auto& play : Audio.Plays()) {
            names.push_back(play.Name);
        }
        return names;
    }
    std::vector<float> MergePitches() const {
        std::vector<float> pitches;
        for (const auto& play : Audio.Plays()) {
            if (play.Name == "merge") {
                pitches.push_back(play.Pitch);
            }
        }
        return pitches;
    }

    // Throws the ready ball so that its centre comes down through target and waits until it
    // scores or misses; within any one frame no sound may be asked for twice.
    void ThrowThrough(const engine::Vector3& target) {
        const ThrowPlanner planner(Data());
        const std::optional<engine::Vector3> delta =
            planner.TouchDeltaFor(TransformOf(ReadyBall()).Position(), target, Gravity());
        // Leaves only this helper when no such drag exists; the calling test goes on.
        ASSERT_TRUE(delta.has_value());
        // Goals and misses are added together, so either outcome ends the wait. The sum is taken
        // before the drag, while this throw can't have counted yet.
        const int ends = Tally.Goals + Tally.Misses;
        Drag(*delta);
        for (float waited = 0.0f; waited < 3.0f && Tally.Goals + Tally.Misses == ends;
             waited += kWaitFrame) {
            // Names from this position on were added during the coming step, so a sound repeated
            // in a later step is allowed.
            const auto before = static_cast<std::ptrdiff_t>(Audio.Plays().size());
            Seconds(kWaitFrame);
            const Names all = Played();
            Names frame(all.begin() + before, all.end());
            // Sorting puts equal names next to each other, which is where adjacent_find looks.
            std::sort(frame.begin(), frame.end());
            EXPECT_EQ(std::adjacent_find(frame.begin(), frame.end()), frame.end())
                << "a sound asked for twice in one frame";
        }
    }
};

struct FlightCase {
    const char* Name;
    // Where the ball's centre comes down, from the middle stack's ring centre.
    engine::Vector3 Offset;
    // The order counts as well as the names, and an extra sound fails the case.
    Names Sounds;
};

TEST_F(PlaySoundsTest, EachFlightAsksForTheSoundsOfWhatItTouches) {
    constexpr float kRim = basket_layout::kRingMajorRadius;
    const std::vector<FlightCase> cases{
        {"a clean goal into an empty basket", {0.0f, 0.0f, 0.1f}, {"throw", "net", "merge"}},
        {"off the near rim out of the field", {0.0f, 0.0f, -kRim}, {"throw", "rim", "miss"}},
        {"off the board and the rim into the basket",
         {0.0f, 0.5f, 0.85f},
         {"throw", "board", "rim", "net", "merge"}},
    };
    for (const FlightCase& flight : cases) {
        SCOPED_TRACE(flight.Name);
        SaveGame({{0}, {0}, {0}}, 2, 2);
        StartGame();
        Audio.Clear();
        ThrowThrough(RingCentre(1) + flight.Offset);
        EXPECT_EQ(Played(), flight.Sounds);
        for (const float pitch : MergePitches()) {
            EXPECT_FLOAT_EQ(pitch, SoundEffects::MergePitch(2)) << "a 2 set the empty basket";
        }
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
}

// A 4 into a 4 doubles it, and that 8 then merges into the 8 below: a chime for each number.
TEST_F(PlaySoundsTest, AGoalThatDoublesAndTheMergeItStartsEachChimeTheirNumber) {
    // A stack is listed from the bottom up, so the 4 lies on the 8. The thrown 4 makes 4 + 4 = 8,
    // and that 8 with the one below makes 16.
    SaveGame({{2}, {8, 4}, {2}}, 4, 2);
    StartGame();
    Audio.Clear();
    ThrowThrough(RingCentre(1));
    // The throw helper returns as soon as the goal counts; the second merge needs this extra time.
    Seconds(1.5f);
    ASSERT_EQ(Stacks()[1], std::vector<int>{16});
    const Names played = Played();
    EXPECT_EQ(played.front(), "throw");
    // Two merges come from one goal, so the net must sound once only.
    EXPECT_EQ(std::count(played.begin(), played.end(), "net"), 1);
    const std::vector<float> pitches = MergePitches();
    // Ends the test on a wrong count, as the lines below index both pitches.
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_FLOAT_EQ(pitches[0], SoundEffects::MergePitch(8));
    EXPECT_FLOAT_EQ(pitches[1], SoundEffects::MergePitch(16));
}

// Only a ball rings the rim or knocks the board; anything else that hits them is silent.
TEST_F(PlaySoundsTest, TheRimAndTheBoardSoundOnlyForABall) {
    StartGame();
    const BasketReferencesComponent& basket = ReferencesOf(Field().GetLatestBasket(0));
    auto& ring =
        *basket.Ring->Object().GetComponent<BasketPhysicsEventsMonoLink::RingCollisionTracker>();
    auto& deck =
        *basket.Deck->Object().GetComponent<BasketPhysicsEventsMonoLink::DeckCollisionTracker>();
    auto& stranger = Scene().CreateObject("Stranger").AddComponent<engine::SphereCollider>();
    // The handlers are called directly with only the other collider filled in, so no physics step
    // is needed and each call stands for one contact.
    engine::Collision collision;
    collision.OtherCollider = &stranger;
    Audio.Clear();
    ring.OnCollisionEnter(collision);
    deck.OnCollisionEnter(collision);
    EXPECT_TRUE(Played().empty());

    // The same collision now carries the ready ball's own collider. The record is still empty
    // here, so the two names below can only come from the next two calls.
    collision.OtherCollider =
        engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(ReadyBall())
            .Collider.Get();
    ring.OnCollisionEnter(collision);
    deck.OnCollisionEnter(collision);
    EXPECT_EQ(Played(), (Names{"rim", "board"}));
}

}  // namespace
}  // namespace game
