#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/contact_book.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Points fed by hand to a book, between colliders of a scene that has no physics world, so
// the reports follow only from what the book was told.
class ContactBookTest : public ::testing::Test {
protected:
    struct Side {
        Collider* Shape;
        ContactRecorder* Recorder;
    };

    Side MakeSide(const char* name, bool trigger = false) {
        SceneObject& object = scene.CreateObject(name);
        auto& collider = object.AddComponent<SphereCollider>();
        collider.SetIsTrigger(trigger);
        return {&collider, &object.AddComponent<ContactRecorder>()};
    }

    // A point of a on b, b pushing a up along y.
    void Touch(const Side& a, const Side& b, float impulse = 1.0f, float separation = -0.01f) {
        book.AddPoint(*a.Shape, *b.Shape, Vector3(0.0f, 1.0f, 0.0f), impulse,
                      {Vector3(0.0f), Vector3(0.0f, 1.0f, 0.0f), separation});
    }
    void Step() {
        book.EndStep();
        book.Deliver();
    }

    Scene scene;
    ContactBook book;
};

TEST_F(ContactBookTest, APairEntersOnceWithTheImpulseOnEachSideAndExitsWhenItEnds) {
    const Side ball = MakeSide("ball");
    const Side floor = MakeSide("floor");
    Touch(ball, floor, 2.0f);
    Touch(floor, ball, 1.0f);  // the same pair, named the other way round
    Step();
    for (int step = 0; step < 3; ++step) {
        Touch(ball, floor);
        Step();
    }
    EXPECT_THAT(ball.Recorder->Reports, ElementsAre("collision enter"));
    EXPECT_THAT(floor.Recorder->Reports, ElementsAre("collision enter"));
    // Each side is pushed away from the other: 2 up onto the ball, 1 up onto the floor.
    EXPECT_TRUE(NearlyEqual(ball.Recorder->EnterImpulse, Vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(NearlyEqual(floor.Recorder->EnterImpulse, Vector3(0.0f, -1.0f, 0.0f)));
    EXPECT_EQ(ball.Recorder->LastOther, floor.Shape);
    EXPECT_EQ(book.PairCount(), 1u);

    Step();
    EXPECT_THAT(ball.Recorder->Reports, ElementsAre("collision enter", "collision exit"));
    EXPECT_THAT(floor.Recorder->Reports, ElementsAre("collision enter", "collision exit"));
    EXPECT_EQ(book.PairCount(), 0u);
}

TEST_F(ContactBookTest, ANearbyPointAloneStartsNothingButKeepsAPairAlive) {
    const Side ball = MakeSide("ball");
    const Side floor = MakeSide("floor");
    Touch(ball, floor, 0.0f, 0.02f);
    Step();
    EXPECT_THAT(ball.Recorder->Reports, IsEmpty());

    Touch(ball, floor);
    Step();
    Touch(ball, floor, 0.0f, 0.02f);
    Step();
    EXPECT_THAT(ball.Recorder->Reports, ElementsAre("collision enter"));
}

TEST_F(ContactBookTest, ATriggerOnEitherSideMakesTriggerReports) {
    const Side ball = MakeSide("ball");
    const Side zone = MakeSide("zone", true);
    Touch(zone, ball);
    Step();
    Step();
    EXPECT_THAT(ball.Recorder->Reports, ElementsAre("trigger enter", "trigger exit"));
    EXPECT_THAT(zone.Recorder->Reports, ElementsAre("trigger enter", "trigger exit"));
    EXPECT_EQ(ball.Recorder->LastOther, zone.Shape);
}

TEST_F(ContactBookTest, EndingTheCollidersPairsReportsTheirExitsOnly) {
    const Side ball = MakeSide("ball");
    const Side floor = MakeSide("floor");
    const Side wall = MakeSide("wall");
    Touch(ball, floor);
    Touch(wall, floor);
    Step();
    book.EndPairsOf(*ball.Shape);
    book.Deliver();
    EXPECT_THAT(ball.Recorder->Reports, ElementsAre("collision enter", "collision exit"));
    EXPECT_THAT(wall.Recorder->Reports, ElementsAre("collision enter"));
    EXPECT_EQ(book.PairCount(), 1u);
}

// Ends the pairs of a collider from inside a report, as a collider switched off there does.
class EndPairsOnEnter : public Component {
public:
    ContactBook* Book = nullptr;
    Collider* Ending = nullptr;
    void OnCollisionEnter(const Collision&) override {
        Book->EndPairsOf(*Ending);
        Book->Deliver();
    }
};

TEST_F(ContactBookTest, APairEndedBeforeItsEnterWasHeardEndsUnheard) {
    const Side first = MakeSide("first");
    const Side second = MakeSide("second");
    const Side third = MakeSide("third");
    // The first pair's enter ends the second pair, whose enter is queued after it.
    auto& ender = first.Shape->Object().AddComponent<EndPairsOnEnter>();
    ender.Book = &book;
    ender.Ending = third.Shape;
    Touch(first, second);
    Touch(second, third);
    Step();
    EXPECT_THAT(first.Recorder->Reports, ElementsAre("collision enter"));
    EXPECT_THAT(third.Recorder->Reports, IsEmpty());
    EXPECT_EQ(book.PairCount(), 1u);
}

TEST_F(ContactBookTest, ASideDestroyedMeanwhileHearsNothingAndTheOtherNoExit) {
    const Side ball = MakeSide("ball");
    const Side floor = MakeSide("floor");
    Touch(ball, floor);
    Step();
    scene.DestroyImmediate(ball.Shape->Object());
    Step();
    EXPECT_THAT(floor.Recorder->Reports, ElementsAre("collision enter"));
}

}  // namespace
}  // namespace engine
