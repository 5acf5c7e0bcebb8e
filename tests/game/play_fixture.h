#pragma once
// The authored scene with the real entry behaviour, stepped at the game's 120 frames per second
// with real Bullet physics: games are started, and balls thrown, through the same input a
// player gives.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world.h"
#include "engine/ecs/world_extensions.h"
#include "engine/input/input_frame.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/throw_planner.h"
#include "game/ball/throw_model.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/link_records.h"
#include "game/records/score_records.h"
#include "game/startup/game_startup.h"
#include "tests/game/authored_scene_fixture.h"

namespace game {

class PlayFixture : public AuthoredSceneFixture {
protected:
    static constexpr float kFrame = 1.0f / 120.0f;
    // Waits go in frames of four physics steps: the same physics, a quarter of the frames.
    static constexpr float kWaitFrame = 4.0f * kFrame;
    // Where drags start, in canvas units: the middle of the field, away from every control.
    static constexpr engine::Vector2 kDragStart{540.0f, 1250.0f};

    PlayFixture() { AddEntryBehaviour(); }

    const GameStaticData& Data() const { return StaticData->GameStaticData; }
    // The running game's world (asserts that one runs).
    engine::World& Game() {
        EXPECT_NE(Startup->InGameWorld(), nullptr);
        return *Startup->InGameWorld();
    }
    BasketField& Field() { return *Startup->GetBasketField(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime.Step(kFrame);
        }
    }
    void Seconds(float seconds) {
        for (int i = static_cast<int>(std::lround(seconds / kWaitFrame)); i > 0; --i) {
            Runtime.Step(kWaitFrame);
        }
    }

    // From the menu of a fresh start into a game whose baskets have landed and whose ball is
    // ready at the throwing spot.
    void StartGame() {
        Frames(1);
        engine::WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
        Seconds(1.2f);
    }

    template <typename... Ts>
    int Count() {
        return static_cast<int>(Game().GetFilter<Ts...>().Count());
    }

    engine::Entity ReadyBall() {
        auto& ready = Game().GetFilter<ReadyForThrowingBallTag>();
        return ready.IsEmpty() ? engine::Entity() : ready.First();
    }
    static int NumberOf(engine::Entity entity) {
        return engine::EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(entity).Number;
    }
    static engine::Transform& TransformOf(engine::Entity entity) {
        return *engine::EcsExtensionsUtilities::GetOrThrowException<TransformLink>(entity)
                    .Transform;
    }
    static const BasketReferencesComponent& ReferencesOf(engine::Entity basket) {
        return engine::EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(
            basket);
    }
    // The numbers of every stack, bottom first.
    std::vector<std::vector<int>> Stacks() { return Field().GetBasketsInStacks(); }

    // Pointer input for one frame, at a point in canvas units.
    void Pointer(bool down, bool held, bool up, engine::Vector2 canvasPoint) {
        engine::InputFrame frame;
        frame.PointerDown = down;
        frame.PointerHeld = held;
        frame.PointerUp = up;
        frame.PointerPosition = Runtime.Ui().CanvasToScreen(canvasPoint);
        Runtime.GetInput().ApplyFrame(frame);
        Frames(1);
    }

    // A finger down on the button's centre and up in the next frame, through the real input.
    void TapOn(const engine::Button& button) {
        const engine::UiLayout layout = engine::LayoutOf(button.Object());
        const engine::Vector2 centre(layout.Matrix *
                                     engine::Vector4(layout.Rect.Center(), 0.0f, 1.0f));
        Pointer(true, true, false, centre);
        Pointer(false, false, true, centre);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    }

    // A key pressed for one frame.
    void PressKey(engine::Key key) {
        engine::InputFrame frame;
        frame.KeysPressed = {key};
        Runtime.GetInput().ApplyFrame(frame);
        Frames(1);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    }

    // A finger put down in the field, dragged by touchDelta (drag units, which are canvas
    // units) over a few frames, held still a moment and lifted.
    void Drag(const engine::Vector3& touchDelta) {
        const engine::Vector2 end = kDragStart - engine::Vector2(touchDelta);
        Pointer(true, true, false, kDragStart);
        constexpr int kMoves = 12;
        for (int i = 1; i <= kMoves; ++i) {
            const float share = static_cast<float>(i) / kMoves;
            Pointer(false, true, false, kDragStart + (end - kDragStart) * share);
        }
        Pointer(false, true, false, end);
        Pointer(false, false, true, end);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    }

    engine::Vector3 RingCentre(int stack) {
        return ReferencesOf(Field().GetLatestBasket(stack)).Ring->Position();
    }
    engine::Vector3 Gravity() { return Runtime.Physics().Gravity(); }
    // Where a ball thrown from start by a drag of touchDelta is `seconds` into its flight, on
    // the path the preview draws (mass 1 and no drag).
    engine::Vector3 PreviewedFlight(const engine::Vector3& start, const engine::Vector3& touchDelta,
                                    float seconds) {
        const engine::Vector3 forward =
            ThrowModel::Aim(touchDelta, Data().RotationSensitivity) * engine::kForward;
        const float speed = ThrowModel::LaunchSpeed(Data().ThrowForceMultiplier,
                                                    ThrowModel::Magnitude(glm::length(touchDelta)));
        return ThrowModel::PreviewPoint(start, forward, speed, Gravity(), seconds) +
               engine::Vector3(0.0f, ThrowModel::kPreviewStartDrop, 0.0f);
    }

    // The drag the planner finds for the top basket of the stack (asserts that it finds one).
    engine::Vector3 DragInto(int stack) {
        const ThrowPlanner planner(Data());
        const std::optional<engine::Vector3> delta = planner.TouchDeltaFor(
            TransformOf(ReadyBall()).Position(), RingCentre(stack), Gravity());
        EXPECT_TRUE(delta.has_value()) << "no drag reaches stack " << stack;
        return delta.value_or(engine::Vector3(0.0f));
    }

    // A ball of this number that drops into the top basket of the stack, as the basket's
    // trackers report it; touched says what it hit on its way.
    engine::Entity ScoringBall(int number, int stack, bool ring = false, bool deck = false) {
        const engine::Entity ball = Game().NewEntity();
        Startup->GetPools().BallPool.Take(ball);
        ball.Replace(NumberComponent{number});
        ball.Replace(BallParticlesLink{});
        if (ring) {
            ball.Replace(TouchBasketRingTag{});
        }
        if (deck) {
            ball.Replace(TouchBasketDeckTag{});
        }
        ball.Replace(GoalComponent{Field().GetLatestBasket(stack)});
        return ball;
    }
    int Score() {
        auto& scores = Game().GetFilter<ScoreComponent>();
        return scores.IsEmpty() ? 0 : scores.First().Get<ScoreComponent>().Score;
    }

    // A saved game that the next game from the menu resumes.
    void SaveGame(std::vector<std::vector<int>> stacks, int ball = 2, int nextBall = 2,
                  int score = 0, int progress = 0) {
        SaveData data;
        data.BasketsInStacks = std::move(stacks);
        data.Score = score;
        data.Progress = progress;
        data.BallNumber = ball;
        data.NextBallNumber = nextBall;
        Saves.Save(data);
    }
};

}  // namespace game
