#pragma once
// The text file of a run's input, one frame per index, holding only the frames where
// something happens ("12 down 540 960", "13 move 540 900", "20 up 540 700", "31 key 6").

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_frame.h"

namespace engine {

// The first line that names a program's recordings, and the ones it wrote before, which are
// still read.
struct RecordingFormat {
    std::string Header;
    std::vector<std::string> EarlierHeaders;
};

class InputRecording {
public:
    // frames[i] is frame i of the run. Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& path, const std::vector<InputFrame>& frames,
                      const RecordingFormat& format);
    // Frames up to the last one with an event. Throws std::runtime_error naming the file and
    // line when the file is missing or malformed, or starts with none of the format's headers.
    static std::vector<InputFrame> Read(const std::filesystem::path& path,
                                        const RecordingFormat& format);
    // What frame `frameIndex` of a run plays: the recorded frame, or after the recording's end
    // the pointer staying where and as it was, with no edges.
    static InputFrame FrameAt(const std::vector<InputFrame>& frames, std::size_t frameIndex);
};

}  // namespace engine
