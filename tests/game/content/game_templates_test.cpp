/*
 * Instantiates the ball, basket, particle and interface prefabs in a test scene and checks both
 * how they are wired and how they behave under physics. Binding ties a scene object to a fresh
 * entity, setting a mesh adds the model links, and stepping frames lets contacts appear as
 * components on the ball's entity. The helpers keep that order, so a test can read its results
 * from the returned entity. The scene, entity world and static data come from the fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/content/basket_layout.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/link_records.h"
#include "tests/game/content/content_fixture.h"

namespace game {
namespace {

namespace layout = basket_layout;

class GameTemplatesTest : public ContentFixture {
protected:
    // The object itself must carry a MonoEntity, because the lookup result is dereferenced without
    // a null check.
    engine::Entity Bind(engine::SceneObject& object) {
        const engine::Entity entity = Ecs.NewEntity();
        object.GetComponent<MonoEntity>()->Make(entity);
        return entity;
    }

    // A basket at the origin, bound and dressed in theme 0.
    engine::Entity SpawnBasket() {
        engine::SceneObject& basket = Scene().Instantiate(*StaticData->PrefabsLibrary.Basket);
        const engine::Entity entity = Bind(basket);
        const Theme theme = StaticData->ThemesLibrary[0];
        // Dressing follows binding, so the entity already exists when the mesh links are set.
        // Tests that read BasketMeshesLink depend on this call.
        basket.GetComponent<BasketMeshesMonoLink>()->SetMesh(theme.ShieldPrefab, theme.CartPrefab);
        return entity;
    }

    // A dynamic ball, as a throw leaves it.
    engine::Entity ThrowBall(const engine::Vector3& position, const engine::Vector3& velocity) {
        engine::SceneObject& ball = Scene().Instantiate(*StaticData->PrefabsLibrary.Ball);
        const engine::Entity entity = Bind(ball);
        ball.GetComponent<BallMeshMonoLink>()->SetMesh(StaticData->ThemesLibrary[0].BallPrefab);
        ball.GetTransform().SetPosition(position);
        auto& body = *ball.GetComponent<engine::Rigidbody>();
        // The ball template starts kinematic, so it is released here before it gets its velocity;
        // otherwise the simulation would not let it fall.
        body.SetIsKinematic(false);
        body.SetVelocity(velocity);
        return entity;
    }

    // Returns whether the condition held within maxFrames steps. The condition is tested before
    // stepping, so one that already holds costs no frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 180) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            StepFrames(1);
        }
        // Asking again covers the last step: with 180 frames, the loop tests before steps 1 to 180
        // and this call sees the state after step 180. A condition met early is evaluated twice,
        // so it should have no side effects.
        return done();
    }
};

TEST_F(GameTemplatesTest, BoundBallHasItsLinksAndNoModelUntilOneIsSet) {
    engine::SceneObject& ball = Scene().Instantiate(*StaticData->PrefabsLibrary.Ball);
    const engine::Entity entity = Bind(ball);
    EXPECT_EQ(ball.Layer(), Scene().GetLayers().IndexOf("Ball"));
    EXPECT_TRUE(entity.Has<BallTag>());
    EXPECT_EQ(entity.Get<TransformLink>().Transform.Get(), &ball.GetTransform());
    engine::Rigidbody* body = entity.Get<RigidbodyLink>().Rigidbody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.0f) << "the flight is the one the preview draws";
    // The link holds a general collider pointer, so the cast also checks the shape: another
    // collider type gives null and the assertion ends the test before Radius is read.
    auto* sphere = dynamic_cast<engine::SphereCollider*>(entity.Get<ColliderLink>().Collider.Get());
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.42f);
    // This has to be checked before SetMesh below, which adds the link.
    EXPECT_FALSE(entity.Has<BallMeshLink>());

    ball.GetComponent<BallMeshMonoLink>()->SetMesh(StaticData->ThemesLibrary[0].BallPrefab);
    ASSERT_TRUE(entity.Has<BallMeshLink>());
    EXPECT_NE(entity.Get<BallMeshLink>().Mesh.Get(), nullptr);
}

TEST_F(GameTemplatesTest, BoundBasketReferencesEveryPartAndItsNet) {
    const engine::Entity basket = SpawnBasket();
    EXPECT_TRUE(basket.Has<BasketTag>());
    EXPECT_TRUE(basket.Has<TransformLink>());
    const auto& references = basket.Get<BasketReferencesComponent>();
    // Assertions rather than expectations, since several of these references are dereferenced
    // further down.
    ASSERT_NE(references.Deck.Get(), nullptr);
    ASSERT_NE(references.Ring.Get(), nullptr);
    ASSERT_NE(references.GoalZone.Get(), nullptr);
    ASSERT_NE(references.NumberLabel.Get(), nullptr);
    ASSERT_NE(references.EffectRing.Get(), nullptr);
    EXPECT_TRUE(references.GoalZone->IsTrigger());
    // The goal blink takes the first material under the deck: the shield's.
    EXPECT_NE(references.Deck->Object().GetComponentInChildren<engine::MeshRenderer>(), nullptr);
    auto* flash = references.EffectRing->Object().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->Material->Transparent);
    // Zero alpha on a transparent material keeps the effect ring unseen on a freshly spawned
    // basket.
    EXPECT_EQ(flash->Material->Color.a, 0.0f);

    ASSERT_TRUE(basket.Has<BasketMeshesLink>());
    const auto& meshes = basket.Get<BasketMeshesLink>();
    EXPECT_NE(meshes.ShieldMesh.Get(), nullptr);
    EXPECT_NE(meshes.CartMesh.Get(), nullptr);
    EXPECT_NE(meshes.NetCloth.Get(), nullptr);
}

TEST_F(GameTemplatesTest, ClosingTheRingMovesOnlyItsColliderNotTheVisibleCart) {
    const engine::Entity basket = SpawnBasket();
    const auto& references = basket.Get<BasketReferencesComponent>();
    engine::SceneObject* cart = basket.Get<BasketMeshesLink>().CartMesh.Get();
    const engine::Vector3 before = cart->GetTransform().Position();
    // Were the cart parented under the ring, this 20-unit shift would carry it along and change
    // its world position. No frame is stepped in between, so exact equality is a fair comparison.
    references.Ring->SetLocalPosition({0.0f, 20.0f, 0.0f});
    EXPECT_EQ(cart->GetTransform().Position(), before);
}

TEST_F(GameTemplatesTest, BallDroppedThroughTheRingScoresInThatBasket) {
    const engine::Entity basket = SpawnBasket();
    // Released two units above the ring centre with zero velocity, so gravity alone takes it down
    // through the middle.
    const engine::Entity ball =
        ThrowBall(layout::kRingCenter + engine::Vector3(0.0f, 2.0f, 0.0f), engine::Vector3(0.0f));
    ASSERT_TRUE(StepUntil([&] { return ball.Has<GoalComponent>(); }));
    EXPECT_EQ(ball.Get<GoalComponent>().BasketEntity, basket);
    // Read on the frame where the goal first shows up, so it covers the fall up to scoring and not
    // what the ball touches later.
    EXPECT_FALSE(ball.Has<TouchBasketRingTag>()) << "a clean drop must not touch the rim";
}

TEST_F(GameTemplatesTest, BallLandingOnTheRimTouchesTheRing) {
    SpawnBasket();
    // Offsetting the centre by the major radius along x gives a point on the rim's own circle, so
    // the ball comes down on the ring instead of through the hole.
    const engine::Vector3 rim =
        layout::kRingCenter + engine::Vector3(layout::kRingMajorRadius, 0.0f, 0.0f);
    const engine::Entity ball = ThrowBall(rim + engine::Vector3(0.0f, 1.5f, 0.0f), {});
    EXPECT_TRUE(StepUntil([&] { return ball.Has<TouchBasketRingTag>(); }));
}

TEST_F(GameTemplatesTest, BallThrownAtTheShieldHitsTheDeckAndMissesTheGoal) {
    SpawnBasket();
    const engine::Vector3 start = layout::kShieldCenter + engine::Vector3(0.0f, 0.5f, -3.0f);
    // The ball starts 3 units in front of the shield centre and flies along +z at 12 units per
    // second, covering that distance in about 0.25 seconds. That is why a limit of 60 frames
    // replaces the default 180.
    const engine::Entity ball = ThrowBall(start, {0.0f, 0.0f, 12.0f});
    ASSERT_TRUE(StepUntil([&] { return ball.Has<TouchBasketDeckTag>(); }, 60));
    EXPECT_FALSE(ball.Has<GoalComponent>());
}

TEST_F(GameTemplatesTest, ParticlesWaitToBePlayed) {
    for (const engine::PrefabPtr& prefab :
         {StaticData->PrefabsLibrary.FireParticles, StaticData->PrefabsLibrary.SmokeParticles}) {
        engine::SceneObject& instance = Scene().Instantiate(*prefab);
        auto* particles = instance.GetComponent<engine::ParticleSystem>();
        // A failed assertion leaves the whole test, not just this pass of the loop; the prefab
        // name in the message tells which of the two it was.
        ASSERT_NE(particles, nullptr) << prefab->Name();
        // Idle frames come first, so a system that started by itself would have had time to emit
        // before the checks. The same instance is then played, which shows the earlier emptiness
        // was waiting and not an inability to emit.
        StepFrames(10);
        EXPECT_FALSE(particles->IsPlaying()) << prefab->Name();
        EXPECT_TRUE(particles->Particles().empty()) << prefab->Name();
        particles->Play();
        StepFrames(10);
        EXPECT_FALSE(particles->Particles().empty()) << prefab->Name();
    }
}

TEST_F(GameTemplatesTest, CrossAndPlusNumberAreUserInterfaceParts) {
    engine::SceneObject& cross = Scene().Instantiate(*StaticData->PrefabsLibrary.Cross);
    EXPECT_NE(cross.GetComponent<engine::RectTransform>(), nullptr);
    auto* image = cross.GetComponent<engine::Image>();
    // Stops the test on a missing image, because the next check reads through the pointer; the
    // label below is guarded the same way.
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->Picture, nullptr);

    engine::SceneObject& plus = Scene().Instantiate(*StaticData->PrefabsLibrary.PlusNumber);
    EXPECT_NE(plus.GetComponent<engine::RectTransform>(), nullptr);
    auto* label = plus.GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Bold);
}

}  // namespace
}  // namespace game
