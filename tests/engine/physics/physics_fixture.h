/*
 * Gives physics tests a ready scene and short helpers for building and stepping it. A test makes
 * its objects with the helpers, adds a recorder where it wants to listen, advances time, and then
 * compares the recorded strings in order. Time moves only through the stepping helpers, so results
 * do not depend on the machine's clock.
 */
#pragma once
// A scene with a physics world as its service, stepped headless at 60 frames per second, and
// a component that records the contact reports its object receives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

namespace engine {

class ContactRecorder : public Component {
public:
    std::vector<std::string> Reports;
    // Holds the impulse of the latest collision enter; exits and triggers leave it alone.
    Vector3 EnterImpulse{0.0f};
    // Set by exits as well as enters. It does not own the collider, so follow it only while that
    // collider exists.
    Collider* LastOther = nullptr;

    void OnCollisionEnter(const Collision& collision) override {
        Reports.push_back("collision enter");
        EnterImpulse = collision.Impulse;
        LastOther = collision.OtherCollider;
    }
    void OnCollisionExit(const Collision& collision) override {
        Reports.push_back("collision exit");
        LastOther = collision.OtherCollider;
    }
    void OnTriggerEnter(Collider& other) override {
        Reports.push_back("trigger enter");
        LastOther = &other;
    }
    void OnTriggerExit(Collider& other) override {
        Reports.push_back("trigger exit");
        LastOther = &other;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PhysicsTest() { scene.SetService<PhysicsWorld>(&world); }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }
    // Rounds to the nearest frame. A quotient that comes out as 89.9999 would otherwise be cut to
    // 89 frames instead of 90.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    SceneObject& Ball(const Vector3& position, float radius = 0.25f) {
        SceneObject& ball = scene.CreateObject("ball");
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        return ball;
    }

    // Has no Rigidbody, so it stays put as static geometry unless a test adds one or parents it
    // under a body.
    SceneObject& Box(const Vector3& position, const Vector3& size) {
        SceneObject& box = scene.CreateObject("box");
        box.GetTransform().SetPosition(position);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }

    // A floor whose top face is at y = 0.
    SceneObject& Floor() { return Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f)); }

    PhysicsWorld world;  // declared first: it outlives the scene's objects
    Scene scene;
};

}  // namespace engine
