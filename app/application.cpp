#include "app/application.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/best_game_keeper.h"
#include "app/best_game_watch.h"
#include "app/demo_scene.h"
#include "app/game_session.h"
#include "app/product.h"
#include "app/run_summary.h"
#include "app/self_check.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/frame_time_grid.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/output_file.h"
#include "engine/platform/platform.h"
#include "engine/render/png_file.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/canvas.h"
#include "game/autoplay/autoplay_player.h"
#include "game/content/sound_bank.h"
#include "game/services/sound_effects.h"
#include "game/startup/game_startup.h"
#include "game/ui/scene_reloader.h"

namespace app {

namespace {

using engine::Input;
using engine::InputRecording;

constexpr int kTargetFrameRate = game::GameStartup::kTargetFrameRate;
// The smallest window shows the canvas at a quarter of its reference size, where the smallest
// text of the screens (40 units) is still 10 pixels high.
constexpr float kSmallestCanvasScale = 0.25f;
// Soak runs go through pausing and resuming too.
constexpr int kAutoplayPauseEveryThrows = 40;

int UsageError(std::ostream& err, const std::string& message) {
    err << kProgramName << ": " << message << "\nTry '" << kProgramName
        << " --help' for more information.\n";
    return kExitUsage;
}

// One run of the game on the engine runtime, with input playback and recording and the
// screenshot of the last frame. It holds all it uses, since a browser runs the frames of a
// windowed run after the call that started them has returned.
class GameRun : public std::enable_shared_from_this<GameRun> {
public:
    GameRun(Options options, InputRecording playback, std::uint32_t seed,
            std::filesystem::path dataFolder, game::SaveObserver* saves, std::ostream& out,
            std::ostream& err)
        : _options(std::move(options)),
          _playback(std::move(playback)),
          _dataFolder(std::move(dataFolder)),
          _saves(saves),
          _out(out),
          _err(err) {
        _recorded.SetSeed(seed);
    }

    // The exit status; kExitOk when the run goes on in a browser's frames.
    int Start() {
        if (_options.Headless) {
            return Conclude(Attempt([this] { RunHeadless(); }));
        }
        const int status = Attempt([this] { OpenWindow(); });
        if (status != kExitOk) {
            _window.reset();
            return Conclude(status);
        }
        engine::WindowRun run{
            {_options.Frames, FrameSeconds(), InputHook(_window->Runtime), Until()},
            [this](engine::DesktopRunEnd) { return EndInWindow(kExitOk); },
            shared_from_this()};
        int ended = kExitOk;
        // What throws past the frame's guards (a scene rebuilt between frames) ends the run.
        const int thrown = Attempt([&] {
            ended = _window->Media
                        .RunFrames(_window->Runtime.Loop(), *_window->View,
                                   _window->Runtime.GetInput(), std::move(run))
                        .value_or(kExitOk);
        });
        return thrown == kExitOk ? ended : EndInWindow(thrown);
    }

private:
    engine::FrameInputHook InputHook(engine::EngineRuntime& runtime) {
        return [this, &runtime](Input& input, std::uint64_t frame, float& deltaSeconds) {
            // Between two frames, so nothing of the old scene is running.
            if (_reloader.Requested) {
                _reloader.Requested = false;
                _content = {};
                _content = Populate(runtime);
            }
            if (_content.Watch && _content.Watch->BetweenFrames(input.CaptureFrame())) {
                // The frame is the watch's: the waiting scene sees none of its input.
                input.BeginFrame();
                return;
            }
            const engine::ViewSize view = RunningView(runtime);
            deltaSeconds = FrameTime(frame, deltaSeconds);
            if (_options.InputFile) {
                input.ApplyFrame(_playback.FrameAt(frame, view));
            }
            if (_content.Check) {
                _content.Check->AfterFrame(deltaSeconds);
            }
            if (_content.Player) {
                input.ApplyFrame(_content.Player->NextFrame(deltaSeconds));
            }
            KeepFrame(frame, input, view, deltaSeconds);
        };
    }

