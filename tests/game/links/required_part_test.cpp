/*
 * Tests the helpers that fetch a needed reference, component or link part and throw
 * MissingPartError when it is absent. What matters is the text: it must name the missing thing
 * well enough to find it in the scene, so the tests compare whole messages.
 */
#include "game/links/required_part.h"

#include <gtest/gtest.h>

#include "engine/ecs/world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/battle_pass.h"

namespace game {
namespace {

// Returns a fixed text when nothing is thrown, so a missing error shows up as a readable mismatch.
// Exceptions of other types pass through and fail the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const MissingPartError& error) {
        return error.what();
    }
    return "no MissingPartError";
}

TEST(RequiredPartTest, NamesTheMissingReferenceOrComponent) {
    engine::EngineRuntime runtime;
    engine::SceneObject& object = runtime.GetScene().CreateObject("Score Holder");
    engine::Ref<engine::Label> label;
    EXPECT_EQ(MessageOf([&] { Required(label, "InGame.Score"); }), "InGame.Score is not set");
    EXPECT_EQ(MessageOf([&] { RequiredComponent<engine::Label>(object); }),
              "The object 'Score Holder' has no Label");

    label = &object.AddComponent<engine::Label>();
    EXPECT_EQ(&Required(label, "InGame.Score"), label.Get());
    // The reference was set, but its target is now destroyed; it must read as unset and give the
    // same message as one never assigned.
    runtime.GetScene().DestroyImmediate(object);
    EXPECT_EQ(MessageOf([&] { Required(label, "InGame.Score"); }), "InGame.Score is not set");
}

// An entity's parts are read through its link records, and its scene object through them.
TEST(RequiredPartTest, NamesTheMissingLinkPartOrMonoEntity) {
    engine::EngineRuntime runtime;
    engine::SceneObject& object = runtime.GetScene().CreateObject("Bare Ball");
    engine::World world;
    const engine::Entity entity = world.NewEntity();
    // The record is present but empty, so the error is about the transform inside it. Once that is
    // filled, the next failure is the object's lack of a MonoEntity.
    entity.Replace(TransformLink{});
    EXPECT_EQ(MessageOf([&] { BoundMonoEntity(entity); }), "TransformLink.Transform is not set");

    entity.Get<TransformLink>().Transform = &object.GetTransform();
    EXPECT_EQ(&RequiredPart(entity, &TransformLink::Transform, "TransformLink.Transform"),
              &object.GetTransform());
    EXPECT_EQ(MessageOf([&] { BoundMonoEntity(entity); }),
              "The object 'Bare Ball' has no MonoEntity");
}

// A part of the scene that a behaviour needs and that is missing fails with its name.
TEST(RequiredPartTest, ABehaviourWithAMissingPartNamesIt) {
    engine::EngineRuntime runtime;
    engine::SceneObject& object = runtime.GetScene().CreateObject("Battle Pass");
    object.AddComponent<engine::RectTransform>();
    auto& track = object.AddComponent<BattlePass>();
    // The component was added with none of its references assigned, so the first one SetNumber
    // needs is reported by name.
    EXPECT_EQ(MessageOf([&] { track.SetNumber(0); }), "BattlePass.Line is not set");
}

}  // namespace
}  // namespace game
