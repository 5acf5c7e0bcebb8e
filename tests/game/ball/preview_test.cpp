// The aiming preview as a player reads it: where the arc comes down through a ring's height,
// and how large its dots are on a phone-sized window however far the finger goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/basket_layout.h"
#include "game/ui/trajectory_base.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class PreviewTest : public PlayFixture {
protected:
    // A finger put down in the field and pulled by touchDelta (drag units), still held.
    void Hold(const engine::Vector3& touchDelta) {
        const engine::Vector2 end = kDragStart - engine::Vector2(touchDelta);
        Pointer(true, true, false, kDragStart);
        for (int i = 1; i <= 4; ++i) {
            Pointer(false, true, false, kDragStart + (end - kDragStart) * (i / 4.0f));
        }
        Pointer(false, true, false, end);
    }
    void Release() {
        Pointer(false, false, true, kDragStart);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    }
    std::vector<engine::Transform*> Dots() {
        std::vector<engine::Transform*> dots;
        engine::Transform& root = SceneContext->trajectory->GetTransform();
        for (int i = 0; i < root.ChildCount(); ++i) {
            dots.push_back(&root.GetChild(i));
        }
        return dots;
    }
    // The dot pressed flat into the mark, or null.
    static engine::Transform* Mark(const std::vector<engine::Transform*>& dots) {
        const auto flat = std::find_if(dots.begin(), dots.end(), [](engine::Transform* dot) {
            return dot->LocalScale().x != dot->LocalScale().y;
        });
        return flat != dots.end() ? *flat : nullptr;
    }
    // How many pixels across the dot is on the window.
    float PixelsAcross(const engine::Transform& dot) {
        const engine::Camera& camera = *engine::Camera::Main(Scene());
        const auto& mesh = *dot.Object().GetComponent<engine::MeshRenderer>()->Mesh;
        float radius = 0.0f;
        for (const engine::Vector3& position : mesh.Positions) {
            radius = std::max(radius, glm::length(position));
        }
        radius *= dot.LocalScale().x;
        const engine::Vector3 up = camera.GetTransform().Up();
        const engine::Vector3 centre = camera.WorldToScreenPoint(dot.Position());
        const engine::Vector3 edge = camera.WorldToScreenPoint(dot.Position() + radius * up);
        return 2.0f * glm::length(engine::Vector2(edge - centre));
    }
};

struct MarkCase {
    const char* Name;
    // Added to the drag that drops the ball into the middle ring.
    engine::Vector3 Change;
    bool InTheRing;
};

TEST_F(PreviewTest, TheArcEndsWhereItComesDownThroughTheRingsHeightAndMarksIt) {
    // The goal comes last: it opens the reward window, which would take the next touch.
    const std::vector<MarkCase> cases{
        {"short of the ring", {0.0f, -40.0f, 0.0f}, false},
        {"over it", {0.0f, 120.0f, 0.0f}, false},
        {"into it", {0.0f, 0.0f, 0.0f}, true},
    };
    SaveGame({{0}, {0}, {0}}, 2, 2);
    StartGame();
    const engine::Vector3 ring = RingCentre(1);
    const engine::Vector3 into = DragInto(1);
    for (const MarkCase& mark : cases) {
        SCOPED_TRACE(mark.Name);
        Hold(into + mark.Change);
        ASSERT_FALSE(Game().GetFilter<BallInHandTag>().IsEmpty());
        const std::vector<engine::Transform*> dots = Dots();
        engine::Transform* flat = Mark(dots);
        ASSERT_NE(flat, nullptr);
        EXPECT_NEAR(flat->Position().y, ring.y, 1e-3f);
        const float fromCentre =
            glm::length(engine::Vector2(flat->Position().x - ring.x, flat->Position().z - ring.z));
        EXPECT_EQ(fromCentre < basket_layout::kRingMajorRadius, mark.InTheRing) << fromCentre;
        const auto after = std::find(dots.begin(), dots.end(), flat) + 1;
        EXPECT_TRUE(std::all_of(after, dots.end(), [](engine::Transform* dot) {
            return dot->LocalScale() == engine::Vector3(0.0f);
        })) << "the arc ends at the mark";
        EXPECT_GT(dots.front()->LocalScale().x, dots[dots.size() / 3]->LocalScale().x)
            << "the dots shrink along the flight";
        Release();
        Seconds(1.5f);
    }
}

// A pull as long as the window allows, in every direction, from the middle of the field.
TEST_F(PreviewTest, ALongPullNeverThrowsBehindTheCameraAndItsDotsStaySmall) {
    Runtime.GetRenderer().SetDrawableSize(540, 960);
    const std::vector<engine::Vector3> pulls{
        {0.0f, 1000.0f, 0.0f}, {0.0f, -600.0f, 0.0f},   {500.0f, 0.0f, 0.0f},
        {-500.0f, 0.0f, 0.0f}, {500.0f, 1000.0f, 0.0f},
    };
    Settings().SetMissThrows(10);
    StartGame();
    for (const engine::Vector3& pull : pulls) {
        SCOPED_TRACE(testing::Message() << pull.x << ", " << pull.y);
        const engine::Entity ball = ReadyBall();
        ASSERT_FALSE(ball.IsNull());
        Hold(pull);
        const std::vector<engine::Transform*> dots = Dots();
        for (engine::Transform* dot : dots) {
            // The mark is as wide as the ball, wherever it lies.
            if (dot != Mark(dots)) {
                EXPECT_LT(PixelsAcross(*dot), 24.0f);
            }
        }
        Release();
        const auto& body = *TransformOf(ball).Object().GetComponent<engine::Rigidbody>();
        EXPECT_GT(body.Velocity().z, 0.0f) << "away from the camera, over the field";
        Seconds(2.0f);
    }
}

}  // namespace
}  // namespace game