    // The frame's input and time, for the run's recording and the game's.
    void KeepFrame(std::uint64_t frame, const Input& input, engine::ViewSize view,
                   float deltaSeconds) {
        if (_options.RecordFile) {
            Record(frame, input.CaptureFrame(), view, deltaSeconds);
        }
        if (_content.Keeper) {
            _content.Keeper->Frame(input, deltaSeconds, view);
        }
    }

    // The time a replay keeps, else the driver's: fixed, or measured and laid on the grid.
    float FrameTime(std::uint64_t frame, float driven) {
        if (const std::optional<float> replayed = _playback.FrameSecondsAt(frame)) {
            return *replayed;
        }
        return FrameSeconds() ? driven : _measured.Next(driven);
    }

    // The autoplay player plans its moves in frames of a known length, so it plays in fixed
    // frames even when none are asked for: a measured frame would make each run, and a window
    // and a headless run, play differently.
    std::optional<float> FrameSeconds() const {
        if (_options.FixedDeltaSeconds || !_options.Autoplay) {
            return _options.FixedDeltaSeconds;
        }
        return 1.0f / static_cast<float>(kTargetFrameRate);
    }

    static engine::ViewSize RunningView(engine::EngineRuntime& runtime) {
        return {runtime.GetRenderer().DrawableWidth(), runtime.GetRenderer().DrawableHeight()};
    }

    // Kept in the view the recording started in, should the window change size on the way.
    void Record(std::uint64_t frame, const engine::InputFrame& captured, engine::ViewSize view,
                float deltaSeconds) {
        if (!_recorded.View() && view.Width > 0 && view.Height > 0) {
            _recorded.SetView(view);
        }
        _recorded.Add(frame, engine::ScaledToView(captured, view, _recorded.View().value_or(view)));
        _recorded.AddFrameTime(frame, deltaSeconds);
        _recorded.SetLength(frame + 1);
    }

    // What runs on the runtime: the demonstration behind --demo, else the game.
    struct Content {
        // Watch Game, so they go last.
        std::unique_ptr<SelfCheck> Check;
        std::unique_ptr<BestGameKeeper> Keeper;
        std::unique_ptr<DemoScene> Demo;
        std::unique_ptr<GameSession> Game;
        // Returns to Game, so it goes before.
        std::unique_ptr<BestGameWatch> Watch;
        // Plays on Game, so it goes first.
        std::unique_ptr<game::AutoplayPlayer> Player;
    };

    // Sound for a windowed run: the device and the synthesised effects the sessions play on
    // it; without a device the game is silent.
    struct SoundScope {
        std::unique_ptr<engine::SdlAudioOutput> Output;
        game::SoundBank Bank;
        engine::EngineRuntime& Runtime;

        SoundScope(engine::Platform& platform, engine::EngineRuntime& runtime)
            : Output(platform.OpenAudio()), Runtime(runtime) {
            if (Output) {
                Bank = game::BuildSoundBank(Output->SampleRate());
                Runtime.SetAudio(Output.get());
            }
        }
        ~SoundScope() { Runtime.SetAudio(nullptr); }
    };

    // The content goes before the runtime it lives on, however the run ends.
    struct ContentScope {
        Content& Held;
        explicit ContentScope(Content& held) : Held(held) {}
        ~ContentScope() { Held = {}; }
    };

    // What a windowed run holds while its frames go on; it goes in the reverse order.
    struct WindowScope {
        engine::Platform Media;
        std::unique_ptr<engine::Window> View;
        engine::EngineRuntime Runtime;
        SoundScope Sound;
        ContentScope Scope;

        WindowScope(const engine::WindowSettings& settings, Content& content)
            : View(Media.OpenWindow(settings)),
              Runtime(View.get()),
              Sound(Media, Runtime),
              Scope(content) {}
    };

    // The restart button's reload: the game is rebuilt on the same runtime before the next frame.
    struct DeferredReloader : game::SceneReloader {
        bool Requested = false;
        void ReloadActiveScene() override { Requested = true; }
    };

    Content Populate(engine::EngineRuntime& runtime) {
        runtime.Loop().SetTargetFrameRate(kTargetFrameRate);
        if (_options.Debug) {
            runtime.EnableDebugKeys();
        }
        Content content;
        if (_options.Demo) {
            content.Demo = std::make_unique<DemoScene>(runtime);
        } else {
            AddGame(runtime, content);
        }
        return content;
    }

