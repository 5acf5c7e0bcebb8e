#pragma once
// The program's one hold on the media layer (SDL): started when the platform is made and ended
// when it goes, so it must outlive every window and audio device it opens. A windowed run asks
// it for its window, its sound and its frames; a headless run needs none of this.

#include <memory>
#include <optional>

#include "engine/input/input.h"
#include "engine/platform/desktop_driver.h"
#include "engine/platform/sdl_audio_output.h"
#include "engine/platform/window.h"
#include "engine/platform/window_driver.h"
#include "engine/scene/frame_loop.h"

namespace engine {

class Platform {
public:
    // Throws std::runtime_error with SDL's reason when it cannot start.
    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // A window whose GL context is current; throws std::runtime_error when none can be made.
    std::unique_ptr<Window> OpenWindow(const WindowSettings& settings);
    // The default sound device, or null (after one warning line) when there is none.
    std::unique_ptr<SdlAudioOutput> OpenAudio();
    // Runs frames in the window until the run ends or the user quits (window_driver.h): the
    // exit status `run.Ended` gave, or empty while a browser goes on calling the frames.
    std::optional<int> RunFrames(FrameLoop& loop, Window& window, Input& input, WindowRun run);
};

}  // namespace engine
