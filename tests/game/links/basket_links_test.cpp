/*
 * Tests how a basket's links connect scene objects to its entity. The fixture builds a basket by
 * hand from a deck, a ring and a goal trigger, and binding it to an entity writes the references
 * and puts trackers on those parts. Balls are then dropped on the parts, or a collider is passed
 * straight to a tracker, and the ball's entity is inspected for the resulting tags. The last test
 * swaps the shield and cart models and follows the references to them over the end of a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/cloth.h"
#include "engine/ui/label.h"
#include "game/links/ball_tag_mono_link.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/basket_physics_events_mono_link.h"
#include "game/links/basket_tag_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "tests/game/links/link_scene_fixture.h"

namespace game {
namespace {

using Link = BasketPhysicsEventsMonoLink;

// Far enough apart that the 20-unit wide parts do not overlap.
constexpr float kDeckZ = 0.0f;
// Centres 30 apart leave a gap of 10 between neighbouring parts that are 20 wide.
constexpr float kRingZ = 30.0f;
constexpr float kGoalZ = 60.0f;

class BasketLinksTest : public LinkSceneFixture {
protected:
    // A basket as its template builds it: a wide deck, a wide ring slab and a wide goal trigger
    // side by side, their tops level, so balls can be dropped on each along x.
    BasketLinksTest() : Basket(TheScene.CreateObject("basket")) {
        Basket.AddComponent<MonoEntity>();
        Basket.AddComponent<BasketTagMonoLink>();
        auto& events = Basket.AddComponent<Link>();
        auto& meshes = Basket.AddComponent<BasketMeshesMonoLink>();
        engine::Transform& root = Basket.GetTransform();
        events.deckCollider =
            &Slab(engine::Vector3(0.0f, 0.0f, kDeckZ), &root, 20.0f).GetTransform();
        events.ringCollider =
            &Slab(engine::Vector3(0.0f, 0.0f, kRingZ), &root, 20.0f).GetTransform();
        // A box 20 high centred at y -10 has its top at 0. It is created without a parent, so it
        // is attached to the basket in the next step; the goal tracker finds its basket through
        // the parents.
        engine::SceneObject& goal = TriggerBox(engine::Vector3(0.0f, -10.0f, kGoalZ), 20.0f);
        goal.GetTransform().SetParent(&root);
        events.goalZoneTrigger = &goal.GetTransform();
        events.numberLabel = &TheScene.CreateObject("label", &root).AddComponent<engine::Label>();
        events.effectRing = &TheScene.CreateObject("effect ring", &root).GetTransform();
        meshes.shieldContainer = &TheScene.CreateObject("shield", &root).GetTransform();
        meshes.cartContainer = &TheScene.CreateObject("cart", &root).GetTransform();
    }

    // Makes a new entity on each call, so calling it twice binds the same basket again, as reuse
    // from a pool does.
    engine::Entity BindBasket() {
        const engine::Entity entity = Ecs.NewEntity();
        Basket.GetComponent<MonoEntity>()->Make(entity);
        return entity;
    }

    // A ball bound to a live entity with BallTag, above the point given.
    engine::SceneObject& Ball(const engine::Vector3& above, engine::Entity* entity = nullptr) {
        // Starts one unit above the given point so that the ball falls onto the part and causes a
        // real contact.
        engine::SceneObject& ball = FallingBall(above + engine::Vector3(0.0f, 1.0f, 0.0f));
        ball.AddComponent<MonoEntity>();
        // Added before Make, because the link writes BallTag to the entity when the object is
        // bound.
        ball.AddComponent<BallTagMonoLInk>();
        const engine::Entity bound = Ecs.NewEntity();
        ball.GetComponent<MonoEntity>()->Make(bound);
        if (entity != nullptr) {
            *entity = bound;
        }
        return ball;
    }

    Link& Events() { return *Basket.GetComponent<Link>(); }

    engine::SceneObject& Basket;
};

TEST_F(BasketLinksTest, BindingWritesTheReferencesAndPutsOneTrackerOnEachPart) {
    const engine::Entity entity = BindBasket();
    // The result is dropped on purpose: the checks below read the first entity, while the tracker
    // counts show the effect of both bindings.
    BindBasket();  // pooled baskets are bound again and again
    const auto& references = entity.Get<BasketReferencesComponent>();
    EXPECT_TRUE(entity.Has<BasketTag>());
    EXPECT_EQ(references.Deck.Get(), Events().deckCollider.Get());
    EXPECT_EQ(references.Ring.Get(), Events().ringCollider.Get());
    // The goal zone is referenced by its collider, whereas deck and ring are referenced by their
    // transforms.
    EXPECT_EQ(references.GoalZone.Get(),
              Events().goalZoneTrigger->Object().GetComponent<engine::Collider>());
    EXPECT_EQ(references.NumberLabel.Get(), Events().numberLabel.Get());
    EXPECT_EQ(references.EffectRing.Get(), Events().effectRing.Get());
    // With a second tracker on a part, one contact would be handled twice.
    EXPECT_EQ(Events().deckCollider->Object().GetComponents<Link::DeckCollisionTracker>().size(),
              1u);
    EXPECT_EQ(Events().ringCollider->Object().GetComponents<Link::RingCollisionTracker>().size(),
              1u);
    EXPECT_EQ(Events()
                  .goalZoneTrigger->Object()
                  .GetComponents<Link::GoalZoneTriggerEnterTracker>()
                  .size(),
              1u);
}

TEST_F(BasketLinksTest, ABallIsMarkedByTheDeckTheRingAndTheGoalZone) {
    const engine::Entity basket = BindBasket();
    engine::Entity onDeck;
    engine::Entity onRing;
    engine::Entity intoGoal;
    Ball(engine::Vector3(0.0f, 0.0f, kDeckZ), &onDeck);
    Ball(engine::Vector3(0.0f, 0.0f, kRingZ), &onRing);
    Ball(engine::Vector3(0.0f, 0.0f, kGoalZ), &intoGoal);
    StepFrames(60);

    EXPECT_TRUE(onDeck.Has<TouchBasketDeckTag>());
    EXPECT_FALSE(onDeck.Has<TouchBasketRingTag>());
    EXPECT_TRUE(onRing.Has<TouchBasketRingTag>());
    EXPECT_FALSE(onRing.Has<TouchBasketDeckTag>());
    ASSERT_TRUE(intoGoal.Has<GoalComponent>());
    // Deck and ring leave plain tags, but a goal also records which basket was hit.
    EXPECT_EQ(intoGoal.Get<GoalComponent>().BasketEntity, basket);
    EXPECT_FALSE(onDeck.Has<GoalComponent>());
}

TEST_F(BasketLinksTest, TrackersIgnoreWhatIsNotALiveBall) {
    BindBasket();
    // Three ways in which a ball stops counting: it is on another layer, its entity has lost
    // BallTag, or its entity is destroyed.
    const std::vector<std::function<void(engine::SceneObject & ball, engine::Entity entity)>>
        spoils = {
            [](engine::SceneObject& ball, engine::Entity) { ball.SetLayer(0); },
            [](engine::SceneObject&, engine::Entity entity) { entity.Del<BallTag>(); },
            [](engine::SceneObject&, engine::Entity entity) { entity.Destroy(); },
        };
    std::vector<engine::Entity> entities;
    // On each part the balls land at x -6, -2 and 2, and the one without a MonoEntity at 6, which
    // keeps them 4 apart and within the part's edge at 10.
    for (float z : {kDeckZ, kRingZ, kGoalZ}) {
        for (std::size_t i = 0; i < spoils.size(); ++i) {
            engine::Entity entity;
            spoils[i](Ball(engine::Vector3(-6.0f + 4.0f * i, 0.0f, z), &entity), entity);
            entities.push_back(entity);
        }
        FallingBall(engine::Vector3(6.0f, 1.0f, z));  // no MonoEntity at all
    }
    engine::LogCapture log;
    StepFrames(60);
    // An exception thrown in a physics callback ends up in the log and not in the test, so an
    // empty log is part of the proof.
    EXPECT_EQ(log.Text(), "");
    for (const engine::Entity entity : entities) {
        // The destroyed entities are asked too; Has must answer false for them.
        EXPECT_FALSE(entity.Has<TouchBasketDeckTag>());
        EXPECT_FALSE(entity.Has<TouchBasketRingTag>());
        EXPECT_FALSE(entity.Has<GoalComponent>());
    }
}

TEST_F(BasketLinksTest, AGoalZoneOutsideALiveBasketIsATemplateFault) {
    engine::Entity ball;
    // The ball hangs far above the basket and no frame is run, so the tracker gets this collider
    // only through the direct call below.
    engine::Collider& ballCollider =
        *Ball(engine::Vector3(0.0f, 100.0f, 0.0f), &ball).GetComponent<engine::Collider>();
    // The order counts. The first case needs a basket that was never bound; the second binds it
    // and then puts another MonoEntity on the goal itself, which is nearer than the basket's and
    // whose entity has no BasketTag.
    const std::vector<std::pair<const char*, std::function<void()>>> faults = {
        {"never bound", [] {}},
        {"nearest MonoEntity is no basket",
         [this] {
             BindBasket();
             Events().goalZoneTrigger->Object().AddComponent<MonoEntity>().Make(Ecs.NewEntity());
         }},
    };
    // Added by hand because binding is what normally adds it, and the first case has no binding.
    auto& goalTracker =
        Events().goalZoneTrigger->Object().AddComponent<Link::GoalZoneTriggerEnterTracker>();
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        fault();
        try {
            goalTracker.OnTriggerEnter(ballCollider);
            // ADD_FAILURE does not leave the test, so the check below and the next case still run.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "The goal zone 'trigger' is not part of a basket");
        }
        // The error must come before anything is written to the ball.
        EXPECT_FALSE(ball.Has<GoalComponent>());
    }
}

// A basket merging away (its entity destroyed at once) or parked in its pool counts no goal,
// and that is play, not a fault.
TEST_F(BasketLinksTest, AGoalZoneOfABasketWhoseEntityIsGoneIgnoresTheBall) {
    engine::Entity ball;
    engine::Collider& ballCollider =
        *Ball(engine::Vector3(0.0f, 100.0f, 0.0f), &ball).GetComponent<engine::Collider>();
    // Bound once and then destroyed, unlike a basket that was never bound, which is an error.
    BindBasket().Destroy();
    auto& goalTracker =
        Events().goalZoneTrigger->Object().AddComponent<Link::GoalZoneTriggerEnterTracker>();
    EXPECT_NO_THROW(goalTracker.OnTriggerEnter(ballCollider));
    EXPECT_FALSE(ball.Has<GoalComponent>());
}

TEST_F(BasketLinksTest, SettingTheModelsReplacesShieldAndCartAndFindsTheNet) {
    const engine::Entity entity = BindBasket();
    auto& meshes = *Basket.GetComponent<BasketMeshesMonoLink>();
    const auto shield = Template("shield", [](engine::SceneObject&) {});
    // The cloth sits on a child of the cart, so finding it takes a search below the root.
    const auto cartWithNet = Template("cart", [](engine::SceneObject& root) {
        engine::SceneObject& net = root.GetScene().CreateObject("net", &root.GetTransform());
        net.AddComponent<engine::Cloth>();
    });
    const auto bareCart = Template("bare cart", [](engine::SceneObject&) {});

    meshes.SetMesh(shield, cartWithNet);
    // This is a copy, so it has to be read again after the next SetMesh.
    auto link = entity.Get<BasketMeshesLink>();
    ASSERT_TRUE(link.ShieldMesh && link.CartMesh);
    EXPECT_EQ(link.ShieldMesh->GetTransform().Parent(), meshes.shieldContainer.Get());
    EXPECT_EQ(link.CartMesh->GetTransform().Parent(), meshes.cartContainer.Get());
    EXPECT_EQ(link.NetCloth.Get(), link.CartMesh->GetComponentInChildren<engine::Cloth>());
    EXPECT_TRUE(link.NetCloth);

    meshes.SetMesh(shield, bareCart);
    EXPECT_EQ(meshes.cartContainer->ChildCount(), 2);  // the old cart goes at the frame's end
    StepFrames(1);
    link = entity.Get<BasketMeshesLink>();
    EXPECT_EQ(meshes.shieldContainer->ChildCount(), 1);
    ASSERT_EQ(meshes.cartContainer->ChildCount(), 1);
    EXPECT_EQ(link.CartMesh.Get(), &meshes.cartContainer->GetChild(0).Object());
    // The new cart has no cloth, so the reference must be cleared and not go on pointing at the
    // old cart's net.
    EXPECT_TRUE(link.NetCloth.IsNull());

    // With a container missing, the call must fail before it changes anything. A half-finished
    // swap would show after the frame as two shields, or as a reference to a shield that has been
    // destroyed.
    meshes.cartContainer = nullptr;
    EXPECT_THROW(meshes.SetMesh(shield, bareCart), std::logic_error);
    StepFrames(1);
    EXPECT_EQ(meshes.shieldContainer->ChildCount(), 1);
    EXPECT_TRUE(entity.Get<BasketMeshesLink>().ShieldMesh);
}

}  // namespace
}  // namespace game
