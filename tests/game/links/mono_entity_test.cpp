/*
 * Checks how binding a scene object to an ECS entity fills the entity with records that point back
 * at the object's parts. Make on a MonoEntity runs the link components of the same object in turn,
 * and each typed link writes its own record. The tests build objects by hand, bind them, and read
 * the records from the entity. They also cover binding a second time, parts that are absent, and a
 * ball's model, which is set separately after binding and replaced through deferred destruction.
 */
#include "game/links/mono_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/render/mesh_renderer.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/ball_tag_mono_link.h"
#include "game/links/collider_mono_link.h"
#include "game/links/mesh_renderer_mono_link.h"
#include "game/links/mono_link.h"
#include "game/links/renderer_mono_link.h"
#include "game/links/rigidbody_mono_link.h"
#include "game/links/scene_object_mono_link.h"
#include "game/links/transform_mono_link.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "tests/game/links/link_scene_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Notes every binding it is part of, under its name, in one shared list.
class MakeProbe : public MonoLinkBase {
public:
    // Holds a pointer to the caller's list, so that list has to outlive the last Make call on the
    // probe.
    MakeProbe(std::string name, std::vector<std::string>& calls)
        : _name(std::move(name)), _calls(&calls) {}
    void Make(engine::Entity) override { _calls->push_back(_name); }

private:
    std::string _name;
    std::vector<std::string>* _calls;
};

class MonoEntityTest : public LinkSceneFixture {
protected:
    // The ball template's links, as the game's ball carries them.
    engine::SceneObject& BallObject() {
        // FallingBall already adds the rigidbody and the sphere collider that the links below look
        // up.
        engine::SceneObject& ball = FallingBall(engine::Vector3(0.0f, 1000.0f, 0.0f));
        // Kinematic, so the ball keeps its place in the tests that step frames.
        ball.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        ball.AddComponent<MonoEntity>();
        ball.AddComponent<TransformMonoLink>();
        ball.AddComponent<RigidbodyMonoLink>();
        ball.AddComponent<ColliderMonoLink>();
        ball.AddComponent<BallTagMonoLInk>();
        ball.AddComponent<BallMeshMonoLink>();
        return ball;
    }
};

