/*
 * Tests the links that turn physics callbacks into event components on an entity. The usual course
 * is to add a MonoEntity and the links to an object, bind it, let a ball fall and step until the
 * event appears. An event stays on the entity until something deletes it, and the tests use this
 * to see which of several contacts is kept: trigger events are overwritten by later ones, while
 * the compound link keeps the first of a frame. Contacts of unbound objects or dead entities must
 * pass without an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "game/links/constraint_tag_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/on_children_collisions_enter_mono_link.h"
#include "game/links/on_collision_enter_mono_link.h"
#include "game/links/on_collision_exit_mono_link.h"
#include "game/links/on_trigger_enter_entity_mono_link.h"
#include "game/links/on_trigger_enter_mono_link.h"
#include "game/links/on_trigger_exit_mono_link.h"
#include "game/records/flow_records.h"
#include "tests/game/links/link_scene_fixture.h"

namespace game {
namespace {

// One contact as the engine delivered it, kept as the yardstick for the event the link writes. The
// collider is not owned.
struct Report {
    engine::Collider* Other = nullptr;
    engine::Vector3 Impulse{0.0f};
};

// Notes the collision enters its object receives, in delivery order, in a shared list.
class EnterLog : public engine::Component {
public:
    // Stores a pointer to the caller's list, which must therefore outlive the last frame in which
    // a contact can be delivered.
    explicit EnterLog(std::vector<Report>& reports) : _reports(&reports) {}
    void OnCollisionEnter(const engine::Collision& collision) override {
        _reports->push_back({collision.OtherCollider, collision.Impulse});
    }

private:
    std::vector<Report>* _reports;
};

class EventLinksTest : public LinkSceneFixture {
protected:
    // Binds the object's MonoEntity to a new entity and returns the entity.
    engine::Entity Bind(engine::SceneObject& object) {
        // The links have to be on the object already, since binding is the moment at which they
        // set up their trackers and tags.
        const engine::Entity entity = Ecs.NewEntity();
        object.GetComponent<MonoEntity>()->Make(entity);
        return entity;
    }
};

TEST_F(EventLinksTest, CollisionLinksReportTheBeginAndTheEndOfAContact) {
    engine::SceneObject& floor = Slab(engine::Vector3(0.0f));
    engine::SceneObject& ball = FallingBall(engine::Vector3(0.0f, 1.0f, 0.0f));
    ball.AddComponent<MonoEntity>();
    ball.AddComponent<OnCollisionEnterMonoLink>();
    ball.AddComponent<OnCollisionExitMonoLink>();
    const engine::Entity entity = Bind(ball);

    ASSERT_TRUE(StepUntil([&] { return entity.Has<OnCollisionEnterEvent>(); }));
    const auto enter = entity.Get<OnCollisionEnterEvent>();
    EXPECT_EQ(enter.Collider.Get(), floor.GetComponent<engine::Collider>());
    EXPECT_GT(enter.Impulse.y, 0.0f);  // the floor pushed the ball up
    EXPECT_EQ(enter.Sender.Get(), &ball);
    // The ball is still touching the floor, so no end of contact may be reported yet.
    EXPECT_FALSE(entity.Has<OnCollisionExitEvent>());

    // Made kinematic before it is lifted, so that gravity does not pull it back and the contact
    // ends cleanly.
    ball.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    ball.GetTransform().SetPosition(engine::Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_TRUE(StepUntil([&] { return entity.Has<OnCollisionExitEvent>(); }, 5));
    const auto exit = entity.Get<OnCollisionExitEvent>();
    EXPECT_EQ(exit.Collision.OtherCollider, floor.GetComponent<engine::Collider>());
    EXPECT_EQ(exit.Sender.Get(), &ball);
}

TEST_F(EventLinksTest, TwoTriggerEntriesBeforeAnyHandlerLeaveTheSecond) {
    engine::SceneObject& zone = TriggerBox(engine::Vector3(0.0f));
    zone.AddComponent<MonoEntity>();
    zone.AddComponent<OnTriggerEnterMonoLink>();
    zone.AddComponent<OnTriggerExitMonoLink>();
    const engine::Entity entity = Bind(zone);
    engine::SceneObject& first = FallingBall(engine::Vector3(0.0f, 1.5f, 0.0f));
    engine::SceneObject& second = FallingBall(engine::Vector3(0.0f, 4.0f, 0.0f));

    // Waits for the ball that started higher, so both have gone through the zone. Nothing deletes
    // the events in between, and the second entry must replace the first.
    ASSERT_TRUE(StepUntil([&] { return second.GetTransform().Position().y < -1.0f; }));
    const auto enter = entity.Get<OnTriggerEnterEvent>();
    EXPECT_EQ(enter.OtherCollider.Get(), second.GetComponent<engine::Collider>());
    EXPECT_EQ(enter.Sender.Get(), &zone);
    EXPECT_EQ(entity.Get<OnTriggerExitEvent>().OtherCollider.Get(),
              second.GetComponent<engine::Collider>());
    EXPECT_LT(first.GetTransform().Position().y, -1.0f);  // it went through first
}

TEST_F(EventLinksTest, ReportsWithoutALiveEntityAreDropped) {
    // The three ways to have no live entity. Destroying the whole world comes last, because the
    // case before it still has to create an entity there.
    const std::vector<std::function<void(engine::SceneObject&)>> unbound = {
        [](engine::SceneObject&) {},  // never bound
        [this](engine::SceneObject& zone) { Bind(zone).Destroy(); },
        [this](engine::SceneObject& zone) {
            Bind(zone);
            Ecs.Destroy();
        },
    };
    for (std::size_t i = 0; i < unbound.size(); ++i) {
        SCOPED_TRACE(i);
        // The zones lie at x 0, 10 and 20, so a ball from one case cannot enter the zone of
        // another.
        engine::SceneObject& zone = TriggerBox(engine::Vector3(10.0f * i, 0.0f, 0.0f));
        zone.AddComponent<MonoEntity>();
        zone.AddComponent<OnTriggerEnterMonoLink>();
        unbound[i](zone);
        engine::SceneObject& ball = FallingBall(engine::Vector3(10.0f * i, 1.5f, 0.0f));
        // Created before the ball falls, so that an error from any callback on the way is caught.
        engine::LogCapture log;
        StepUntil([&] { return ball.GetTransform().Position().y < -1.0f; });
        EXPECT_EQ(log.Text(), "");  // a write into a dead entity would throw and be logged
    }
}

TEST_F(EventLinksTest, ACompoundObjectReportsTheFirstContactOfAFrameOnly) {
    engine::SceneObject& cart = TheScene.CreateObject("cart");
    cart.AddComponent<MonoEntity>();
    cart.AddComponent<OnChildrenCollisionsEnterMonoLink>();
    std::vector<Report> reports;
    // The slabs cover x -2 to 0 and 0.5 to 2.5. The balls at -1.5 and 1.5 start at the same height
    // and hit different slabs in the same frame, and the one at -0.5 meets the left slab later.
    Slab(engine::Vector3(-1.0f, 0.0f, 0.0f), &cart.GetTransform(), 2.0f)
        .AddComponent<EnterLog>(reports);
    Slab(engine::Vector3(1.5f, 0.0f, 0.0f), &cart.GetTransform(), 2.0f)
        .AddComponent<EnterLog>(reports);
    const engine::Entity entity = Bind(cart);
    // Two balls land in the same frame, a third one later.
    FallingBall(engine::Vector3(-1.5f, 1.0f, 0.0f));
    FallingBall(engine::Vector3(1.5f, 1.0f, 0.0f));
    engine::SceneObject& late = FallingBall(engine::Vector3(-0.5f, 3.0f, 0.0f));

    ASSERT_TRUE(StepUntil([&] { return entity.Has<OnCollisionEnterEvent>(); }));
    // Both contacts were delivered by the time the event appeared, so the link really had to
    // choose between them.
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_NE(reports[0].Other, reports[1].Other);
    auto event = entity.Get<OnCollisionEnterEvent>();
    // The first in delivery order wins. Comparing with the log avoids assuming which slab the
    // engine reports first.
    EXPECT_EQ(event.Collider.Get(), reports[0].Other);
    EXPECT_EQ(event.Impulse, reports[0].Impulse);
    EXPECT_EQ(event.Sender.Get(), &cart);

    // Without this deletion the wait below would end at once on the old event.
    entity.Del<OnCollisionEnterEvent>();
    ASSERT_TRUE(StepUntil([&] { return entity.Has<OnCollisionEnterEvent>(); }));
    EXPECT_EQ(entity.Get<OnCollisionEnterEvent>().Collider.Get(),
              late.GetComponent<engine::Collider>());
    // Two early contacts and the late one: balls that lie still on a slab report no further
    // entries.
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(EventLinksTest, BindingAgainAddsNoSecondTracker) {
    engine::SceneObject& cart = TheScene.CreateObject("cart");
    cart.AddComponent<MonoEntity>();
    cart.AddComponent<OnChildrenCollisionsEnterMonoLink>();
    engine::SceneObject& slab = Slab(engine::Vector3(0.0f), &cart.GetTransform());
    // Binding puts a tracker on each child collider; the second call must find the one already
    // there.
    Bind(cart);
    Bind(cart);
    EXPECT_EQ(slab.GetComponents<OnChildrenCollisionsEnterMonoLink::ChildCollisionTracker>().size(),
              1u);
}

TEST_F(EventLinksTest, TheEntityTriggerNamesTheEntityOfTheLastObjectToEnter) {
    engine::SceneObject& constraint = TriggerBox(engine::Vector3(0.0f));
    constraint.AddComponent<MonoEntity>();
    constraint.AddComponent<ConstraintTagMonoLink>();
    constraint.AddComponent<OnTriggerEnterEntityMonoLink>();
    const engine::Entity constraintEntity = Bind(constraint);
    EXPECT_TRUE(constraintEntity.Has<ConstraintTag>());

    engine::SceneObject& ball = FallingBall(engine::Vector3(0.0f, 1.5f, 0.0f));
    ball.AddComponent<MonoEntity>();
    const engine::Entity ballEntity = Bind(ball);
    ASSERT_TRUE(StepUntil([&] { return constraintEntity.Has<OnTriggerEnterEntityEvent>(); }));
    auto event = constraintEntity.Get<OnTriggerEnterEntityEvent>();
    // This event names entities on both sides, where the plain trigger event carries a collider
    // and a scene object.
    EXPECT_EQ(event.SenderEntity, constraintEntity);
    EXPECT_EQ(event.OtherEntity, ballEntity);

    // Then, before any handler: an object with no MonoEntity.
    FallingBall(engine::Vector3(0.0f, 1.5f, 0.0f));
    StepFrames(40);
    // The earlier event was never deleted, so a null here shows that it was overwritten and the
    // old ball's entity did not linger.
    EXPECT_TRUE(constraintEntity.Get<OnTriggerEnterEntityEvent>().OtherEntity.IsNull());

    // A ball whose entity is gone is still named, as a dead entity.
    engine::SceneObject& scored = FallingBall(engine::Vector3(0.0f, 1.5f, 0.0f));
    scored.AddComponent<MonoEntity>();
    const engine::Entity scoredEntity = Bind(scored);
    // Destroyed before the ball reaches the trigger, while its MonoEntity keeps the old handle.
    scoredEntity.Destroy();
    StepFrames(40);
    event = constraintEntity.Get<OnTriggerEnterEntityEvent>();
    // Handles still compare equal after the entity is gone, so a handler has to ask IsAlive before
    // it uses OtherEntity.
    EXPECT_EQ(event.OtherEntity, scoredEntity);
    EXPECT_FALSE(event.OtherEntity.IsAlive());
    EXPECT_EQ(event.SenderEntity, constraintEntity);
}

}  // namespace
}  // namespace game