    // The game, with what watches it and what plays it.
    void AddGame(engine::EngineRuntime& runtime, Content& content) {
        if (_options.SelfCheck) {
            content.Check = std::make_unique<SelfCheck>(_out);
        }
        content.Keeper = std::make_unique<BestGameKeeper>(_dataFolder);
        GameSession::Settings settings;
        if (_window && _window->Sound.Output) {
            settings.Audio = _window->Sound.Output.get();
            settings.Bank = &_window->Sound.Bank;
        }
        if (WatchesBestGame()) {
            content.Watch = std::make_unique<BestGameWatch>(
                runtime, _window->View.get(), *content.Keeper, settings.Audio, settings.Bank);
        }
        settings.Reloader = &_reloader;
        settings.Debug = _options.Debug;
        settings.Saves = content.Check ? content.Check->Saves() : _saves;
        settings.Games = content.Keeper.get();
        settings.Replay = content.Watch.get();
        content.Game = std::make_unique<GameSession>(runtime, _dataFolder,
                                                     GameSession::DefaultAssetsFolder(), settings);
        content.Keeper->Watch(*content.Game);
        if (content.Watch) {
            content.Watch->Attach(*content.Game);
        }
        if (content.Check) {
            content.Check->Watch(*content.Game, runtime);
        }
        if (_options.Autoplay) {
            content.Player = std::make_unique<game::AutoplayPlayer>(
                content.Game->Startup(), content.Game->SceneContext(), content.Game->StaticData(),
                runtime.Ui(),
                game::AutoplaySettings{_options.AutoplayNoiseDegrees, _options.Seed.value_or(0),
                                       kAutoplayPauseEveryThrows});
        }
    }

    // A player's own windowed run: one that records, replays or plays itself keeps its input
    // the game's alone.
    bool WatchesBestGame() const {
        return _window && !_options.RecordFile && !_options.InputFile && !_options.Autoplay;
    }

    // Asked before every frame: the autoplay's games are done, or it has nothing left to do.
    std::function<bool()> Until() {
        return [this] {
            if (!_content.Player || !_content.Game) {
                return false;
            }
            if (_content.Player->IsStuck()) {
                _stuck = true;
                return true;
            }
            return _options.Games > 0 &&
                   static_cast<std::uint64_t>(_content.Game->Tally().GamesFinished) >=
                       _options.Games;
        };
    }

    void Finish() {
        _content.Player.reset();
        if (_content.Check) {
            _content.Check->ReportFinishedGames();
        }
        if (_content.Game && _options.Headless) {
            _out << SummaryLine(_content.Game->Tally()) << "\n";
        }
        if (_stuck) {
            throw std::runtime_error(
                "autoplay found nothing to do for " +
                std::to_string(static_cast<int>(game::AutoplayPlayer::kStuckSeconds)) + " seconds");
        }
    }

    void RunHeadless() {
        engine::EngineRuntime runtime(nullptr);
        runtime.GetRenderer().SetDrawableSize(DefaultView().Width, DefaultView().Height);
        const ContentScope scope(_content);
        _content = Populate(runtime);
        const std::uint64_t frames = _options.Frames > 0 ? _options.Frames : _playback.Length();
        // A replay without an event has no frame to play, and 0 frames would never end.
        if (frames > 0 || !_options.InputFile) {
            engine::RunHeadless(runtime.Loop(), runtime.GetInput(),
                                {frames, FrameSeconds(), InputHook(runtime), Until()});
        }
        if (runtime.Loop().AbortReason()) {
            throw std::runtime_error(*runtime.Loop().AbortReason());
        }
        Finish();
    }

    void OpenWindow() {
        engine::WindowSettings settings;
        settings.Title = kProductName;
        settings.MinWidth =
            static_cast<int>(engine::Canvas::kReferenceResolution.x * kSmallestCanvasScale);
        settings.MinHeight =
            static_cast<int>(engine::Canvas::kReferenceResolution.y * kSmallestCanvasScale);
        _window = std::make_unique<WindowScope>(settings, _content);
        _content = Populate(_window->Runtime);
        if (_options.ScreenshotFile) {
            _window->Runtime.SetAfterRender(
                [this](engine::Renderer& renderer, const engine::FrameTime& time) {
                    CaptureIfLast(renderer, time);
                });
        }
    }

