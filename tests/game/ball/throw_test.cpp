#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/ball/throw_model.h"
#include "game/ui/dots_trajectory.h"
#include "game/ui/in_game.h"
#include "game/ui/line_renderer_trajectory.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class ThrowTest : public PlayFixture {
protected:
    float FieldOfView() { return engine::Camera::Main(Scene())->FieldOfView; }
    bool PreviewShown() { return SceneContext->trajectory->Object().ActiveSelf(); }
    // Where the preview's points are drawn now, in either of its looks.
    std::vector<engine::Vector3> DrawnPoints() {
        std::vector<engine::Vector3> points;
        TrajectoryBase* trajectory = SceneContext->trajectory.Get();
        if (auto* dots = dynamic_cast<DotsTrajectory*>(trajectory)) {
            const engine::Transform& row = dots->GetTransform();
            for (int i = 0; i < row.ChildCount(); ++i) {
                points.push_back(row.GetChild(i).Position());
            }
        } else if (auto* line = dynamic_cast<LineRendererTrajectory*>(trajectory)) {
            for (int i = 0; i < line->lineRenderer->PositionCount(); ++i) {
                points.push_back(line->lineRenderer->GetPosition(i));
            }
        }
        return points;
    }
};

TEST_F(ThrowTest, ADragPicksTheBallUpShowsThePreviewAndLettingGoThrowsIt) {
    StartGame();
    const engine::Entity ball = ReadyBall();
    ASSERT_FALSE(ball.IsNull());
    // The finger ends 300 below its start, yet TouchDelta.y is expected to be +300: the delta is
    // start minus end, so pulling down aims up.
    const engine::Vector3 end = engine::Vector3(kDragStart, 0.0f) - engine::Vector3(0, 300, 0);
    Pointer(true, true, false, kDragStart);
    EXPECT_TRUE(ball.Has<BallInHandTag>());
    Pointer(false, true, false, engine::Vector2(end));
    Seconds(1.0f);
    EXPECT_TRUE(PreviewShown());
    EXPECT_NEAR(FieldOfView(), 72.0f, 0.01f);
    const auto& input = Game().GetFilter<InputDataComponent>().First().Get<InputDataComponent>();
    EXPECT_NEAR(input.TouchDelta.y, 300.0f, 0.5f);
    EXPECT_NEAR(input.TouchToBallMagnitude, 2300.0f, 0.5f);

    Pointer(false, false, true, engine::Vector2(end));
    EXPECT_FALSE(ball.Has<ReadyForThrowingBallTag>());
    EXPECT_FALSE(ball.Has<BallInHandTag>());
    // The body must stop being kinematic on release, or physics would not move the ball.
    EXPECT_FALSE(TransformOf(ball).Object().GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(Tally.Throws, 1);
    EXPECT_EQ(Haptics.Requests().back(),
              engine::RecordingHaptics::Request(engine::HapticType::SoftImpact));
    Seconds(1.0f);
    EXPECT_FALSE(PreviewShown());
    EXPECT_NEAR(FieldOfView(), 70.0f, 0.01f);
    EXPECT_EQ(Count<NextBallTag>(), 1) << "the next ball was asked for";
}

TEST_F(ThrowTest, ATouchThatStartsOnAButtonNeverPicksTheBallUp) {
    StartGame();
    const engine::Entity ball = ReadyBall();
    const engine::UiLayout layout = engine::LayoutOf(Canvas().InGame->ShowADButton->Object());
    // The layout matrix takes the centre of the button's own rect into the canvas space that the
    // pointer calls use.
    const engine::Vector4 button = layout.Matrix * engine::Vector4(layout.Rect.Center(), 0, 1);
    Pointer(true, true, false, engine::Vector2(button));
    // The finger slides to the spot where the drag test picks the ball up, so only the place of
    // the press can explain the refusal.
    Pointer(false, true, false, kDragStart);
    Pointer(false, false, true, kDragStart);
    EXPECT_FALSE(ball.Has<BallInHandTag>());
    EXPECT_TRUE(ball.Has<ReadyForThrowingBallTag>());
    EXPECT_EQ(Tally.Throws, 0);
}

// Mass 1 and no drag: the real Bullet flight follows the preview the player was shown.
TEST_F(ThrowTest, TheBallFliesThePathThePreviewDrew) {
    StartGame();
    const engine::Entity ball = ReadyBall();
    engine::Transform& transform = TransformOf(ball);
    const engine::Vector3 start = transform.Position();
    const engine::Vector3 delta(40.0f, 420.0f, 0.0f);
    Drag(delta);
    const float flight = 0.5f;
    Seconds(flight);
    EXPECT_LT(glm::length(transform.Position() - PreviewedFlight(start, delta, flight)), 0.1f);
}

// The points drawn in the frame of the throw are where the real ball then is, one point each
// spacing into its flight and the first at the throw, each the preview's drop below its centre.
TEST_F(ThrowTest, TheBallFliesThroughThePointsThePreviewDrew) {
    StartGame();
    engine::Transform& ball = TransformOf(ReadyBall());
    const engine::Vector2 end = kDragStart - engine::Vector2(40.0f, 420.0f);
    Pointer(true, true, false, kDragStart);
    Pointer(false, true, false, end);
    Pointer(false, true, false, end);
    Pointer(false, false, true, end);
    Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    const std::vector<engine::Vector3> drawn = DrawnPoints();
    ASSERT_GE(drawn.size(), 10u);
    const int framesApart =
        static_cast<int>(std::lround(ThrowModel::kPreviewPointSpacing / kFrame));
    const engine::Vector3 drop(0.0f, ThrowModel::kPreviewStartDrop, 0.0f);
    for (std::size_t point = 0; point < 10; ++point) {
        EXPECT_LT(glm::distance(ball.Position() - drop, drawn[point]), 0.1f) << "point " << point;
        Frames(framesApart);
    }
}

// The first ball of a game is ready while it still flies to its spot; a drag made then aims and
// throws as one made once it has landed there.
TEST_F(ThrowTest, TheSameDragThrowsTheSameWayHoweverSoonItStarts) {
    const engine::Vector2 end = kDragStart - engine::Vector2(60.0f, 300.0f);
    std::vector<engine::Vector3> firstPreview;
    engine::Vector3 firstFlight(0.0f);
    for (const int framesAfterStart : {150, 3, 12}) {
        SCOPED_TRACE(framesAfterStart);
        Frames(1);
        engine::WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
        Frames(framesAfterStart);
        const engine::Entity ball = ReadyBall();
        ASSERT_FALSE(ball.IsNull());
        Pointer(true, true, false, kDragStart);
        for (int i = 1; i <= 4; ++i) {
            Pointer(false, true, false, kDragStart + (end - kDragStart) * (i / 4.0f));
        }
        // Up to where it comes down through a ring's height: the baskets may still drop in.
        std::vector<engine::Vector3> preview;
        const engine::Transform& dots = SceneContext->trajectory->GetTransform();
        for (int i = 0; i < dots.ChildCount(); ++i) {
            const engine::Vector3 scale = dots.GetChild(i).LocalScale();
            if (scale.x != scale.y) {
                break;
            }
            preview.push_back(dots.GetChild(i).Position());
        }
        Pointer(false, false, true, end);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
        Frames(30);
        const engine::Vector3 flight = TransformOf(ball).Position();
        if (firstPreview.empty()) {
            firstPreview = preview;
            firstFlight = flight;
        }
        ASSERT_GT(preview.size(), 5u);
        for (std::size_t i = 0; i < std::min(preview.size(), firstPreview.size()); ++i) {
            EXPECT_LT(glm::distance(preview[i], firstPreview[i]), 1e-3f) << "preview point " << i;
        }
        EXPECT_LT(glm::distance(flight, firstFlight), 1e-3f) << "a quarter second into the flight";
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.5f);
    }
}

// A thumb-length drag, as the planner finds it, drops a real ball into the top basket of the
// outer and middle stacks at the lowest and the highest height a stack still takes balls.
TEST_F(ThrowTest, APlannedDragScoresInTopBasketsOfEveryHeight) {
    for (const auto& [stack, height] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, 3}}) {
        std::vector<std::vector<int>> stacks(3, std::vector<int>{2});
        stacks[stack] = {64, 32, 16};
        // Cutting from the top keeps the order: height 1 leaves {64} and height 3 leaves {64, 32,
        // 16}. The numbers differ, so no baskets merge before the throw.
        stacks[stack].resize(static_cast<std::size_t>(height));
        SaveGame(stacks, 4, 2);
        StartGame();
        const engine::Vector3 delta = DragInto(stack);
        // A thumb drags about two fifths of the screen height.
        EXPECT_LE(glm::length(delta), 0.4f * 1920.0f);
        // The tally runs on through all three rounds, so each goal is counted from here.
        const int goals = Tally.Goals;
        Drag(delta);
        Seconds(2.5f);
        EXPECT_EQ(Tally.Goals, goals + 1) << "stack " << stack << " height " << height;
        // Pausing ends this game, so the next round can start from its own save.
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace game
