#include "app/application.h"

#include <SDL2/SDL.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/demo_scene.h"
#include "app/game_session.h"
#include "app/png_file.h"
#include "app/run_summary.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop_driver.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/window.h"
#include "engine/runtime/engine_runtime.h"
#include "game/autoplay/autoplay_player.h"

namespace app {

namespace {

using engine::Input;
using engine::InputFrame;
using engine::InputRecording;

constexpr int kTargetFrameRate = 120;
// Soak runs go through pausing and resuming too.
constexpr int kAutoplayPauseEveryThrows = 40;

int UsageError(std::ostream& err, const std::string& message) {
    err << "basketball: " << message << "\nTry 'basketball --help' for more information.\n";
    return kExitUsage;
}

// One run of the game on the engine runtime, with input playback and recording and the
// screenshot of the last frame.
class GameRun {
public:
    GameRun(const Options& options, std::vector<InputFrame> playback, std::ostream& out)
        : _options(options), _playback(std::move(playback)), _out(out) {}

    void Run() {
        if (_options.Headless) {
            RunHeadless();
        } else {
            RunInWindow();
        }
    }

    // Written however the run ended, so an interrupted run can still be replayed.
    void WriteRecording() const {
        if (_options.RecordFile) {
            InputRecording::Write(*_options.RecordFile, _recorded);
        }
    }

private:
    engine::FrameInputHook InputHook() {
        return [this](Input& input, std::uint64_t frame) {
            if (_options.InputFile) {
                input.ApplyFrame(InputRecording::FrameAt(_playback, frame));
            }
            if (_player) {
                input.ApplyFrame(_player->NextFrame(_options.FixedDeltaSeconds.value_or(
                    1.0f / static_cast<float>(kTargetFrameRate))));
            }
            if (_options.RecordFile) {
                _recorded.push_back(input.CaptureFrame());
            }
        };
    }

    // What runs on the runtime: the demonstration behind --demo, else the game.
    struct Content {
        std::unique_ptr<DemoScene> Demo;
        std::unique_ptr<GameSession> Game;
    };

    Content Populate(engine::EngineRuntime& runtime) {
        runtime.Loop().SetTargetFrameRate(kTargetFrameRate);
        Content content;
        if (_options.Demo) {
            content.Demo = std::make_unique<DemoScene>(runtime);
        } else {
            const engine::DataFolder folder =
                _options.DataDir ? engine::DataFolder(*_options.DataDir) : engine::DataFolder();
            content.Game = std::make_unique<GameSession>(runtime, folder.Path(),
                                                         GameSession::DefaultAssetsFolder());
            if (_options.Autoplay) {
                _player = std::make_unique<game::AutoplayPlayer>(
                    content.Game->Startup(), content.Game->SceneContext(),
                    content.Game->StaticData(), runtime.Ui(),
                    game::AutoplaySettings{_options.AutoplayNoiseDegrees, _options.Seed.value_or(0),
                                           kAutoplayPauseEveryThrows});
            }
        }
        return content;
    }

    // Asked before every frame: the autoplay's games are done, or it has nothing left to do.
    std::function<bool()> Until(const Content& content) {
        return [this, &content] {
            if (!_player || !content.Game) {
                return false;
            }
            if (_player->IsStuck()) {
                _stuck = true;
                return true;
            }
            return _options.Games > 0 && static_cast<std::uint64_t>(
                                             content.Game->Tally().GamesFinished) >= _options.Games;
        };
    }

    void Finish(const Content& content) {
        _player.reset();
        if (content.Game && _options.Headless) {
            _out << SummaryLine(content.Game->Tally()) << "\n";
        }
        if (_stuck) {
            throw std::runtime_error(
                "autoplay found nothing to do for " +
                std::to_string(static_cast<int>(game::AutoplayPlayer::kStuckSeconds)) + " seconds");
        }
    }

    void RunHeadless() {
        engine::EngineRuntime runtime(nullptr);
        const Content content = Populate(runtime);
        const std::uint64_t frames = _options.Frames > 0 ? _options.Frames : _playback.size();
        engine::RunHeadless(runtime.Loop(), runtime.GetInput(),
                            {frames, _options.FixedDeltaSeconds, InputHook(), Until(content)});
        Finish(content);
    }

    void RunInWindow() {
        {
            engine::Window window{engine::WindowSettings{}};
            engine::EngineRuntime runtime(&window);
            const Content content = Populate(runtime);
            if (_options.ScreenshotFile) {
                runtime.SetAfterRender(
                    [this](engine::Renderer& renderer, const engine::FrameTime& time) {
                        CaptureIfLast(renderer, time);
                    });
            }
            engine::RunDesktop(
                runtime.Loop(), window, runtime.GetInput(),
                {_options.Frames, _options.FixedDeltaSeconds, InputHook(), Until(content)});
            Finish(content);
        }
        SDL_Quit();
        if (_options.ScreenshotFile) {
            WritePng(*_options.ScreenshotFile, _shot);
        }
    }

    // The buffers are swapped after the render step, so the frame is read here. Without
    // --frames any frame may be the last one.
    void CaptureIfLast(const engine::Renderer& renderer, const engine::FrameTime& time) {
        if (_options.Frames == 0 || time.FrameCount + 1 == _options.Frames) {
            _shot = {renderer.DrawableWidth(), renderer.DrawableHeight(), renderer.ReadPixels()};
        }
    }

    const Options& _options;
    std::vector<InputFrame> _playback;
    std::ostream& _out;
    std::unique_ptr<game::AutoplayPlayer> _player;
    bool _stuck = false;
    std::vector<InputFrame> _recorded;
    PixelImage _shot;
};

}  // namespace

int RunApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.Ok()) {
        return UsageError(err, parsed.Error);
    }
    return RunApplication(parsed.Value, out, err);
}

int RunApplication(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.Help) {
        out << UsageText();
        return kExitOk;
    }
    if (options.Seed) {
        engine::Random::Shared().Seed(*options.Seed);
    }
    std::vector<InputFrame> playback;
    if (options.InputFile) {
        try {
            playback = InputRecording::Read(*options.InputFile);
        } catch (const std::runtime_error& error) {
            return UsageError(err, error.what());
        }
    }
    GameRun run(options, std::move(playback), out);
    int status = kExitOk;
    try {
        run.Run();
    } catch (const engine::DataFileError& error) {
        // A broken data file is the user's to fix, like a bad command line.
        err << "basketball: " << error.what() << "\n";
        status = kExitUsage;
    } catch (const std::exception& error) {
        err << "basketball: " << error.what() << "\n";
        status = kExitFailure;
    }
    try {
        run.WriteRecording();
    } catch (const std::exception& error) {
        err << "basketball: " << error.what() << "\n";
        status = kExitFailure;
    }
    return status;
}

}  // namespace app
