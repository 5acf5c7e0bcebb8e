#pragma once
// A real scene with a Bullet world, stepped headless through the frame loop at 60 frames a
// second, an ECS world to bind objects to, and the layer the basket trackers look for.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ecs/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

namespace game {

class LinkSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LinkSceneFixture() : Loop(TheScene) {
        TheScene.SetService<engine::PhysicsWorld>(&Physics);
        TheScene.SetService<engine::FrameLoop>(&Loop);
        Loop.SetStep(engine::FrameStep::Physics,
                     [this](const engine::FrameTime& time) { Physics.Step(time.DeltaTime); });
        BallLayer = TheScene.GetLayers().Add("Ball");
    }

    ~LinkSceneFixture() override {
        for (auto roots = TheScene.RootObjects(); !roots.empty(); roots = TheScene.RootObjects()) {
            TheScene.DestroyImmediate(*roots.front());
        }
        TheScene.SetService<engine::FrameLoop>(nullptr);
        TheScene.SetService<engine::PhysicsWorld>(nullptr);
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _time += kFrame;
            Loop.RunFrame(kFrame, _time);
        }
    }

    // Steps until done() holds, at most maxFrames; returns whether it came true.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            StepFrames(1);
        }
        return done();
    }

    static engine::PrefabPtr Template(std::string name, engine::Prefab::Builder builder) {
        return std::make_shared<const engine::Prefab>(std::move(name), std::move(builder));
    }

    // A dynamic sphere on the "Ball" layer.
    engine::SceneObject& FallingBall(const engine::Vector3& position, float radius = 0.2f) {
        engine::SceneObject& ball = TheScene.CreateObject("ball");
        ball.SetLayer(BallLayer);
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<engine::Rigidbody>();
        ball.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return ball;
    }

    // A static box whose top face is at the given height.
    engine::SceneObject& Slab(const engine::Vector3& topCenter, engine::Transform* parent = nullptr,
                              float size = 1.0f) {
        engine::SceneObject& slab = TheScene.CreateObject("slab", parent);
        slab.GetTransform().SetPosition(topCenter - engine::Vector3(0.0f, 0.1f, 0.0f));
        slab.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(size, 0.2f, size));
        return slab;
    }

    // A static trigger box centred on position.
    engine::SceneObject& TriggerBox(const engine::Vector3& position, float size = 1.0f) {
        engine::SceneObject& zone = TheScene.CreateObject("trigger");
        zone.GetTransform().SetPosition(position);
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.SetSize(engine::Vector3(size));
        box.SetIsTrigger(true);
        return zone;
    }

    // Declared before the scene: the world outlives the objects registered in it.
    engine::PhysicsWorld Physics;
    engine::Scene TheScene;
    engine::FrameLoop Loop;
    engine::World Ecs;
    int BallLayer = 0;

private:
    double _time = 0.0;
};

}  // namespace game
