#include "app/application.h"

#include <SDL2/SDL.h>

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/platform/desktop_driver.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

constexpr int kTargetFrameRate = 120;

int UsageError(std::ostream& err, const std::string& message) {
    err << "basketball: " << message << "\nTry 'basketball --help' for more information.\n";
    return kExitUsage;
}

// One run of the game: the scene, its frame loop and the input, with playback and recording.
class GameRun {
public:
    GameRun(const Options& options, std::vector<InputFrame> playback)
        : _options(options), _playback(std::move(playback)), _loop(_scene) {
        _loop.SetTargetFrameRate(kTargetFrameRate);
    }

    void Run() {
        if (_options.Headless) {
            const std::uint64_t frames = _options.Frames > 0 ? _options.Frames : _playback.size();
            RunHeadless(_loop, _input, {frames, _options.FixedDeltaSeconds, InputHook()});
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
    FrameInputHook InputHook() {
        return [this](Input& input, std::uint64_t frame) {
            if (_options.InputFile) {
                input.ApplyFrame(InputRecording::FrameAt(_playback, frame));
            }
            if (_options.RecordFile) {
                _recorded.push_back(input.CaptureFrame());
            }
        };
    }

    void RunInWindow() {
        {
            Window window{WindowSettings{}};
            RunDesktop(_loop, window, _input,
                       {_options.Frames, _options.FixedDeltaSeconds, InputHook()});
        }
        SDL_Quit();
    }

    const Options& _options;
    std::vector<InputFrame> _playback;
    std::vector<InputFrame> _recorded;
    Scene _scene;
    FrameLoop _loop;
    Input _input;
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
        Random::Shared().Seed(*options.Seed);
    }
    std::vector<InputFrame> playback;
    if (options.InputFile) {
        try {
            playback = InputRecording::Read(*options.InputFile);
        } catch (const std::runtime_error& error) {
            return UsageError(err, error.what());
        }
    }
    GameRun run(options, std::move(playback));
    int status = kExitOk;
    try {
        run.Run();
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

}  // namespace engine
