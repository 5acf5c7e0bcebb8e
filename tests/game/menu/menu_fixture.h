#pragma once
// The authored scene with the real entry behaviour, stepped at 60 frames per second: the menu
// systems and the button wiring live inside its application group.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/world.h"
#include "engine/ecs/world_extensions.h"
#include "engine/input/input_frame.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"
#include "game/startup/game_startup.h"
#include "tests/game/authored_scene_fixture.h"

namespace game {

class MenuFixture : public AuthoredSceneFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Adds the entry behaviour, which builds the application world and asks for the menu.
    void Start() { AddEntryBehaviour(); }

    void Frames(int count, float frame = kFrame) {
        for (int i = 0; i < count; ++i) {
            Runtime.Step(frame);
        }
    }
    void Seconds(float seconds, float frame = kFrame) {
        Frames(static_cast<int>(std::lround(seconds / frame)), frame);
    }

    // A press and release in the button's centre, through the UI system's hit test.
    void Click(const engine::Button& button) {
        const engine::UiLayout layout = engine::LayoutOf(button.Object());
        const engine::Vector4 centre =
            layout.Matrix * engine::Vector4(layout.Rect.Center(), 0.0f, 1.0f);
        const engine::Vector2 pixels = Runtime.Ui().CanvasToScreen(engine::Vector2(centre));
        engine::InputFrame frame;
        frame.PointerPosition = pixels;
        frame.PointerDown = true;
        frame.PointerHeld = true;
        Runtime.GetInput().ApplyFrame(frame);
        Frames(1);
        frame.PointerDown = false;
        frame.PointerHeld = false;
        frame.PointerUp = true;
        Runtime.GetInput().ApplyFrame(frame);
        Frames(1);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    }

    BetweenWorldsTransferor& Transferor() { return Startup->BetweenWorldsTransferor(); }
    Menu& TheMenu() const { return *Canvas().Menu; }
    InGame& TheInGame() const { return *Canvas().InGame; }
    Finish& TheFinish() const { return *Canvas().Finish; }

    template <typename T>
    static int Count(engine::World& world) {
        return static_cast<int>(world.GetFilter<T>().Count());
    }
    template <typename T>
    static std::vector<T> All(engine::World& world) {
        std::vector<T> records;
        for (auto entry : world.GetFilter<T>()) {
            records.push_back(entry.template Get<T>());
        }
        return records;
    }

    engine::Vector3 PreviewPosition() const {
        return StaticData->GameStaticData.MenuBallPreviewPosition;
    }
    // The preview ball on display (asserts that there is one).
    MonoEntity& PreviewBall() {
        MonoEntity* ball = Transferor().Ball.Get();
        EXPECT_NE(ball, nullptr);
        return *ball;
    }
    // Every ball object in the scene, parked or in use: what the pool has instantiated.
    int BallObjectsCount() {
        int count = 0;
        for (engine::SceneObject* root : Scene().RootObjects()) {
            for (MonoEntity* monoEntity : root->GetComponentsInChildren<MonoEntity>(true)) {
                count += monoEntity->Object().GetComponent<BallMeshMonoLink>() != nullptr ? 1 : 0;
            }
        }
        return count;
    }

    void SaveGame(int score) {
        SaveData data;
        data.BasketsInStacks.resize(
            static_cast<std::size_t>(StaticData->GameStaticData.StacksCount));
        data.BasketsInStacks[0] = {2, 4};
        data.Score = score;
        data.BallNumber = 2;
        data.NextBallNumber = 4;
        Saves.Save(data);
    }

    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                           float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

}  // namespace game