    // After the last frame, or with the status of what ended the run early.
    int EndInWindow(int status) {
        const std::optional<std::string> abortReason = _window->Runtime.Loop().AbortReason();
        if (status == kExitOk) {
            status = abortReason ? Failed(*abortReason) : Attempt([this] { Finish(); });
        }
        _window.reset();
        if (status == kExitOk && _options.ScreenshotFile) {
            status = Attempt([this] { engine::WritePng(*_options.ScreenshotFile, _shot); });
        }
        return Conclude(status);
    }

    // Runs a step of the run; an error is reported, and its exit status returned.
    int Attempt(const std::function<void()>& step) {
        try {
            step();
        } catch (const engine::DataFileError& error) {
            // A broken data file is the user's to fix, like a bad command line.
            _err << kProgramName << ": " << error.what() << "\n";
            return kExitUsage;
        } catch (const std::exception& error) {
            return Failed(error.what());
        }
        return kExitOk;
    }

    int Failed(const std::string& reason) {
        _err << kProgramName << ": " << reason << "\n";
        return kExitFailure;
    }

    // The recording is written however the run ended, so an interrupted run can be replayed.
    int Conclude(int status) {
        if (!_options.RecordFile) {
            return status;
        }
        const int written =
            Attempt([this] { _recorded.Write(*_options.RecordFile, RecordingFormat()); });
        return written == kExitOk ? status : kExitFailure;
    }

    // The buffers are swapped after the render step, so the frame is read here. Without
    // --frames any frame may be the last one.
    void CaptureIfLast(const engine::Renderer& renderer, const engine::FrameTime& time) {
        if (_options.Frames == 0 || time.FrameCount + 1 == _options.Frames) {
            _shot = {renderer.DrawableWidth(), renderer.DrawableHeight(), renderer.ReadPixels()};
        }
    }

    const Options _options;
    DeferredReloader _reloader;
    Content _content;
    InputRecording _playback;
    std::filesystem::path _dataFolder;
    // Told of the games' saves in place of a self-check; null: nobody.
    game::SaveObserver* _saves;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<WindowScope> _window;
    bool _stuck = false;
    InputRecording _recorded;
    engine::FrameTimeGrid _measured;
    engine::PixelImage _shot;
};

// The files written at the end of the run, checked before it starts.
void CheckOutputFiles(const Options& options) {
    if (options.RecordFile) {
        engine::CheckWritable("--record", *options.RecordFile);
    }
    if (options.ScreenshotFile) {
        engine::CheckWritable("--screenshot", *options.ScreenshotFile);
    }
}

// Made ready before anything opens, so a path that cannot be a folder stops the start at once.
std::filesystem::path DataFolderOf(const Options& options) {
    return engine::DataFolder(
               engine::ChooseDataFolder(options.DataDir, kDataFolderName, kEarlierDataFolderName))
        .Ensure();
}

}  // namespace

int RunApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   game::SaveObserver* saves) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.Ok()) {
        return UsageError(err, parsed.Error);
    }
    return RunApplication(parsed.Value, out, err, saves);
}

int RunApplication(const Options& options, std::ostream& out, std::ostream& err,
                   game::SaveObserver* saves) {
    if (saves != nullptr && options.SelfCheck) {
        throw std::logic_error("RunApplication: a save observer and --self-check both watch saves");
    }
    if (options.Help) {
        out << UsageText();
        return kExitOk;
    }
    InputRecording playback;
    if (options.InputFile) {
        try {
            playback = InputRecording::Read(*options.InputFile, RecordingFormat());
        } catch (const std::runtime_error& error) {
            return UsageError(err, error.what());
        }
    }
    // A replay plays with the seed its run had.
    const std::uint32_t seed =
        playback.Seed().value_or(options.Seed.value_or(engine::Random::kDefaultSeed));
    engine::Random::Shared().Seed(seed);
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
            err << kProgramName << ": " << error.what() << "\n";
            return kExitUsage;
        }
    }
    return std::make_shared<GameRun>(options, std::move(playback), seed, dataFolder, saves, out,
                                     err)
        ->Start();
}

}  // namespace app
