/*
 * Tests spawning a template into the scene and binding the instance to a new entity in the given
 * world. The overloads differ in whether they take a pose and a parent, so one table runs them all
 * and reads the results back through the entity's link records. The remaining tests make spawning
 * fail and compare object and entity counts, to show that a refused spawn leaves no trace.
 */
#include "game/links/prefab_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/links/basket_tag_mono_link.h"
#include "game/links/transform_mono_link.h"
#include "game/records/basket_records.h"
#include "tests/game/links/link_scene_fixture.h"

namespace game {
namespace {

class PrefabFactoryTest : public LinkSceneFixture {
protected:
    PrefabFactoryTest()
        : Factory(Ecs, TheScene),
          Parent(TheScene.CreateObject("parent").GetTransform()),
          Basket(Template("Basket", [](engine::SceneObject& root) {
              // The template's own placement, local to its parent: without one the instance lands
              // at (1, 2, 3), and under Parent at x = 10 it lands at (11, 2, 3).
              root.GetTransform().SetLocalPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
              root.AddComponent<MonoEntity>();
              root.AddComponent<TransformMonoLink>();
              root.AddComponent<BasketTagMonoLink>();
          })) {
        Parent.SetPosition(engine::Vector3(10.0f, 0.0f, 0.0f));
    }

    PrefabFactory Factory;
    engine::Transform& Parent;
    engine::PrefabPtr Basket;
};

TEST_F(PrefabFactoryTest, EachOverloadPlacesTheInstanceAndBindsItToANewEntity) {
    const engine::Quaternion turned = engine::FromEuler(engine::Vector3(0.0f, 90.0f, 0.0f));
    const engine::Vector3 at(4.0f, 5.0f, 6.0f);
    struct Case {
        const char* Name;
        std::function<engine::Entity()> Spawn;
        engine::Vector3 Position;
        engine::Transform* Parent;
    };
    const Case cases[] = {
        {"own placement", [&] { return Factory.Spawn(Basket); }, {1.0f, 2.0f, 3.0f}, nullptr},
        {"under parent",
         [&] { return Factory.Spawn(Basket, Parent); },
         {11.0f, 2.0f, 3.0f},
         &Parent},
        {"at a place", [&] { return Factory.Spawn(Basket, at, turned); }, at, nullptr},
        {"at a place under parent", [&] { return Factory.Spawn(Basket, at, turned, Parent); }, at,
         &Parent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const engine::Entity entity = c.Spawn();
        ASSERT_TRUE(entity.IsAlive());
        EXPECT_EQ(entity.GetWorld(), &Ecs);
        EXPECT_TRUE(entity.Has<BasketTag>());
        engine::Transform& transform = *entity.Get<TransformLink>().Transform;
        // Follows the binding both ways: from entity to transform through the record, and back
        // from the object to the entity.
        EXPECT_EQ(transform.Object().GetComponent<MonoEntity>()->Entity(), entity);
        EXPECT_TRUE(engine::NearlyEqual(transform.Position(), c.Position));
        EXPECT_EQ(transform.Parent(), c.Parent);
        // Marks the cases given an explicit pose. The exact comparison works because those rows
        // copy the same vector, and the other two positions differ from it.
        if (c.Position == at) {
            EXPECT_TRUE(engine::NearlyEqual(transform.Rotation(), turned));
        }
    }
}

TEST_F(PrefabFactoryTest, ANullTemplateIsRefusedBeforeAnythingIsInstantiated) {
    // Taken before the failing calls, because the scene already holds the fixture's parent object.
    const std::size_t roots = TheScene.RootObjects().size();
    const std::size_t entities = Ecs.EntityCount();
    try {
        Factory.Spawn(nullptr, Parent);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The message has to name the offending argument, not just carry the right type.
        EXPECT_NE(std::string(error.what()).find("'prefab'"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Factory.Spawn(nullptr), std::invalid_argument);
    EXPECT_THROW(Factory.Spawn(nullptr, engine::Vector3(0.0f), engine::IdentityRotation()),
                 std::invalid_argument);
    EXPECT_EQ(TheScene.RootObjects().size(), roots);
    EXPECT_EQ(Parent.ChildCount(), 0);
    EXPECT_EQ(Ecs.EntityCount(), entities);
}

TEST_F(PrefabFactoryTest, ATemplateWithoutAMonoEntityIsNamedAndLeavesNothingBehind) {
    const auto plain = Template(
        "Plain box", [](engine::SceneObject& root) { root.AddComponent<TransformMonoLink>(); });
    try {
        Factory.Spawn(plain, Parent);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Plain box"), std::string::npos) << error.what();
    }
    // No frame is run before this check, so an instance waiting for deferred destruction would
    // still be counted; it has to be gone at once.
    EXPECT_EQ(Parent.ChildCount(), 0);
    EXPECT_EQ(Ecs.EntityCount(), 0u);
}

}  // namespace
}  // namespace game
