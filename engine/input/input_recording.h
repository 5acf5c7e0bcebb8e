#pragma once
// A run's input as the text file of --record and --input holds it: the size of the view it was
// made in ("view 540 960"), the seed of its random numbers ("seed 7") and how many frames it
// ran ("frames 4000"), then one line per event ("12 down 540 960", "13 move 540 900",
// "20 up 540 700", "31 key 6") and per change of the frame time ("0 time 0.008333334", which
// holds for that frame and those after it, exactly as the run's loop took it). A frame's
// presses and releases are written in the order they came, each where it happened, and a move
// after them says where the pointer ended up. Only frames where something happens are kept, in
// memory as in the file, so a recording costs what its events do, not what its frame numbers
// say, and in memory less than its text.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_frame.h"

namespace engine {

// A view's drawable size in pixels.
struct ViewSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const ViewSize&) const = default;
};

// The frame's position carried from a view of one size to another, in proportion; left as it
// is when either view is empty.
InputFrame ScaledToView(InputFrame frame, ViewSize from, ViewSize to);

// The first line that names a program's recordings, and the ones it wrote before, which are
// still read.
struct RecordingFormat {
    std::string Header;
    std::vector<std::string> EarlierHeaders;
    // The view of a file that names none (files written before views were kept); none when
    // unknown.
    std::optional<ViewSize> UnsizedView = std::nullopt;
};

class InputRecording {
public:
    // Hours of dragging; a larger file is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
    // Larger views are taken for a faulty file.
    static constexpr int kMaxViewSide = 1 << 15;
    // The longest run a recording plays, over six days at 120 frames a second. A later frame
    // could never be reached, so a file that names one is refused.
    static constexpr std::uint64_t kMaxFrames = 1u << 26;
    // Longer frames are taken for a faulty file: no loop runs one.
    static constexpr float kMaxFrameSeconds = 1.0f;

    // Keeps frame `frameIndex` when something happens in it: the pointer goes down, goes up
    // or moves, or a key goes down. Frames come in increasing index order. Throws
    // std::length_error from frame kMaxFrames on, which no reader would play.
    void Add(std::uint64_t frameIndex, const InputFrame& frame);
    // What frame `frameIndex` of a run plays: the recorded frame, or between and after the
    // recorded ones the pointer staying where and as it was, with no edges.
    InputFrame FrameAt(std::uint64_t frameIndex) const;
    // The same frame played in a view of another size: its position is scaled from the view
    // the recording was made in, and left as it is when that view is unknown.
    InputFrame FrameAt(std::uint64_t frameIndex, ViewSize playedIn) const;
    // Keeps the time of frame `frameIndex` when it differs from the one before. Frames come
    // in increasing index order. Throws std::length_error as Add does, and
    // std::invalid_argument for a time outside 0..kMaxFrameSeconds.
    void AddFrameTime(std::uint64_t frameIndex, float seconds);
    // The time of frame `frameIndex` as the run had it; none before the first time kept (a
    // recording made without times plays at the time the replay gives).
    std::optional<float> FrameSecondsAt(std::uint64_t frameIndex) const;
    // The frames the run played, and at least those up to and including the last one with an
    // event or a time.
    std::uint64_t Length() const;
    // Throws std::length_error past kMaxFrames.
    void SetLength(std::uint64_t frames);

    // The seed the run's random numbers started from; none when unknown.
    const std::optional<std::uint32_t>& Seed() const { return _seed; }
    void SetSeed(std::uint32_t seed) { _seed = seed; }

    // The view the recording was made in.
    const std::optional<ViewSize>& View() const { return _view; }
    // Throws std::invalid_argument when a side is not in 1..kMaxViewSide.
    void SetView(ViewSize view);
    // Throws std::runtime_error naming the file when it cannot be written whole; a regular
    // file is then not left behind.
    void Write(const std::filesystem::path& path, const RecordingFormat& format) const;
    // What Write writes.
    std::string Text(const RecordingFormat& format) const;
    // Throws std::runtime_error naming the file, and the line, when the file is missing, is no
    // regular file of at most kMaxFileBytes, is malformed, names a frame from kMaxFrames on, or
    // starts with none of the format's headers.
    static InputRecording Read(const std::filesystem::path& path, const RecordingFormat& format);
    // The recording of a text; `name` is what errors call it.
    static InputRecording Parse(std::istream& text, const std::string& name,
                                const RecordingFormat& format);

    bool operator==(const InputRecording&) const = default;

private:
    class LineParser;

    // The pointer as the events of frame Index leave it, and a key pressed in it, packed: a
    // recording in memory takes less than its text.
    struct PointerEntry {
        std::uint32_t Index : 26 = 0;
        std::uint32_t Down : 1 = 0;
        std::uint32_t Held : 1 = 0;
        std::uint32_t Up : 1 = 0;
        std::uint32_t HeldAtEnd : 1 = 0;
        Vector2 Position{0.0f, 0.0f};
        bool operator==(const PointerEntry&) const = default;
    };
    // A press or release of a frame whose flags do not tell its events (a flick within one
    // frame, a release and a new press), where it happened.
    struct EdgeEntry {
        std::uint32_t Index : 26 = 0;
        std::uint32_t Release : 1 = 0;
        Vector2 Position{0.0f, 0.0f};
        bool operator==(const EdgeEntry&) const = default;
    };
    struct KeyPress {
        std::uint32_t Index : 26 = 0;
        std::uint32_t Name : 6 = 0;
        bool operator==(const KeyPress&) const = default;
    };
    // The time of frame Index and of those after it, up to the next entry.
    struct TimeEntry {
        std::uint32_t Index = 0;
        float Seconds = 0.0f;
        bool operator==(const TimeEntry&) const = default;
    };
    static_assert(kMaxFrames <= (1u << 26) && static_cast<int>(Key::Escape) < (1 << 6));

    // The pointer in frame `frameIndex`, with no keys.
    InputFrame PointerAt(std::uint64_t frameIndex) const;
    // The entry to which a line's pointer event is applied: the last one when it has that
    // index, else a new one carrying the pointer on.
    PointerEntry& PointerEntryAt(std::uint64_t frameIndex);
    // The lines of a frame whose flags tell its events: a press or a move, then a release.
    static void WriteFlags(std::ostream& out, const PointerEntry& entry, Vector2 previousPosition);
    // Keeps the events of the last pointer entry that its flags do not already stand for.
    void AddEdges(const std::vector<PointerEvent>& events);
    // The frames up to and including the last one with an event or a time.
    std::uint64_t RecordedLength() const;
    // The lines of a pointer entry, with its edges from `edge` on, which it moves past.
    static void WritePointerEntry(std::ostream& out, const PointerEntry& entry,
                                  std::deque<EdgeEntry>::const_iterator& edge,
                                  std::deque<EdgeEntry>::const_iterator edgesEnd,
                                  Vector2 previousPosition);

    // A view, seed or frames line, which the caller has checked comes once and first.
    static void ParseHeaderLine(InputRecording& recording,
                                const std::vector<std::string_view>& words,
                                const LineParser& parser);

    std::optional<ViewSize> _view;
    std::optional<std::uint32_t> _seed;
    std::uint64_t _length = 0;
    // Blocks, not one array: growing never holds two copies at once.
    std::deque<PointerEntry> _pointer;
    std::deque<EdgeEntry> _edges;
    std::deque<KeyPress> _keys;
    std::deque<TimeEntry> _times;
};

}  // namespace engine
