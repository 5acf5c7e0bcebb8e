/*
 * Checks the two ways of showing a trajectory: as child objects, one per dot, and as the points of
 * a line renderer. Both are used alike, with SetCount first and then SetPointPosition for indexes
 * below that count. The tests cover growing and shrinking, world positions, refused indexes, the
 * ring mark, and the errors raised when a template or renderer was not assigned.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/line_renderer.h"
#include "engine/runtime/engine_runtime.h"
#include "game/ui/dots_trajectory.h"
#include "game/ui/line_renderer_trajectory.h"

namespace game {
namespace {

// The builder adds nothing, because the tests look only at how many dots there are and where they
// stand.
engine::PrefabPtr DotTemplate() {
    return std::make_shared<const engine::Prefab>("dot", [](engine::SceneObject&) {});
}

class TrajectoryTest : public ::testing::Test {
protected:
    engine::EngineRuntime Runtime{nullptr};
    // Initialised from Runtime, so it has to stay declared after it.
    engine::SceneObject& Holder = Runtime.GetScene().CreateObject("trajectory");
};

TEST_F(TrajectoryTest, DotsSetCountLeavesExactlyThatManyDotChildren) {
    auto& dots = Holder.AddComponent<DotsTrajectory>();
    dots.trajectoryPointPrefab = DotTemplate();
    // A child that SetCount did not make. It must not survive: after SetCount(30) there are 30
    // children, not 31.
    Runtime.GetScene().CreateObject("stray", &Holder.GetTransform());
    // Shrinks, empties and grows again from nothing; no frame runs in between, so the child count
    // must be right at once.
    for (const int count : {30, 5, 0, 12}) {
        dots.SetCount(count);
        EXPECT_EQ(Holder.GetTransform().ChildCount(), count) << "after SetCount(" << count << ")";
    }
}

TEST_F(TrajectoryTest, DotsAreMovedToWorldPositionsUnderAMovedParent) {
    Holder.GetTransform().SetPosition({3.0f, -2.0f, 1.0f});
    // Shift and scale tell world from local positions: written as a local position, (1, 2, 3)
    // would end up at (5, 2, 7).
    Holder.GetTransform().SetLocalScale(engine::Vector3(2.0f));
    auto& dots = Holder.AddComponent<DotsTrajectory>();
    dots.trajectoryPointPrefab = DotTemplate();
    dots.SetCount(3);
    const engine::Vector3 targets[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, {-4.0f, 5.0f, 6.0f}};
    for (int i = 0; i < 3; ++i) {
        dots.SetPointPosition(i, targets[i]);
    }
    for (int i = 0; i < 3; ++i) {
        const engine::Vector3 at = Holder.GetTransform().GetChild(i).Position();
        EXPECT_NEAR(glm::distance(at, targets[i]), 0.0f, 1e-4f) << "dot " << i;
    }
    EXPECT_THROW(dots.SetPointPosition(3, {}), std::out_of_range);
}

TEST_F(TrajectoryTest, DotsWithoutATemplateSayWhatIsMissing) {
    auto& dots = Holder.AddComponent<DotsTrajectory>();
    EXPECT_THROW(dots.SetCount(3), std::logic_error);
}

TEST_F(TrajectoryTest, LineFollowsCountAndPositions) {
    auto& line = Holder.AddComponent<engine::LineRenderer>();
    auto& trajectory = Holder.AddComponent<LineRendererTrajectory>();
    trajectory.lineRenderer = &line;
    trajectory.SetCount(30);
    EXPECT_EQ(line.PositionCount(), 30);
    trajectory.SetPointPosition(29, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(line.GetPosition(29), engine::Vector3(1.0f, 2.0f, 3.0f));
    trajectory.SetCount(4);
    EXPECT_EQ(line.PositionCount(), 4);
    // Index 4 was valid while the count was 30; after shrinking, the limit is the new count.
    EXPECT_THROW(trajectory.SetPointPosition(4, {}), std::out_of_range);
}

TEST_F(TrajectoryTest, LineMarksTheRingCrossingAtThatPointOrNowhere) {
    auto& line = Holder.AddComponent<engine::LineRenderer>();
    auto& trajectory = Holder.AddComponent<LineRendererTrajectory>();
    trajectory.lineRenderer = &line;
    engine::SceneObject& mark = Runtime.GetScene().CreateObject("mark", &Holder.GetTransform());
    trajectory.RingMark = &mark.GetTransform();
    trajectory.SetCount(5);
    trajectory.SetPointPosition(3, {1.0f, 2.0f, 3.0f});
    trajectory.MarkRingCrossing(3);
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_EQ(mark.GetTransform().Position(), engine::Vector3(1.0f, 2.0f, 3.0f));
    // The two values just outside the valid range 0 to 4; either one hides the mark.
    for (const int nowhere : {-1, 5}) {
        trajectory.MarkRingCrossing(nowhere);
        EXPECT_FALSE(mark.ActiveSelf()) << nowhere;
    }
}

TEST_F(TrajectoryTest, LineWithoutARendererSaysWhatIsMissing) {
    auto& trajectory = Holder.AddComponent<LineRendererTrajectory>();
    EXPECT_THROW(trajectory.SetCount(3), std::logic_error);
}

}  // namespace
}  // namespace game
