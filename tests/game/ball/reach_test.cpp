// What a new player does on a phone-sized window: put a finger on the ball and pull. Every open
// top of every stack takes the ball from such a pull, the finger stays on the window, and a pull
// a thumb's width shorter or longer scores too (bench/reach_figures.md has the whole windows).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "game/services/settings_provider.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// A thumb held still while it watches the preview drifts by about this much either way.
constexpr float kThumbPixels = 8.0f;

class ReachTest : public PlayFixture {
protected:
    ReachTest() { Runtime.GetRenderer().SetDrawableSize(540, 960); }

    // A field whose stack holds `height` baskets, the ball of its top's number ready.
    void StartWithStack(int stack, int height) {
        const std::vector<int> numbers{8, 32, 128};
        std::vector<std::vector<int>> stacks(3, std::vector<int>{2});
        stacks[static_cast<std::size_t>(stack)].assign(numbers.begin(), numbers.begin() + height);
        Settings().SetMissThrows(10);
        // Every reward reached: no reward window takes the next touch.
        Settings().SetBattlePassNumber(11);
        SaveGame(stacks, numbers[static_cast<std::size_t>(height - 1)], 2);
        StartGame();
    }

    engine::Vector2 BallOnScreen() {
        return engine::Vector2(
            engine::Camera::Main(Scene())->WorldToScreenPoint(TransformOf(ReadyBall()).Position()));
    }
    // The sideways part of a pull, in pixels, that turns the throw towards the stack's ring.
    float AimingPixels(int stack) {
        const engine::Vector3 towards = RingCentre(stack) - TransformOf(ReadyBall()).Position();
        return glm::degrees(std::atan2(towards.x, towards.z)) / Data().RotationSensitivity *
               Runtime.Ui().CanvasScale();
    }

    // A finger down on the ball, pulled `downward` pixels down and sideways to aim, lifted.
    // Returns where it was lifted.
    engine::Vector2 PullFromTheBall(int stack, float downward) {
        const engine::Vector2 start = BallOnScreen();
        const engine::Vector2 end = start - engine::Vector2(AimingPixels(stack), downward);
        engine::InputFrame frame;
        frame.PointerDown = frame.PointerHeld = true;
        frame.PointerPosition = start;
        for (int i = 0; i <= 12; ++i) {
            frame.PointerPosition = start + (end - start) * (static_cast<float>(i) / 12.0f);
            Runtime.GetInput().ApplyFrame(frame);
            Frames(1);
            frame.PointerDown = false;
        }
        frame.PointerHeld = false;
        frame.PointerUp = true;
        Runtime.GetInput().ApplyFrame(frame);
        Frames(1);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
        return end;
    }
    int TopNumber(int stack) { return NumberOf(Field().GetLatestBasket(stack)); }
};

struct RowCase {
    int Height;
    // The middle of the pulls that score there, down from the ball in pixels.
    float Downward;
};

TEST_F(ReachTest, EveryOpenTopScoresFromAPullOnTheBallWithRoomForTheThumb) {
    const std::vector<RowCase> rows{{1, 50.0f}, {2, 100.0f}, {3, 185.0f}};
    for (const RowCase& row : rows) {
        for (int stack = 0; stack < 3; ++stack) {
            for (const float change : {-kThumbPixels, 0.0f, kThumbPixels}) {
                SCOPED_TRACE(testing::Message() << "height " << row.Height << ", stack " << stack
                                                << ", " << row.Downward + change << " px");
                StartWithStack(stack, row.Height);
                ASSERT_FALSE(Field().GetLatestBasket(stack).Has<CloseStackBasketTag>());
                const int top = TopNumber(stack);
                const engine::Vector2 lifted = PullFromTheBall(stack, row.Downward + change);
                EXPECT_GT(lifted.y, 0.0f) << "the finger stays on the window";
                EXPECT_GT(lifted.x, 0.0f);
                EXPECT_LT(lifted.x, 540.0f);
                Seconds(2.5f);
                EXPECT_NE(TopNumber(stack), top) << "the ball went into the top basket";
                engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
                Seconds(1.0f);
            }
        }
    }
}

}  // namespace
}  // namespace game
