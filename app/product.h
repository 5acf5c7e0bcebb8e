#pragma once
// The game's own name wherever the program shows or stores it; the engine takes these as
// parameters.

#include "engine/input/input_recording.h"
#include "engine/platform/window.h"

namespace app {

inline constexpr const char* kProductName = "Powerhoop";
// The executable, and the name in messages and usage.
inline constexpr const char* kProgramName = "powerhoop";
// The folder under the XDG data home.
inline constexpr const char* kDataFolderName = "powerhoop";
// Where earlier versions kept the settings and the saved game.
inline constexpr const char* kEarlierDataFolderName = "basketball2048";

// The view of a window opened at its default size, which a headless run takes too, so a run
// plays alike in both.
inline engine::ViewSize DefaultView() {
    const engine::WindowSettings window;
    return {window.Width, window.Height};
}

// Files written before views were kept were made in the default view; those before frame times
// were kept play at the times the replay is given.
inline const engine::RecordingFormat& RecordingFormat() {
    static const engine::RecordingFormat format{
        "powerhoop-input 2", {"powerhoop-input 1", "basketball-input 1"}, DefaultView()};
    return format;
}

}  // namespace app
