#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/renderer.h"
#include "tests/game/play_fixture.h"

namespace {
std::uint64_t casts = 0;
}  // namespace

// Every dynamic_cast of the program goes through here and on to the runtime's own, so a test
// can tell how many a stretch of frames makes.
namespace __cxxabiv1 {
extern "C" void* __dynamic_cast(const void* object, const __class_type_info* from,
                                const __class_type_info* to, std::ptrdiff_t hint) {
    using Cast =
        void* (*)(const void*, const __class_type_info*, const __class_type_info*, std::ptrdiff_t);
    static const auto runtimeCast = reinterpret_cast<Cast>(dlsym(RTLD_NEXT, "__dynamic_cast"));
    ++casts;
    return runtimeCast(object, from, to, hint);
}
}  // namespace __cxxabiv1

namespace game {
namespace {

// Modules learn of their objects by registration, so a frame in which nothing is added,
// removed or moved in the tree searches for nothing: it casts no component.
class SteadyFrameTest : public PlayFixture {
protected:
    // Every frame builds the 2D overlay, as a window's does and a headless one skips.
    SteadyFrameTest() {
        Runtime.SetAfterRender([this](engine::Renderer& renderer, const engine::FrameTime&) {
            const engine::Camera* camera = engine::Camera::Main(Scene());
            _overlay.Clear();
            Runtime.Ui().Draw(_overlay, renderer.DrawableWidth(), renderer.DrawableHeight(),
                              camera != nullptr ? camera->WorldToClip() : engine::Matrix4(1.0f));
        });
    }

    // The casts of `count` frames, each stepped after `input` sets up its input.
    std::uint64_t CastsOverFrames(
        int count, const std::function<void()>& input = [] {}) {
        const std::uint64_t before = casts;
        for (int i = 0; i < count; ++i) {
            input();
            Frames(1);
        }
        return casts - before;
    }
    void HoldStill(engine::Vector2 canvasPoint) {
        engine::InputFrame frame;
        frame.PointerHeld = true;
        frame.PointerPosition = Runtime.Ui().CanvasToScreen(canvasPoint);
        Runtime.GetInput().ApplyFrame(frame);
    }

private:
    engine::DrawList2D _overlay;
};

TEST_F(SteadyFrameTest, MenuIdleAimingAndFlightCastNothing) {
    Frames(240);
    EXPECT_EQ(CastsOverFrames(60), 0u) << "on the menu";

    StartGame();
    Frames(120);
    EXPECT_EQ(CastsOverFrames(60), 0u) << "with the ball waiting";

    const engine::Entity ball = ReadyBall();
    const engine::Vector2 aim = kDragStart - engine::Vector2(DragInto(0));
    Pointer(true, true, false, kDragStart);
    Pointer(false, true, false, aim);
    Frames(2);
    ASSERT_TRUE(ball.Has<BallInHandTag>());
    EXPECT_EQ(CastsOverFrames(60, [&] { HoldStill(aim); }), 0u) << "while aiming";

    Pointer(false, false, true, aim);
    Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    Frames(10);
    const engine::Vector3 launched = TransformOf(ball).Position();
    EXPECT_EQ(CastsOverFrames(30), 0u) << "with the ball in flight";
    EXPECT_GT(TransformOf(ball).Position().z, launched.z + 1.0f) << "the ball flew";
}

}  // namespace
}  // namespace game
