// A real window resized and minimised while balls are in flight: every thrown ball still ends
// as a goal or a miss, and every save reads back as the game held it. Needs a display (Xvfb);
// under the dummy video driver it is skipped.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/runtime/engine_runtime.h"
#include "game/autoplay/autoplay_player.h"
#include "game/records/play_tally.h"
#include "game/services/settings_provider.h"
#include "game/startup/save_check.h"
#include "tests/engine/platform/display.h"
#include "tests/support/error_lines.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

// Thrown balls that have not yet ended as a goal or a miss.
int BallsInFlight(const game::PlayTally& tally) {
    return tally.Throws - tally.Goals - tally.Misses;
}

TEST(WindowFaultsTest, ResizingAndMinimisingMidThrowLoseNoBallMissOrSave) {
    if (!engine::HasDisplay()) {
        GTEST_SKIP() << "needs a display (run under Xvfb without SDL_VIDEODRIVER=dummy)";
    }
    engine::TemporaryFolder folder;
    engine::ErrorLines errors;
    {
        engine::WindowSettings settings;
        settings.Samples = 0;
        engine::Window window(settings);
        engine::EngineRuntime runtime(&window);
        game::SaveCheck saves;
        GameSession session(runtime, folder.Path(), GameSession::DefaultAssetsFolder(),
                            GameSession::Settings{nullptr, false, &saves});
        saves.Watch(session.Startup());
        // A finish clears the balls still in flight; with ten misses in hand none comes.
        session.PlayerSettings().SetMissThrows(10);
        game::AutoplayPlayer player(session.Startup(), session.SceneContext(), session.StaticData(),
                                    runtime.Ui(), {3.0f, 5, 0});
        const std::vector<std::function<void()>> faults{
            [&] { SDL_SetWindowSize(window.Handle(), 1080, 720); },
            [&] { SDL_SetWindowSize(window.Handle(), 320, 480); },
            [&] { SDL_MinimizeWindow(window.Handle()); },
            [&] { SDL_RestoreWindow(window.Handle()); },
            [&] { SDL_SetWindowSize(window.Handle(), 540, 960); },
        };
        std::size_t faultsDone = 0;
        int lastFaultedThrow = 0;
        std::set<int> widths;
        const auto step = [&](bool play) {
            SDL_PumpEvents();
            runtime.GetInput().BeginFrame();
            runtime.GetInput().ApplyFrame(play ? player.NextFrame(kFrame) : engine::InputFrame{});
            runtime.Step(kFrame);
            widths.insert(runtime.GetRenderer().DrawableWidth());
            saves.AfterFrame(kFrame);
            window.SwapBuffers();
        };
        // One fault in the flight of each throw, cycling through them.
        for (int frame = 0; frame < 120 * 60 && session.Tally().Throws < 2 * 5; ++frame) {
            if (BallsInFlight(session.Tally()) > 0 && session.Tally().Throws != lastFaultedThrow) {
                lastFaultedThrow = session.Tally().Throws;
                faults[faultsDone++ % faults.size()]();
            }
            step(true);
        }
        // No more throws: the last ones land.
        for (int frame = 0; frame < 120 * 10 && BallsInFlight(session.Tally()) > 0; ++frame) {
            step(false);
        }
        const game::PlayTally& tally = session.Tally();
        EXPECT_GE(faultsDone, 2 * faults.size() - 1);
        EXPECT_GE(widths.size(), 3u) << "the window was never resized";
        EXPECT_EQ(tally.Throws, tally.Goals + tally.Misses) << "a ball was lost";
        EXPECT_GT(saves.SavesChecked(), 0);
    }
    EXPECT_EQ(errors.Lines(), "");
}

}  // namespace
}  // namespace app
