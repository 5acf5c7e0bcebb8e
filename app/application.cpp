#include "app/application.h"

#include <SDL2/SDL.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/demo_scene.h"
#include "app/game_session.h"
#include "app/output_file.h"
#include "app/png_file.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop_driver.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/window.h"
#include "engine/runtime/engine_runtime.h"

namespace app {

namespace {

using engine::Input;
using engine::InputRecording;

constexpr int kTargetFrameRate = 120;

int UsageError(std::ostream& err, const std::string& message) {
    err << "basketball: " << message << "\nTry 'basketball --help' for more information.\n";
    return kExitUsage;
}

// One run of the game on the engine runtime, with input playback and recording and the
// screenshot of the last frame.
class GameRun {
public:
    GameRun(const Options& options, InputRecording playback, std::filesystem::path dataFolder)
        : _options(options), _playback(std::move(playback)), _dataFolder(std::move(dataFolder)) {}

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
            _recorded.Write(*_options.RecordFile);
        }
    }

private:
    engine::FrameInputHook InputHook() {
        return [this](Input& input, std::uint64_t frame) {
            if (_options.InputFile) {
                input.ApplyFrame(_playback.FrameAt(frame));
            }
            if (_options.RecordFile) {
                _recorded.Add(frame, input.CaptureFrame());
            }
        };
    }

    // What runs on the runtime: the demonstration behind --demo, else the game.
    struct Content {
        std::unique_ptr<DemoScene> Demo;
        std::unique_ptr<GameSession> Game;
    };

    Content Populate(engine::EngineRuntime& runtime) const {
        runtime.Loop().SetTargetFrameRate(kTargetFrameRate);
        if (_options.Debug) {
            runtime.EnableDebugKeys();
        }
        Content content;
        if (_options.Demo) {
            content.Demo = std::make_unique<DemoScene>(runtime);
        } else {
            content.Game = std::make_unique<GameSession>(runtime, _dataFolder,
                                                         GameSession::DefaultAssetsFolder());
        }
        return content;
    }

    void RunHeadless() {
        engine::EngineRuntime runtime(nullptr);
        const Content content = Populate(runtime);
        const std::uint64_t frames = _options.Frames > 0 ? _options.Frames : _playback.Length();
        engine::RunHeadless(runtime.Loop(), runtime.GetInput(),
                            {frames, _options.FixedDeltaSeconds, InputHook()});
        if (runtime.Loop().AbortReason()) {
            throw std::runtime_error(*runtime.Loop().AbortReason());
        }
    }

    void RunInWindow() {
        std::optional<std::string> abortReason;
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
            engine::RunDesktop(runtime.Loop(), window, runtime.GetInput(),
                               {_options.Frames, _options.FixedDeltaSeconds, InputHook()});
            abortReason = runtime.Loop().AbortReason();
        }
        SDL_Quit();
        if (abortReason) {
            throw std::runtime_error(*abortReason);
        }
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
    InputRecording _playback;
    std::filesystem::path _dataFolder;
    InputRecording _recorded;
    PixelImage _shot;
};

// The files written at the end of the run, checked before it starts.
void CheckOutputFiles(const Options& options) {
    if (options.RecordFile) {
        CheckWritable("--record", *options.RecordFile);
    }
    if (options.ScreenshotFile) {
        CheckWritable("--screenshot", *options.ScreenshotFile);
    }
}

// Made ready before anything opens, so a path that cannot be a folder stops the start at once.
std::filesystem::path DataFolderOf(const Options& options) {
    const engine::DataFolder folder =
        options.DataDir ? engine::DataFolder(*options.DataDir) : engine::DataFolder();
    return folder.Ensure();
}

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
    InputRecording playback;
    if (options.InputFile) {
        try {
            playback = InputRecording::Read(*options.InputFile);
        } catch (const std::runtime_error& error) {
            return UsageError(err, error.what());
        }
    }
    try {
        CheckOutputFiles(options);
    } catch (const std::invalid_argument& error) {
        return UsageError(err, error.what());
    }
    std::filesystem::path dataFolder;
    if (!options.Demo) {
        try {
            dataFolder = DataFolderOf(options);
        } catch (const engine::DataFolderError& error) {
            err << "basketball: " << error.what() << "\n";
            return kExitUsage;
        }
    }
    GameRun run(options, std::move(playback), dataFolder);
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