TEST_F(MonoEntityTest, BindingABallWritesItsPartsAndTagButNoModelUntilOneIsSet) {
    engine::SceneObject& ball = BallObject();
    const engine::Entity entity = Ecs.NewEntity();
    ball.GetComponent<MonoEntity>()->Make(entity);

    EXPECT_EQ(ball.GetComponent<MonoEntity>()->Entity(), entity);
    EXPECT_EQ(entity.Get<TransformLink>().Transform.Get(), &ball.GetTransform());
    EXPECT_EQ(entity.Get<RigidbodyLink>().Rigidbody.Get(), ball.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(entity.Get<ColliderLink>().Collider.Get(),
              ball.GetComponent<engine::SphereCollider>());
    EXPECT_TRUE(entity.Has<BallTag>());
    // Binding leaves the model record out altogether instead of writing one with a null reference,
    // so Has tells whether a model was set.
    EXPECT_FALSE(entity.Has<BallMeshLink>());

    const auto model = Template("model", [](engine::SceneObject&) {});
    // Called after Make, SetMesh has to reach the entity already bound: it adds the model as a
    // child of the ball and writes the record for it.
    ball.GetComponent<BallMeshMonoLink>()->SetMesh(model);
    ASSERT_EQ(ball.GetTransform().ChildCount(), 1);
    EXPECT_EQ(entity.Get<BallMeshLink>().Mesh.Get(), &ball.GetTransform().GetChild(0).Object());
}

TEST_F(MonoEntityTest, SettingAModelAgainReplacesEveryChildAtTheEndOfTheFrame) {
    engine::SceneObject& ball = BallObject();
    const engine::Entity entity = Ecs.NewEntity();
    ball.GetComponent<MonoEntity>()->Make(entity);
    auto& link = *ball.GetComponent<BallMeshMonoLink>();
    link.SetMesh(Template("old model", [](engine::SceneObject&) {}));
    // A child that SetMesh did not create. It goes as well, since the replacement clears all
    // children the ball had.
    TheScene.CreateObject("particles", &ball.GetTransform());

    link.SetMesh(Template("new model", [](engine::SceneObject&) {}));
    // The old model and the particles stay until the frame's deferred destruction.
    EXPECT_EQ(ball.GetTransform().ChildCount(), 3);
    // The record switches to the new model at once, while the old one still hangs under the ball.
    // Three children (old model, particles, new model) become one after the frame.
    EXPECT_EQ(entity.Get<BallMeshLink>().Mesh->Name(), "new model");
    StepFrames(1);
    ASSERT_EQ(ball.GetTransform().ChildCount(), 1);
    EXPECT_EQ(entity.Get<BallMeshLink>().Mesh.Get(), &ball.GetTransform().GetChild(0).Object());
}

TEST_F(MonoEntityTest, ANullModelTemplateIsRefusedBeforeTheOldModelGoes) {
    engine::SceneObject& ball = BallObject();
    const engine::Entity entity = Ecs.NewEntity();
    ball.GetComponent<MonoEntity>()->Make(entity);
    auto& link = *ball.GetComponent<BallMeshMonoLink>();
    link.SetMesh(Template("model", [](engine::SceneObject&) {}));
    EXPECT_THROW(link.SetMesh(nullptr), std::invalid_argument);
    // Destruction of a model is deferred to the end of the frame, so without this step the old
    // model would be counted below even if it had been marked to go.
    StepFrames(1);
    EXPECT_EQ(ball.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(entity.Get<BallMeshLink>().Mesh);
}

TEST_F(MonoEntityTest, BindsTheLinksOfItsOwnObjectInOrderAndNeverItself) {
    std::vector<std::string> calls;
    engine::SceneObject& object = TheScene.CreateObject("object");
    object.AddComponent<MakeProbe>("first", calls);
    auto& monoEntity = object.AddComponent<MonoEntity>();
    object.AddComponent<MakeProbe>("second", calls);
    // A second MonoEntity is skipped too: its own binding would bind the links twice.
    auto& other = object.AddComponent<MonoEntity>();
    engine::SceneObject& child = TheScene.CreateObject("child", &object.GetTransform());
    child.AddComponent<MakeProbe>("child", calls);

    const engine::Entity entity = Ecs.NewEntity();
    monoEntity.Make(entity);
    // "first" was added before the MonoEntity and "second" after it, so the order is that of the
    // components on the object, wherever the MonoEntity stands. The child's probe is absent
    // because binding does not go down the hierarchy.
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_EQ(monoEntity.Entity(), entity);
    // The second MonoEntity was passed over, so it holds no entity of its own.
    EXPECT_TRUE(other.Entity().IsNull());
}

TEST_F(MonoEntityTest, BindingAgainWritesOntoTheNewEntityAndLeavesTheOldOne) {
    engine::SceneObject& object = TheScene.CreateObject("object");
    auto& monoEntity = object.AddComponent<MonoEntity>();
    object.AddComponent<MonoLink<BasketStackIndexComponent>>().Value.StackIndex = 3;
    const engine::Entity first = Ecs.NewEntity();
    monoEntity.Make(first);
    // The link's value changes between the two bindings. The first entity must keep 3 while the
    // second gets 4, so each record is a copy made at binding time and not a view of the link.
    object.GetComponent<MonoLink<BasketStackIndexComponent>>()->Value.StackIndex = 4;
    const engine::Entity second = Ecs.NewEntity();
    monoEntity.Make(second);

    EXPECT_EQ(monoEntity.Entity(), second);
    EXPECT_EQ(first.Get<BasketStackIndexComponent>().StackIndex, 3);
    EXPECT_EQ(second.Get<BasketStackIndexComponent>().StackIndex, 4);
}

TEST_F(MonoEntityTest, TypedLinksWriteNullForAMissingPartAndTheRecordStays) {
    engine::SceneObject& bare = TheScene.CreateObject("bare");
    auto& monoEntity = bare.AddComponent<MonoEntity>();
    bare.AddComponent<ColliderMonoLink>();
    bare.AddComponent<RigidbodyMonoLink>();
    bare.AddComponent<MeshRendererMonoLink>();
    bare.AddComponent<RendererMonoLink>();
    bare.AddComponent<SceneObjectMonoLink>();
    const engine::Entity entity = Ecs.NewEntity();
    monoEntity.Make(entity);

    // GetOrThrowException needs the record to exist, so this separates a record holding a null
    // reference from no record at all.
    EXPECT_TRUE(engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(entity)
                    .Collider.IsNull());
    EXPECT_TRUE(entity.Get<RigidbodyLink>().Rigidbody.IsNull());
    EXPECT_TRUE(entity.Get<MeshRendererLink>().MeshRenderer.IsNull());
    EXPECT_TRUE(entity.Get<RendererLink>().Renderer.IsNull());
    // This link points at the object itself, so it has a value even on an object with no other
    // parts.
    EXPECT_EQ(entity.Get<SceneObjectLink>().SceneObject.Get(), &bare);

    // Added after the first binding, so the links must look their parts up afresh on each Make.
    // One component fills both records, since a MeshRenderer is also found as a Renderer.
    auto& renderer = bare.AddComponent<engine::MeshRenderer>();
    const engine::Entity again = Ecs.NewEntity();
    monoEntity.Make(again);
    EXPECT_EQ(again.Get<MeshRendererLink>().MeshRenderer.Get(), &renderer);
    EXPECT_EQ(again.Get<RendererLink>().Renderer.Get(), &renderer);
}

}  // namespace
}  // namespace game
