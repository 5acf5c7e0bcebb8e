#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Frames of a step and a third, so the part step a world was left in shows.
constexpr float kFrame = 1.0f / 90.0f;

// A world with its own scene: a floor with pegs for a ball to bounce among.
struct Field {
    PhysicsWorld World;  // declared first: it outlives the scene's objects
    Scene Stage;
    SceneObject* Ball = nullptr;

    Field() { Stage.SetService<PhysicsWorld>(&World); }

    SceneObject& AddBall(const Vector3& position) {
        SceneObject& ball = Stage.CreateObject("ball");
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().SetRadius(0.25f);
        return ball;
    }

    void AddPegs() {
        Stage.CreateObject("floor").AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
        for (int i = 0; i < 6; ++i) {
            SceneObject& peg = Stage.CreateObject("peg");
            peg.GetTransform().SetPosition(
                {0.4f * static_cast<float>(i - 3), 1.0f + 0.3f * (i % 2), 0.05f * i});
            peg.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        }
        Ball = &AddBall({0.0f, -100.0f, 0.0f});
        Ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    }

    // Lets the ball go from the same place and speed each time.
    void Drop() {
        auto& body = *Ball->GetComponent<Rigidbody>();
        Ball->GetTransform().SetPosition({-0.1f, 3.0f, 0.0f});
        body.SetIsKinematic(false);
        body.SetVelocity({0.7f, 0.0f, 0.1f});
    }
};

std::vector<std::uint32_t> Flight(Field& field) {
    std::vector<std::uint32_t> bits;
    for (int frame = 0; frame < 240; ++frame) {
        field.World.Step(kFrame);
        const Vector3 at = field.Ball->GetTransform().Position();
        bits.insert(bits.end(),
                    {std::bit_cast<std::uint32_t>(at.x), std::bit_cast<std::uint32_t>(at.y),
                     std::bit_cast<std::uint32_t>(at.z)});
    }
    return bits;
}

// One world has played before (other balls came and went, and it was left part way into a
// step); with its clock restarted, it simulates the same drop bit for bit as a world that never
// played.
TEST(PhysicsClockTest, AWorldWhoseClockRestartedSimulatesAsANewOne) {
    Field played;
    std::vector<SceneObject*> earlier;
    for (int i = 0; i < 12; ++i) {
        earlier.push_back(&played.AddBall({0.3f * static_cast<float>(i % 4), 4.0f + i, 0.0f}));
    }
    played.AddPegs();
    for (int frame = 0; frame < 90; ++frame) {
        played.World.Step(kFrame);
    }
    played.World.Step(0.005f);
    for (SceneObject* ball : earlier) {
        played.Stage.DestroyImmediate(*ball);
    }
    played.World.RestartClock();
    played.Drop();

    Field fresh;
    fresh.AddPegs();
    fresh.World.RestartClock();
    fresh.Drop();

    EXPECT_EQ(Flight(played), Flight(fresh));
}

}  // namespace
}  // namespace engine
